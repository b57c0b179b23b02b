// Whole-position checks: validation before a game, the recount of the box and
// the detection of the handicap word of a loaded position.
#include <utility>

#include "model/banmen.h"
#include "model/koma_steps.h"
#include "model/teaiwari.h"

namespace {

// Pieces of each type 1..8 on the board (promoted as their base type), and in
// the hands when asked.
struct PieceCounts {
  int count[9] = {};
};

PieceCounts count_pieces(const Banmen& b, bool with_hands) {
  PieceCounts counts;
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file)
      if (koma_is_piece(b.At(file, rank))) ++counts.count[koma_base_type(koma_type(b.At(file, rank)))];
  if (with_hands)
    for (int type = kFu; type <= kGyoku; ++type) counts.count[type] += b.Hand(0, type) + b.Hand(1, type);
  return counts;
}

// The board alone: only piece codes, one king a side at most, no two
// unpromoted pawns of a side in a file, no piece that could never move again.
bool board_is_sound(const Banmen& b, int kings[2]) {
  bool pawn_file[2][10] = {};
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const Koma code = b.At(file, rank);
      if (code == kKomaEmpty) continue;
      if (!koma_is_piece(code)) return false;
      const int side = koma_side(code);
      const int type = koma_type(code);
      if (type == kGyoku && ++kings[side] > 1) return false;
      if (type == kFu && std::exchange(pawn_file[side][file], true)) return false;
      if (!can_move_from(type, side, rank)) return false;
    }
  }
  return true;
}

bool can_capture_king(const Banmen& b, int side) {
  Banmen as_mover = b;
  as_mover.teban = side;
  Sashite moves[Banmen::kMaxMoves];
  return as_mover.GenMoves(moves, Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny, kGyoku) > 0;
}

// Handicap bits by box count (0, 1, 2) of each type; -1: no handicap leaves
// that many out.
struct BoxRule {
  int type;
  int bits[3];
};

constexpr BoxRule kBoxRules[] = {
    {kFu, {0, -1, -1}},        {kKyo, {0, 0x001, 0x003}},  {kKei, {0, -1, 0x00C}},     {kGin, {0, -1, 0x030}},
    {kKin, {0, -1, 0x0C0}},    {kKaku, {0, 0x100, -1}},    {kHisha, {0, 0x200, -1}},   {kGyoku, {0, 0x400, -1}},
};

}  // namespace

int Banmen::ValidateEdited() const {
  for (int type = kFu; type <= kHisha; ++type)
    if (Hand(0, type) + Hand(1, type) + Box(type) > kStandardKomaCount[type]) return 0;
  if (Hand(0, kGyoku) || Hand(1, kGyoku)) return 0;

  int kings[2] = {0, 0};
  if (!board_is_sound(*this, kings)) return 0;
  const PieceCounts counts = count_pieces(*this, true);
  for (int type = kFu; type <= kGyoku; ++type)
    if (counts.count[type] + Box(type) > kStandardKomaCount[type]) return 0;

  if (Teaiwari == kTeaiwariTsumeShogi) return 1;
  if (kings[0] != 1 || kings[1] != 1) return 0;
  return can_capture_king(*this, 0) && can_capture_king(*this, 1) ? 0 : 1;
}

int Banmen::RecountBox() {
  const PieceCounts counts = count_pieces(*this, true);
  for (int type = kFu; type <= kGyoku; ++type)
    if (counts.count[type] > kStandardKomaCount[type]) return 0;
  for (int type = kFu; type <= kGyoku; ++type) Box(type) = uint8_t(kStandardKomaCount[type] - counts.count[type]);
  return 1;
}

int Banmen::DetectTeaiwari() {
  if (!RecountBox()) return 0;
  int word = 0;
  for (const BoxRule& rule : kBoxRules) {
    const int in_box = Box(rule.type);
    const int bits = in_box < 3 ? rule.bits[in_box] : -1;
    if (bits < 0) {
      Teaiwari = kTeaiwariUnnamed;
      return 1;
    }
    word |= bits;
  }
  Teaiwari = teaiwari_is_named(word) ? word : kTeaiwariUnnamed;
  return 1;
}
