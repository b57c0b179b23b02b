/*
 * Computes the box from plain numbers in a fixed order. Text and buttons give the client size, the
 * frame is added for the window size, and only then can the position follow, since anchoring and
 * centring use the outer size.
 */
#include "frontend/dialogs/notice_layout.h"

#include <algorithm>

namespace {

bool is_break(char c) { return c == '\r' || c == '\n'; }

constexpr int kTextMargin = 32;     // 16 on each side of the text
constexpr int kButtonGap = 16;      // between buttons and after the last
constexpr int kTextTop = 8;
constexpr int kTextLeft = 16;
constexpr int kVerticalSpace = 24;  // 8 above the text, 8 below, 8 below the buttons

}  // namespace

std::vector<std::string> SplitNoticeLines(std::string_view text, bool leading) {
  if (leading) {
    while (!text.empty() && is_break(text.front())) text.remove_prefix(1);
  } else {
    while (!text.empty() && is_break(text.back())) text.remove_suffix(1);
  }
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < text.size()) {
    size_t end = p;
    while (end < text.size() && !is_break(text[end])) ++end;
    // Skips the empty piece before a break that opens the text, so "\nOK" gives just "OK".
    if (end > p) lines.emplace_back(text.substr(p, end - p));
    while (end < text.size() && is_break(text[end])) ++end;
    p = end;
  }
  return lines;
}

int NoticeSpecCoordinate(int spec, int size) {
  // The high half is the anchor: 0x00010190 with size 200 means 400 - 100 = 300, and 0x00020190
  // means 400 - 200 = 200.
  const int coordinate = spec & 0xFFFF;
  switch ((spec >> 16) & 0xFFFF) {
    case 1: return coordinate - size / 2;
    case 2: return coordinate - size;
    default: return coordinate;
  }
}

NoticeLayout ComputeNoticeLayout(const NoticeLayoutInput& input) {
  NoticeLayout layout;
  for (const NoticeSize& line : input.line_sizes) {
    layout.text.width = std::max(layout.text.width, line.width);
    layout.text.height += line.height;
  }
  const int n = std::clamp(input.button_count, 0, 3);
  const int step = input.button.width + kButtonGap;
  // Three buttons of 80 need 3 * 96 + 16 = 304; a text 300 wide needs 332 and wins.
  layout.client.width = std::max(layout.text.width + kTextMargin, n * step + kButtonGap);
  layout.client.height = layout.text.height + input.button.height + kVerticalSpace;
  layout.window.width = layout.client.width + input.frame.width;
  layout.window.height = layout.client.height + input.frame.height;

  // One negative spec is enough to centre the box on both axes.
  if (input.x_spec >= 0 && input.y_spec >= 0) {
    layout.window.x = NoticeSpecCoordinate(input.x_spec, layout.window.width);
    layout.window.y = NoticeSpecCoordinate(input.y_spec, layout.window.height);
  } else {
    layout.window.x = input.main_window.x + (input.main_window.width - layout.window.width) / 2;
    layout.window.y = input.main_window.y + (input.main_window.height - layout.window.height) / 2;
  }

  layout.message = {kTextLeft, kTextTop, layout.text.width, layout.text.height};
  // 8 above the text and 8 below it; the remaining 8 of kVerticalSpace lie under the buttons.
  const int button_y = layout.text.height + kButtonGap;
  for (int i = 0; i < n; ++i) {
    // Aligned to the right: in a client 332 wide, two buttons of 80 start at 140 and 236, leaving
    // 16 after the last.
    layout.buttons.push_back({layout.client.width - n * step + i * step, button_y,
                              input.button.width, input.button.height});
  }
  return layout;
}
