// The clocks on the board: times in minutes or hours format from the clock
// sheet's glyph rows, the labels and marks of each clock state, and the
// copies of the clock areas to the window.
//
// Clock sheet rows, each k36 high: row 0 the labels (k34 wide each); row 1
// the small digits 0-9 (k33 wide), then glyph 10 the slash, 11 the colon,
// 12 the extra-minute mark (k31 wide) and 13 the state marker (k35 wide),
// glyph n at x = n * k33; row 2 the large digits 0-9 (k32 wide) and glyph
// 11 the colon, glyph n at x = n * k32.
#include "frontend/doc/kvs2_doc.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"

namespace {

constexpr int kSlashGlyph = 10;
constexpr int kColonGlyph = 11;
constexpr int kExtraMarkGlyph = 12;
constexpr int kStateMarkGlyph = 13;

}  // namespace

void CKVS2View::DrawGlyph(int x, int y, int row, int source_x, int width) {
  const int height = design_->current.k[36];
  back_buffer_->CopyRectTransparent(x, y, width, height, *clock_sheet_, source_x, row * height);
}

void CKVS2View::DrawSmallNumber(int right, int y, int value) {
  const int w = design_->current.k[33];
  value = ((value % 100) + 100) % 100;
  DrawGlyph(right - 2 * w, y, 1, w * (value / 10), w);
  DrawGlyph(right - w, y, 1, w * (value % 10), w);
}

void CKVS2View::DrawClockTime(int right, int y, int seconds) {
  if (!CanDraw() || !clock_sheet_) return;
  if (seconds < 0) seconds = 0;
  const auto& k = design_->current.k;
  if (seconds < 3600) {
    // MM:SS from the small digits, laid from the right edge.
    const int w = k[33];
    DrawSmallNumber(right, y, seconds % 60);
    const int colon = right - 2 * w - w / 2;
    DrawGlyph(colon, y, 1, w * kColonGlyph, w / 2);
    DrawSmallNumber(colon, y, seconds / 60);
    return;
  }
  // H:MM:SS from the large digits, and the tens of hours from 10 hours on.
  const int w = k[32];
  auto digit = [&](int x, int value) { DrawGlyph(x, y, 2, w * value, w); };
  const int minutes = seconds / 60 % 60;
  const int hours = seconds / 3600;
  digit(right - w, seconds % 60 % 10);
  digit(right - 2 * w, seconds % 60 / 10);
  DrawGlyph(right - 2 * w - w / 2, y, 2, w * kColonGlyph, w / 2);
  digit(right - 3 * w - w / 2, minutes % 10);
  digit(right - 4 * w - w / 2, minutes / 10);
  DrawGlyph(right - 5 * w, y, 2, w * kColonGlyph, w / 2);
  digit(right - 6 * w, hours % 10);
  if (seconds >= 36000) digit(right - 7 * w, hours / 10 % 10);
}

void CKVS2View::DrawClock(int side, int x, int y, int width, int height) {
  if (!CanDraw() || !clock_sheet_) return;
  const Taikyoku* game = ShownGame();
  if (!game) return;
  const auto& k = design_->current.k;
  const int* clock = game->clock[side];
  const int line = k[36];
  const int right = x + width;
  auto label = [&](int n, int line_y) { DrawGlyph(x, line_y, 0, n * k[34], k[34]); };

  switch (clock[kClockState]) {
    case 0: {
      const int y0 = y + (height - 2 * line) / 2;
      label(0, y0);
      DrawClockTime(right, y0, clock[kClockThisMove]);
      label(1, y0 + line);
      DrawClockTime(right, y0 + line, clock[kClockCounter]);
      break;
    }
    case 1: {
      const int y0 = y + (height - line) / 2;
      label(1, y0);
      DrawClockTime(right, y0, clock[kClockCounter]);
      break;
    }
    case 2:
    case 3:
    case 4: {
      const int state = clock[kClockState];
      const int y0 = y + (height - 3 * line) / 2;
      for (int n = 0; n < 3; ++n) label(2 + n, y0 + n * line);
      DrawGlyph(x + k[34], y0 + (state - 2) * line, 1, k[33] * kStateMarkGlyph, k[35]);
      DrawClockTime(right, y0, state == 2 ? clock[kClockCounter] : 0);
      // Byoyomi used / byoyomi.
      const int used = state == 3 ? clock[kClockCounter] : state == 4 ? clock[kClockByoyomi] : 0;
      const int w = k[33];
      DrawSmallNumber(right, y0 + line, clock[kClockByoyomi]);
      DrawGlyph(right - 3 * w, y0 + line, 1, w * kSlashGlyph, w);
      DrawSmallNumber(right - 3 * w, y0 + line, used);
      // Extra minute used, and a mark per extra minute left.
      DrawSmallNumber(right, y0 + 2 * line, state == 4 ? clock[kClockCounter] : 0);
      const int first_mark = right - 2 * w - 3 * k[31];
      for (int i = 0; i < clock[kClockExtraLeft]; ++i) {
        DrawGlyph(first_mark - i * k[31], y0 + 2 * line, 1, w * kExtraMarkGlyph, k[31]);
      }
      break;
    }
    default:
      break;
  }
}

void CKVS2View::DrawClocks(int which) {
  if (!CanDraw()) return;
  const auto& k = design_->current.k;
  for (int side = 0; side < 2; ++side) {
    if (which != 2 && which != side) continue;
    const ViewRect area = ClockRect(side);
    CopyFromBoard({area.left, area.top, area.left + k[19] + 4, area.top + k[20]});
    DrawClock(side, area.left, area.top, k[19], k[20]);
  }
}

void CKVS2View::BlitClocks(int which) {
  if (!Layout()) return;
  const auto& k = design_->current.k;
  for (int side = 0; side < 2; ++side) {
    if (which != 2 && which != side) continue;
    const ViewRect area = ClockRect(side);
    CopyToWindow({area.left, area.top, area.left + k[19] + 4, area.top + k[20]});
  }
}
