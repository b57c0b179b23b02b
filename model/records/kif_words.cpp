/*
 * Tables tie piece codes, handicap words and numerals to KIF text, and small functions look them
 * up in both directions. The output side returns UTF-8 text. The parsing side converts each word
 * with Sj and tests it as a prefix of the CP932 input, so a caller can pass the rest of a line
 * without cutting it first. Scans run in table order and the first match wins.
 */
#include "model/records/kif_words.h"

#include <array>

#include "model/records/record_text.h"
#include "model/teaiwari.h"

namespace {

// Diagram kanji by type; 0 and 13 are the empty square.
constexpr const char* kDiagramKanji[16] = {"・", "歩", "香", "桂", "銀", "金", "角", "飛",
                                           "玉", "と", "杏", "圭", "全", "・", "馬", "龍"};

struct TeaiwariLine {
  int word;
  const char* line;
};

constexpr std::array<TeaiwariLine, 11> kTeaiwariLines{{
    {0x000, "手合割：平手　　"},
    {0x001, "手合割：香落ち　"},
    {0x100, "手合割：角落ち　"},
    {0x200, "手合割：飛車落ち"},
    {0x201, "手合割：飛香落ち"},
    {0x300, "手合割：二枚落ち"},
    {0x303, "手合割：四枚落ち"},
    {0x30F, "手合割：六枚落ち"},
    {0x33F, "手合割：八枚落ち"},
    {0x3FF, "手合割：十枚落ち"},
    {0x400, "手合割：詰将棋"},
}};

// The index is the value itself, so the parsing loops start at 1 and slot 0 takes no part in a
// match.
constexpr const char* kKanjiNumerals[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
constexpr const char* kWideDigits[10] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

struct PieceWord {
  const char* word;
  int type;
};

// Two-kanji names first, so that 成香 is not read as an unknown 成.
constexpr std::array<PieceWord, 20> kPieceWords{{
    {"成香", 10}, {"成桂", 11}, {"成銀", 12}, {"・", 0},  {"歩", 1},  {"香", 2},  {"桂", 3},
    {"銀", 4},    {"金", 5},    {"角", 6},    {"飛", 7},  {"玉", 8},  {"王", 8},  {"と", 9},
    {"杏", 10},   {"圭", 11},   {"全", 12},   {"馬", 14}, {"竜", 15}, {"龍", 15},
}};

}  // namespace

std::string KifDiagramCell(int code) {
  int type = code & 0x0F;
  // The low four bits are the type and 0x10 marks the side: 0x11 gives "v歩", while 0x1D has type
  // 13 and gives the empty square.
  if (code < 0 || code >= 0x20 || type == 0 || type == 13) return " ・";
  return std::string(code & 0x10 ? "v" : " ") + kDiagramKanji[type];
}

const char* KifTeaiwariLine(int teaiwari) {
  for (const auto& entry : kTeaiwariLines) {
    if (entry.word == teaiwari) return entry.line;
  }
  return nullptr;
}

int KifTeaiwariOf(std::string_view cp932) {
  for (const TeaiwariName& entry : teaiwari_names()) {
    // When one name begins another, the order of teaiwari_names() decides which of them is found.
    if (cp932.starts_with(Sj(entry.name))) return entry.word;
  }
  return -1;
}

bool KifUsesSenteGote(int teaiwari) { return teaiwari == 0x000 || teaiwari == 0x400; }

const char* KifSideLabel(int teaiwari, int side) {
  if (KifUsesSenteGote(teaiwari)) return side == 0 ? "先手" : "後手";
  return side == 0 ? "下手" : "上手";
}

std::string KifCountNumeral(int count) {
  if (count <= 0) return "";
  if (count <= 10) return kKanjiNumerals[count];
  // 18 gives 十八. The test on count - 10 keeps the index within the table; from 21 up 十 stands
  // alone.
  return std::string("十") + (count - 10 <= 10 ? kKanjiNumerals[count - 10] : "");
}

int ParseSquareNumeral(std::string_view cp932) {
  for (int value = 1; value <= 9; ++value) {
    if (cp932.starts_with(Sj(kKanjiNumerals[value])) || cp932.starts_with(Sj(kWideDigits[value]))) return value;
  }
  return 0;
}

int ParseKanjiNumeral(std::string_view cp932) {
  for (int value = 1; value <= 10; ++value) {
    if (cp932.starts_with(Sj(kKanjiNumerals[value]))) return value;
  }
  return 0;
}

int ParsePieceKanji(std::string_view cp932, int& type) {
  for (const auto& entry : kPieceWords) {
    const std::string& word = Sj(entry.word);
    if (cp932.starts_with(word)) {
      type = entry.type;
      // The length is in CP932 bytes, so the caller can step over the word: 成香 gives 4, 歩 gives 2.
      return static_cast<int>(word.size());
    }
  }
  type = -1;
  return 0;
}
