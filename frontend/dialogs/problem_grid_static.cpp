/*
 * Draws a 9 x 9 grid of problem buttons and turns a press and release into a choice. Render paints
 * the cells from states and labels. OnPress records the cell and sinks its edges; OnRelease raises
 * them, then sets chosen and ends the dialog if the pointer is still over that cell. Colours,
 * background_file, states and labels have to be set first, and LoadBackground called before the
 * first paint, so that the picture and its merged colours are in place.
 */
#include "frontend/dialogs/problem_grid_static.h"

#include <algorithm>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {

struct Fill {
  int x, y, width, height, index;
};

// The edges of a sunk and of a raised button, relative to the cell
// (cw, ch its size), as fills of the surface.
std::array<Fill, 6> sunk_edges(int cx, int cy, int cw, int ch) {
  // The light lines come last and cut into the dark ones: in a 40 x 40 cell at (0, 0) the column x
  // = 39 turns white from y = 0.
  return {{{cx, cy, cw, 2, kPaletteBlack},
           {cx, cy, 2, ch, kPaletteBlack},
           {cx + cw - 1, cy, 1, ch, kPaletteWhite},
           {cx + cw - 2, cy + 1, 1, ch - 1, kPaletteWhite},
           {cx, cy + ch - 1, cw, 1, kPaletteWhite},
           {cx + 1, cy + ch - 2, cw - 1, 1, kPaletteWhite}}};
}

std::array<Fill, 6> raised_edges(int cx, int cy, int cw, int ch) {
  return {{{cx, cy, cw, 2, kPaletteWhite},
           {cx, cy, 2, ch, kPaletteWhite},
           {cx + cw - 1, cy + 1, 1, ch - 1, kPaletteBlack},
           {cx + cw - 2, cy + 2, 1, ch - 2, kPaletteBlack},
           {cx + 1, cy + ch - 1, cw - 1, 1, kPaletteBlack},
           {cx + 2, cy + ch - 2, cw - 2, 1, kPaletteBlack}}};
}

// This range keeps the picture clear of entries 15, 248, 249 and 255, which the cells are drawn
// with.
constexpr int kBackgroundStart = 16;
constexpr int kBackgroundCount = 224;  // entries 16..239

}  // namespace

std::optional<GridCell> GridHitTest(int x, int y, int width, int height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  // At least 1, so a grid under nine pixels does not divide by zero.
  const int cw = std::max(1, width / kGridSide);
  const int ch = std::max(1, height / kGridSide);
  // At a width of 364 a cell is 40 wide, and x = 363 gives 9, cut back to 8.
  return GridCell{std::min(x / cw, kGridSide - 1), std::min(y / ch, kGridSide - 1)};
}

void CProblemGridStatic::LoadBackground() {
  background_ = ReadBitmapFile(background_file);
  if (!background_) {
    show_exclamation(kBackgroundImageFailed);
    return;
  }
  MergeImagePaletteFresh(Colors(), *background_, kBackgroundStart, kBackgroundCount);
  background_->Colors() = Colors();
}

void CProblemGridStatic::DrawCell(CDibImage& surface, int column, int row) {
  const int w = surface.Width();
  const int h = surface.Height();
  const int cw = w / kGridSide;
  const int ch = h / kGridSide;
  const int x = column * w / kGridSide;
  const int y = row * h / kGridSide;
  const int state = states[row * kGridSide + column];
  if (state == kCorrect) {
    if (background_) {
      surface.CopyRect(x, y, cw, ch, *background_, x, y);
    } else {
      surface.FillRect(x, y, cw, ch, kPaletteBlack);
    }
    return;
  }
  // The overlapping fills leave two light pixels at the top and left and two dark ones at the
  // bottom and right, the same edges as raised_edges, round a grey middle: 36 x 36 in a 40 x 40
  // cell.
  surface.FillRect(x, y, cw, ch, kPaletteWhite);
  surface.FillRect(x + 1, y + 1, cw - 1, ch - 1, kPaletteBlack);
  surface.FillRect(x, y, cw - 1, ch - 1, kPaletteWhite);
  surface.FillRect(x + 2, y + 2, cw - 2, ch - 2, kPaletteBlack);
  surface.FillRect(x + 2, y + 2, cw - 4, ch - 4, kPaletteGrey);
  const TextBox inside{x + 2, y + 2, x + cw - 2, y + ch - 2};
  DrawFittedText(surface, inside, true, labels[row * kGridSide + column], kTextCenter,
                 kPaletteBlack);
  if (state == kWrong) {
    DrawFittedText(surface, inside, true, "×", kTextCenter | kTextVCenter | kTextSingleLine,
                   kPaletteRed);
  }
}

void CProblemGridStatic::Render() {
  CDibImage* surface = Surface();
  if (!surface) return;
  for (int row = 0; row < kGridSide; ++row) {
    for (int column = 0; column < kGridSide; ++column) DrawCell(*surface, column, row);
  }
}

void CProblemGridStatic::DrawPressedEdges(int column, int row, bool pressed) {
  CDibImage* surface = Surface();
  if (!surface) return;
  const int cw = ClientWidth() / kGridSide;
  const int ch = ClientHeight() / kGridSide;
  // DrawCell starts its cells at column * w / 9; the two agree when the sides are multiples of 9,
  // as with 360, where column 8 starts at 320 in both.
  const int cx = column * cw;
  const int cy = row * ch;
  for (const Fill& f : pressed ? sunk_edges(cx, cy, cw, ch) : raised_edges(cx, cy, cw, ch)) {
    surface->FillRect(f.x, f.y, f.width, f.height, f.index);
  }
  Invalidate();
}

void CProblemGridStatic::OnPress(unsigned, int x, int y) {
  const std::optional<GridCell> cell = GridHitTest(x, y, ClientWidth(), ClientHeight());
  // For a solved cell pressed_ stays false, so the release is ignored too.
  if (!cell || states[cell->row * kGridSide + cell->column] == kCorrect) return;
  pressed_column_ = cell->column;
  pressed_row_ = cell->row;
  pressed_ = true;
  DrawPressedEdges(cell->column, cell->row, true);
}

bool CProblemGridStatic::AnyUntried() const {
  return std::find(states.begin(), states.end(), kUntried) != states.end();
}

void CProblemGridStatic::OnRelease(unsigned, int x, int y) {
  if (!pressed_) return;
  // Cleared and raised first, so the button is up again before a message appears or the dialog
  // ends.
  pressed_ = false;
  DrawPressedEdges(pressed_column_, pressed_row_, false);
  const std::optional<GridCell> cell = GridHitTest(x, y, ClientWidth(), ClientHeight());
  if (!cell || cell->column != pressed_column_ || cell->row != pressed_row_) return;
  const int index = cell->row * kGridSide + cell->column;
  // A wrong problem can be chosen again once no cell is untried.
  if (states[index] == kWrong && AnyUntried()) {
    show_exclamation(kProblemNotSelectable);
    return;
  }
  chosen = index;
  EndDialog();
}
