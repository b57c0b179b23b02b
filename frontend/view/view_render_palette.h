// The colour-table entries the board view sets or draws with itself, beside
// the pictures' merged colours (16-239), and the piece sheet's blank piece.
#pragma once

inline constexpr int kKeyEntry = 0;        // never drawn by the transparent copy
inline constexpr int kGridEntry = 10;      // the board picture's grid colour
inline constexpr int kMarkEntry = 11;      // last-move fill and movable-square marks
inline constexpr int kSquareEntry = 12;    // the mean colour of the squares
inline constexpr int kCornerEntry = 13;    // the board picture's pixel at the squares' corner
inline constexpr int kBlackEntry = 15;     // black of the piece and clock sheets
inline constexpr int kCursorEntry = 249;   // the keyboard cursor (a fixed colour)
inline constexpr int kMergeFirstEntry = 16;
inline constexpr int kMergeEntries = 224;  // 16-239

inline constexpr int kBlankPieceKind = 13;  // the sheet's column of the blank piece
