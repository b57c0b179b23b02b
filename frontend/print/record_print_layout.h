// The arithmetic of a printed record. Every page has a header line, two
// board diagrams side by side (the position before and after the page's
// moves) and the page's moves under them in four columns, two on each half.
// Units: u is the height of one text line of the print font, a diagram
// square is 2u; W and H the page's drawing rectangle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/banmen.h"

struct PrintLayout {
  int u = 0;         // text line height
  int width = 0;     // W
  int height = 0;    // H
  int rows = 0;      // text rows under the diagrams (at least 1)
  int per_page = 0;  // K = 4 rows: moves a page
  int moves = 0;     // M: moves and markers after the start
  int pages = 0;     // max(1, ceil(M / K))
};

// The layout of a record of `moves` moves on a drawing rectangle of
// width x height with line height u. A page too short for a move row under
// the diagrams still gets one row, so every page prints and none divides by
// zero; a line height below 1 counts as 1.
PrintLayout MakePrintLayout(int u, int width, int height, int moves);

// True when page p (from 1) is printed: the first page always, a later page
// while moves are left for it.
bool PageIsPrinted(const PrintLayout& layout, int page);

// The first move slot of page p: (p - 1) K.
int FirstSlotOfPage(const PrintLayout& layout, int page);

struct SlotBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where move slot j (0 .. K - 1) of a page stands: the left half holds the
// first K / 2 slots two to a row, the right half the rest.
SlotBox PlaceSlot(const PrintLayout& layout, int slot);

// The text of move n: "%d手：%s", followed by " 【図%d】" with the page's
// second diagram when it is the last move of the page or of the record.
std::string MoveSlotText(const PrintLayout& layout, int page, int slot, std::string_view notation);

// A count of pieces in hand in kanji: nothing for one, "十" for each ten and
// the units digit when it is not zero ("二", "十", "十八").
std::string KanjiCount(int count);

// The hand as the diagram prints it, one character a line: "▲先手" or
// "△後手" and the pieces from rook down to pawn with their counts.
std::string HandText(const Banmen& position, int side);

// The diagram's name of a piece kind (low four bits of the code), empty for
// none.
std::string_view DiagramPieceName(int kind);

// The characters of a UTF-8 text, each as its own string.
std::vector<std::string> SplitCharacters(std::string_view text);
