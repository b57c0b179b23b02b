/*
 * Two constant tables describe the handicaps, one by single bit and one by whole word, and are
 * handed out as spans over static storage. Names are found by exact word, so 0x002 alone has none.
 */
#include "model/teaiwari.h"

#include <algorithm>

#include "model/koma.h"

namespace {

// A word is the OR of its bits: 0x303 is 0x001 + 0x002 + 0x100 + 0x200, which takes both lances,
// the bishop and the rook.
constexpr TeaiwariBit kBits[] = {
    {0x001, 1, 1, kKyo},  {0x002, 9, 1, kKyo},   {0x004, 2, 1, kKei},  {0x008, 8, 1, kKei},
    {0x010, 3, 1, kGin},  {0x020, 7, 1, kGin},   {0x040, 4, 1, kKin},  {0x080, 6, 1, kKin},
    {0x100, 2, 2, kKaku}, {0x200, 8, 2, kHisha}, {0x400, 5, 9, kGyoku},
};

constexpr TeaiwariName kNames[] = {
    {kTeaiwariHirate, "平手"},     {kTeaiwariKyo, "香落ち"},       {kTeaiwariKaku, "角落ち"},
    {kTeaiwariHisha, "飛車落ち"},  {kTeaiwariHikyo, "飛香落ち"},   {kTeaiwariNimai, "二枚落ち"},
    {kTeaiwariYonmai, "四枚落ち"}, {kTeaiwariRokumai, "六枚落ち"}, {kTeaiwariHachimai, "八枚落ち"},
    {kTeaiwariJumai, "十枚落ち"},  {kTeaiwariTsumeShogi, "詰将棋"},
};

}  // namespace

std::span<const TeaiwariBit> teaiwari_bits() { return kBits; }

std::span<const TeaiwariName> teaiwari_names() { return kNames; }

const char* teaiwari_name(int word) {
  auto it = std::find_if(std::begin(kNames), std::end(kNames), [word](const TeaiwariName& n) { return n.word == word; });
  return it == std::end(kNames) ? nullptr : it->name;
}

bool teaiwari_is_named(int word) { return teaiwari_name(word) != nullptr; }
