// CProblemGridStatic: the 81 problems of a certification course as raised
// buttons labelled with their numbers; a problem answered correctly shows
// its part of the course picture instead, a wrong one a red "×". A press
// sinks a button, the release over the same button chooses it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "frontend/dialogs/palette_static.h"

inline constexpr int kGridSide = 9;
inline constexpr int kGridCells = kGridSide * kGridSide;

struct GridCell {
  int column = 0;
  int row = 0;
};

// The cell under (x, y) of a grid drawn over width x height pixels, kept
// within 0..8 (the last pixel row and column belong to the last cells);
// nullopt for a point outside the grid.
std::optional<GridCell> GridHitTest(int x, int y, int width, int height);

class CProblemGridStatic final : public CPaletteStatic {
 public:
  // Cell states: 0 not tried, 1 answered wrongly, 2 answered correctly.
  static constexpr int kUntried = 0;
  static constexpr int kWrong = 1;
  static constexpr int kCorrect = 2;

  std::array<int, kGridCells> states{};       // row * 9 + column
  std::array<std::string, kGridCells> labels;  // "#%d\n\n"
  std::string background_file;                 // the course picture
  int chosen = -1;                             // the cell the dialog ends with

  // Loads the course picture into entries 16..239 of the own table; a
  // picture that cannot be read is reported and the grid shows plain buttons.
  void LoadBackground();
  void Render() override;
  // The mouse, in the control's client coordinates.
  void OnPress(unsigned flags, int x, int y);
  void OnRelease(unsigned flags, int x, int y);

  bool Pressed() const { return pressed_; }
  const CDibImage* Background() const { return background_.get(); }

 private:
  void DrawCell(CDibImage& surface, int column, int row);
  void DrawPressedEdges(int column, int row, bool pressed);
  bool AnyUntried() const;

  std::unique_ptr<CDibImage> background_;
  int pressed_column_ = 0;
  int pressed_row_ = 0;
  bool pressed_ = false;
};
