// Helpers of the dialog tests: the widget application (offscreen in the
// test runs), a dialog answered from inside its own modal loop, and 8-bit
// bitmap files made from a pixel rule.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/images/dib_image.h"
#include "tests/support/widgets_test_app.h"


// Runs `action` once the modal loop that the caller starts next is running.
inline void when_shown(std::function<void()> action) {
  QTimer::singleShot(0, qApp, std::move(action));
}

// An 8-bit bitmap file of width x height whose pixel (x, y) (top row first)
// is pixel(x, y), with the colour table `colors` (`used` entries).
inline std::string bitmap_bytes(int width, int height, const std::function<int(int, int)>& pixel,
                                const std::vector<RgbQuad>& colors) {
  auto put = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const int stride = (width + 3) & ~3;
  const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(colors.size());
  std::string out = "BM";
  put(out, offset + stride * height, 4);
  put(out, 0, 4);
  put(out, offset, 4);
  put(out, 40, 4);
  put(out, static_cast<uint32_t>(width), 4);
  put(out, static_cast<uint32_t>(height), 4);
  put(out, 1, 2);
  put(out, 8, 2);
  for (int i = 0; i < 4; ++i) put(out, 0, 4);  // compression, image size, resolution
  put(out, static_cast<uint32_t>(colors.size()), 4);
  put(out, 0, 4);
  for (const RgbQuad& c : colors) {
    out += static_cast<char>(c.blue);
    out += static_cast<char>(c.green);
    out += static_cast<char>(c.red);
    out += '\0';
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) out += static_cast<char>(x < width ? pixel(x, y) : 0);
  }
  return out;
}

inline RgbQuad rgb(int r, int g, int b) {
  RgbQuad q;
  q.red = static_cast<uint8_t>(r);
  q.green = static_cast<uint8_t>(g);
  q.blue = static_cast<uint8_t>(b);
  return q;
}
