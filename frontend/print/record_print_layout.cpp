// The arithmetic of a printed record.
#include "frontend/print/record_print_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/cp932.h"
#include "model/koma.h"

namespace {

// Text rows above the move rows: the header, the diagrams and the line that
// names the first diagram take 28 lines of the page.
constexpr int kRowsAboveMoves = 28;

// Indexed by piece kind; 0 and 13 have no name, which callers take as nothing to draw.
constexpr std::array<std::string_view, 16> kPieceNames = {
    "", "歩", "香", "桂", "銀", "金", "角", "飛", "王", "と", "杏", "圭", "全", "", "馬", "龍"};

constexpr std::array<std::string_view, 10> kKanjiDigits = {
    "", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Hand order of the diagrams: rook, bishop, gold, silver, knight, lance, pawn.
constexpr std::array<int, 7> kHandOrder = {kHisha, kKaku, kKin, kGin, kKei, kKyo, kFu};

}  // namespace

// Example: u = 40 and height = 2000 leave (2000 - 1120) / 40 = 22 rows, so 88 moves a page; 100
// moves then need (100 + 87) / 88 = 2 pages.
PrintLayout MakePrintLayout(int u, int width, int height, int moves) {
  PrintLayout layout;
  layout.u = std::max(1, u);
  layout.width = width;
  layout.height = height;
  layout.rows = std::max(1, (height - kRowsAboveMoves * layout.u) / layout.u);
  layout.per_page = 4 * layout.rows;
  layout.moves = std::max(0, moves);
  layout.pages = std::max(1, (layout.moves + layout.per_page - 1) / layout.per_page);
  return layout;
}

// With 88 slots a page and exactly 88 moves, page 2 would start at slot 88, which is not below 88,
// so it is not printed. Page 1 starts at 0 and passes even without moves.
bool PageIsPrinted(const PrintLayout& layout, int page) {
  if (page < 1) return false;
  const int first = FirstSlotOfPage(layout, page);
  return first == 0 || first < layout.moves;
}

int FirstSlotOfPage(const PrintLayout& layout, int page) { return (page - 1) * layout.per_page; }

// Slots run left to right, then down, within one half before the other starts. With 88 slots a
// page, slot 45 is number 1 of the right half: row 0, odd, so it spans 3w/4 to w - u/2.
SlotBox PlaceSlot(const PrintLayout& layout, int slot) {
  const int u = layout.u;
  const int w = layout.width;
  const int half = layout.per_page / 2;
  const bool right_half = slot >= half;
  const int in_half = right_half ? slot - half : slot;
  const int row = in_half / 2;
  const bool odd = in_half % 2 != 0;
  SlotBox box;
  if (!right_half) {
    box.left = odd ? w / 4 : u / 2;
    box.right = odd ? w / 2 - u / 2 : w / 4;
  } else {
    box.left = odd ? 3 * w / 4 : w / 2 + u / 2;
    box.right = odd ? w - u / 2 : 3 * w / 4;
  }
  // Move rows start at 27u because the line from 26u to 27u names the first diagram.
  box.top = 27 * u + row * u;
  box.bottom = 28 * u + row * u;
  return box;
}

std::string MoveSlotText(const PrintLayout& layout, int page, int slot, std::string_view notation) {
  // Slots count from 0 and moves from 1: slot 0 of page 2 with 88 slots a page is move 89.
  const int n = FirstSlotOfPage(layout, page) + slot + 1;
  char number[32];
  std::snprintf(number, sizeof number, "%d手：", n);
  std::string text = number;
  text += notation;
  if (slot + 1 == layout.per_page || n == layout.moves) {
    std::snprintf(number, sizeof number, " 【図%d】", 2 * page);
    text += number;
  }
  return text;
}

// For 18 the loop adds one "十" and the units digit gives "八"; for 10 the units entry is empty and
// only "十" remains.
std::string KanjiCount(int count) {
  if (count <= 1) return "";
  std::string text;
  for (int tens = count / 10; tens > 0; --tens) text += "十";
  text += kKanjiDigits[count % 10];
  return text;
}

std::string_view DiagramPieceName(int kind) {
  return kind >= 0 && kind < static_cast<int>(kPieceNames.size()) ? kPieceNames[kind] : "";
}

std::string HandText(const Banmen& position, int side) {
  std::string text = side == 0 ? "▲先手" : "△後手";
  for (int kind : kHandOrder) {
    const int count = position.Hand(side, kind);
    if (count <= 0) continue;
    text += DiagramPieceName(kind);
    text += KanjiCount(count);
  }
  return text;
}

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    // The length is cut to what is left, so a sequence broken off at the end of the text yields a
    // shorter last piece. The loop relies on a length of at least 1 to move on.
    const size_t length = std::min(utf8_sequence_length(static_cast<unsigned char>(text[at])),
                                   text.size() - at);
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}
