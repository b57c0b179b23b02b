// The notice box's layout arithmetic: the text split into lines, the number
// of buttons from the caption list, the client and window sizes, the screen
// position from the two position specs, and where the text and each button
// go. Plain numbers, so the dialog only measures text and moves widgets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct NoticeSize {
  int width = 0;
  int height = 0;
};

struct NoticeRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Splits at every run of CR and LF characters after taking off the trailing
// (or, for `leading`, the leading) line breaks. Empty text gives no lines.
std::vector<std::string> SplitNoticeLines(std::string_view text, bool leading);

struct NoticeLayoutInput {
  std::vector<NoticeSize> line_sizes;  // each line of the text, measured
  NoticeSize button;                   // one button's size
  int button_count = 0;                // 0..3
  NoticeSize frame;                    // window size minus client size
  int x_spec = -1;
  int y_spec = -1;
  NoticeRect main_window;              // centre of a box without specs
};

struct NoticeLayout {
  NoticeSize text;                 // widest line, sum of the line heights
  NoticeSize client;
  NoticeRect window;               // screen position and outer size
  NoticeRect message;              // in client coordinates
  std::vector<NoticeRect> buttons; // in client coordinates, left to right
};

NoticeLayout ComputeNoticeLayout(const NoticeLayoutInput& input);

// One coordinate from a position spec: the low 16 bits, less half the size
// for anchor 1 or the whole size for anchor 2.
int NoticeSpecCoordinate(int spec, int size);
