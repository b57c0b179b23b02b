// Handicap words (Teaiwari): each bit takes one piece of the second player
// (or the first player's king) out of the even-game position into the box.
// The named sets are the handicaps a game or a record can declare.
#pragma once

#include <span>

inline constexpr int kTeaiwariHirate = 0x000;     // 平手
inline constexpr int kTeaiwariKyo = 0x001;        // 香落ち
inline constexpr int kTeaiwariKaku = 0x100;       // 角落ち
inline constexpr int kTeaiwariHisha = 0x200;      // 飛車落ち
inline constexpr int kTeaiwariHikyo = 0x201;      // 飛香落ち
inline constexpr int kTeaiwariNimai = 0x300;      // 二枚落ち
inline constexpr int kTeaiwariYonmai = 0x303;     // 四枚落ち
inline constexpr int kTeaiwariRokumai = 0x30F;    // 六枚落ち
inline constexpr int kTeaiwariHachimai = 0x33F;   // 八枚落ち
inline constexpr int kTeaiwariJumai = 0x3FF;      // 十枚落ち
inline constexpr int kTeaiwariTsumeShogi = 0x400; // 詰将棋: the first player has no king
inline constexpr int kTeaiwariUnnamed = 0x8000;   // a loaded position matching no named set

// One bit of a handicap word: the square it empties and the piece type that
// goes into the box.
struct TeaiwariBit {
  int bit;
  int file;
  int rank;
  int type;
};

// The eleven bits in bit order.
std::span<const TeaiwariBit> teaiwari_bits();

struct TeaiwariName {
  int word;
  const char* name;  // UTF-8, e.g. "香落ち"
};

// The named sets in increasing word order.
std::span<const TeaiwariName> teaiwari_names();

// The name of a named set, or nullptr for any other word.
const char* teaiwari_name(int word);
bool teaiwari_is_named(int word);

// In a handicap game the second player (上手) moves first; the even game and a
// mate problem start with the first player.
constexpr int teaiwari_first_side(int word) { return word == kTeaiwariHirate || word == kTeaiwariTsumeShogi ? 0 : 1; }
