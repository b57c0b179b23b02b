/*
 * Picks the opening strategy of the side to move, k->teban. choose_senkei settles handicap games
 * first, then keeps the carried-in strategy where the board still suits it, and otherwise hands
 * over to choose_anew. That either draws from the allowed mask or compares both sides' rook_class
 * and looks at the mover's own silvers. Random numbers are used only on some of these paths, so
 * how many are drawn depends on the position and the masks.
 */
#include "engine/senkei/senkei_choose.h"

#include "engine/engine_random.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_view.h"

namespace {

// A piece's x is -1 when it is out of the game, 0 when it is in hand and a file when it is on the
// board. One missing piece in the id range is enough here.
bool out_of_play(const kyokumen* k, int first_id, int count) {
  for (int id = first_id; id < first_id + count; ++id)
    if (k->koma[id].x == -1) return true;
  return false;
}

bool all_in_play(const kyokumen* k, int first_id, int count) {
  for (int id = first_id; id < first_id + count; ++id)
    if (k->koma[id].x == -1) return false;
  return true;
}

bool both_bishops_in_hand(const kyokumen* k) { return k->koma[KOMA_ID_BISHOP].x == 0 && k->koma[KOMA_ID_BISHOP + 1].x == 0; }

// The file of side's rook on the board, 0 when it has none.
int rook_file(const kyokumen* k, int side) {
  // The rook with the lower id wins when a side has both on the board. A rook in hand has x 0 and
  // is passed over.
  for (int id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2; ++id) {
    const koma_record& r = k->koma[id];
    if (r.x > 0 && side_of(r.code) == side) return r.x;
  }
  return 0;
}

// The lowest strategy of the handicap range 12..16 in the mask, 0 when none.
int lowest_handicap_senkei(int mask) {
  for (int id = SENKEI_NIMAI_UWATE; id <= SENKEI_KAKU_UWATE; ++id)
    if (senkei_in_mask(mask, id)) return id;
  return 0;
}

// The k-th strategy of the mask in increasing id (k from 0).
int nth_senkei(int mask, int n) {
  // n counts down only on ids that are in the mask, because && stops early. With ids 3 and 7 in
  // the mask and n 1, id 3 lowers n to 0 and id 7 is returned.
  for (int id = 1; id < SENKEI_COUNT; ++id)
    if (senkei_in_mask(mask, id) && n-- == 0) return id;
  return 0;
}

int senkei_count(int mask) {
  int n = 0;
  for (int id = 1; id < SENKEI_COUNT; ++id) n += senkei_in_mask(mask, id);
  return n;
}

int draw_from_masks(int allowed, int preferred) {
  // The preference only narrows the draw: when it shares no strategy with the allowed mask, the
  // whole allowed mask is drawn from instead.
  int both = allowed & preferred;
  int n = senkei_count(both);
  if (n > 0) return nth_senkei(both, static_cast<int>((lcg_next() & 0xFFFF) % static_cast<unsigned>(n)));
  n = senkei_count(allowed);
  if (n == 0) return SENKEI_MIKETTEI;
  return nth_senkei(allowed, static_cast<int>((lcg_next() & 0xFFFF) % static_cast<unsigned>(n)));
}

// A static rook against a ranging or central rook: left Mino, a quick attack
// from the boat castle, or Anaguma, by where the silvers already stand.
int against_ranging_rook(const side_view& v) {
  if (v.has(7, 8, GI) || v.has(8, 7, GI) || (v.has(7, 9, GI) && v.has(8, 6, FU))) return SENKEI_HIDARI_MINO;
  int silvers = v.has(6, 8, GI) + v.has(4, 8, GI) + v.has(5, 7, GI);
  // Exactly two of the three squares must hold a silver; none, one or all three lead to the draw
  // below.
  if (silvers == 2) return SENKEI_FUNAGAKOI_KYUSEN;
  constexpr int by_draw[3] = {SENKEI_FUNAGAKOI_KYUSEN, SENKEI_IBIANA, SENKEI_HIDARI_MINO};
  return by_draw[lcg_next() % 3];
}

int choose_anew(const kyokumen* k, int m, int allowed, int preferred) {
  const int o = m ^ 1;
  // A narrowed mask decides by itself only when it lacks one of these two strategies; one that
  // still holds both goes on to the reading of the board.
  if (allowed != SENKEI_ALL_MASK && (!senkei_in_mask(allowed, SENKEI_IYAGURA) || !senkei_in_mask(allowed, SENKEI_SHIKEN_MINO)))
    return draw_from_masks(allowed, preferred);
  if (rook_file(k, m) == 0) return SENKEI_NAKAZUMAI;
  int mine = rook_class(k, m), theirs = rook_class(k, o);
  if (mine != ROOK_CLASS_STATIC) {
    if (theirs != ROOK_CLASS_STATIC) {
      lcg_next();  // drawn and not used
      return SENKEI_AIFURI_KINMUSOU;
    }
    // Remainders 0, 1 and 2 share the default, so it takes three of the five cases.
    switch (lcg_next() % 5) {
      case 3: return SENKEI_FURI_ANAGUMA;
      case 4: return SENKEI_SEME_MUKAI;
      default: return SENKEI_SHIKEN_MINO;
    }
  }
  if (theirs == ROOK_CLASS_STATIC) return both_bishops_in_hand(k) ? SENKEI_KAKUGAWARI : SENKEI_IYAGURA;
  return against_ranging_rook(side_view{k, m});
}

}  // namespace

// Classes the rook by its file relative to the centre and the king. The king's id equals its side,
// so koma[side] is the king.
int rook_class(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  const int kx = king.x, ky = king.y;
  const int rx = rook_file(k, side);
  // "Left" is files above 5 for side 0 and below 5 for side 1.
  auto left_of = [side](int a, int b) { return side == 0 ? a > b : a < b; };
  const int back_rank = side == 0 ? 9 : 1;
  if (kx == 5) {
    // A king on file 5 but off its back rank does not count as central: for side 0, king 5-8 with
    // the rook on file 5 falls through to static.
    if (ky == back_rank && rx == 5) return ROOK_CLASS_CENTRAL;
    return left_of(rx, 5) ? ROOK_CLASS_RANGING : ROOK_CLASS_STATIC;
  }
  // A king already on the left makes the rook static whatever its file.
  if (left_of(kx, 5)) return ROOK_CLASS_STATIC;
  if (rx == 5) return ROOK_CLASS_CENTRAL;
  // For side 0 with the king on file 3, a rook on file 4 is ranging and one on file 2 static.
  return left_of(rx, kx) ? ROOK_CLASS_RANGING : ROOK_CLASS_STATIC;
}

int choose_senkei(const kyokumen* k, int allowed, int current, int preferred) {
  const int m = k->teban;
  if (current == SENKEI_NIMAI_UWATE || current == SENKEI_NIMAI_SHITATE) return current;
  // The handicap range is looked at only when the mask lacks this strategy; a mask with no
  // handicap id goes on to the board tests.
  if (!senkei_in_mask(allowed, SENKEI_SHIKEN_MINO)) {
    int handicap = lowest_handicap_senkei(allowed);
    if (handicap) return handicap;
  }
  // Missing pieces reveal the handicap here, and m picks the part: side 0 gets the shitate
  // strategies, side 1 the uwate ones.
  if (out_of_play(k, KOMA_ID_ROOK, 2)) {
    if (out_of_play(k, KOMA_ID_BISHOP, 2)) return m == 0 ? SENKEI_NIMAI_SHITATE : SENKEI_NIMAI_UWATE;
    if (all_in_play(k, KOMA_ID_LANCE, 4)) return m == 0 ? SENKEI_HISHA_SHITATE : SENKEI_HISHA_UWATE;
    return m == 0 ? SENKEI_IYAGURA : SENKEI_HISHA_UWATE;
  }
  const side_view v{k, m};
  switch (current) {
    case SENKEI_IYAGURA:
      if (both_bishops_in_hand(k)) return SENKEI_KAKUGAWARI;
      // The strategy is kept as soon as the silver or the gold has left its square; with both
      // still there it is chosen again.
      if (!(v.has(7, 9, GI) && v.has(6, 9, KI))) return SENKEI_IYAGURA;
      break;
    case SENKEI_SHIKEN_MINO:
    case SENKEI_FURI_ANAGUMA:
      if (rook_class(k, m ^ 1) == ROOK_CLASS_RANGING && v.has(3, 9, GI) && v.has(4, 9, KI)) return SENKEI_AIFURI_KINMUSOU;
      return current;
    case SENKEI_MIKETTEI:
      break;
    default:
      return current;
  }
  return choose_anew(k, m, allowed, preferred);
}
