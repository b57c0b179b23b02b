// ktsume's move helpers: the checks it searches, the class that orders a
// child, deferred non-promotions, the captures with hand-back that answer a
// drop interposition, pruning against the two previous plies, and the two
// quick tests that decide when a check is worth trying as a mate at once.
#include <algorithm>
#include <cstdlib>

#include "engine/do_te.h"
#include "engine/gen_oute.h"
#include "engine/koma_tables.h"
#include "tsume/ktsume/ktsume_search.h"

namespace {

const koma_record& defender_king(const kyokumen* k) { return k->koma[ktsume_state.ktsume_defender]; }

// The larger of the two offsets, so a diagonal step counts as one: offsets 2 and -3 give 3, and 1
// means the square touches the king.
int king_distance(const kyokumen* k, int x, int y) {
  const koma_record& king = defender_king(k);
  return std::max(std::abs(x - king.x), std::abs(y - king.y));
}

int sign(int v) { return (v > 0) - (v < 0); }

int piece_of(const te* t) { return t->my_koma & PIECE_MASK; }
int kind_of(const te* t) { return t->my_koma & KIND_MASK; }
bool captures(const te* t) { return t->his_koma != KomaNASHI; }

bool board_move(const te* t) { return !is_drop(*t) && !is_pass(*t); }

// Neighbour bit of the square (x, y) next to the king, or -1 when it is not next to it.
int neighbour_bit(const kyokumen* k, int x, int y) {
  const koma_record& king = defender_king(k);
  int dx = x - king.x;
  int dy = y - king.y;
  if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return -1;
  return dir_of_sign(dx, dy);
}

// The king's neighbours that the piece code of side would attack standing on
// (x, y); for ranging moves also the square beyond the king on the same line.
unsigned covered_from(const kyokumen* k, koma_code code, int side, int x, int y) {
  const koma_move_entry& m = koma_moves[code & PIECE_MASK];
  int flip = side == SENTE ? 1 : -1;
  const koma_record& king = defender_king(k);
  unsigned mask = 0;
  for (int i = 0; i < m.step_count; ++i) {
    int bit = neighbour_bit(k, x + flip * m.steps[i].dx, y + flip * m.steps[i].dy);
    if (bit >= 0) mask |= 1u << bit;
  }
  for (int i = 0; i < m.ray_count; ++i) {
    int d = side == SENTE ? m.rays[i] : opposite_dir(m.rays[i]);
    int cx = x + dir_delta[d].dx;
    int cy = y + dir_delta[d].dy;
    // A square is marked before it is tested for a piece, so the first piece on the line counts as
    // covered and the squares behind it do not.
    for (; on_board(cx, cy); cx += dir_delta[d].dx, cy += dir_delta[d].dy) {
      int bit = neighbour_bit(k, cx, cy);
      if (bit >= 0) mask |= 1u << bit;
      // Comes before the occupied-square test, which would stop on the king itself. A king
      // stepping straight back from a ranging piece stays on its line, so the square behind it is
      // covered too.
      if (cx == king.x && cy == king.y) {
        int bx = cx + dir_delta[d].dx;
        int by = cy + dir_delta[d].dy;
        int beyond = on_board(bx, by) ? neighbour_bit(k, bx, by) : -1;
        if (beyond >= 0) mask |= 1u << beyond;
        break;
      }
      if (k->ban[cx][cy] != KOMA_ID_EMPTY) break;
    }
  }
  return mask;
}

// Neighbours that are off the board, hold a defender's piece, or are attacked
// by the attacker (pieces behind on a line counted).
unsigned blocked_neighbours(const kyokumen* k) {
  const koma_record& king = defender_king(k);
  unsigned mask = 0;
  for (int d = 0; d < DIR_COUNT; ++d) {
    int x = king.x + dir_delta[d].dx;
    int y = king.y + dir_delta[d].dy;
    if (!on_board(x, y) || owned_by(code_at(k, x, y), ktsume_state.ktsume_defender) ||
        kiki_at(k, x, y).total_count[ktsume_state.ktsume_attacker] > 0)
      mask |= 1u << d;
  }
  return mask;
}

// A free square next to the king: on the board, no defender's piece, not attacked directly by the attacker.
bool free_neighbour(const kyokumen* k, int d) {
  // Counts direct attacks, where blocked_neighbours counts the total: a square attacked just
  // through another piece is blocked there but free here.
  const koma_record& king = defender_king(k);
  int x = king.x + dir_delta[d].dx;
  int y = king.y + dir_delta[d].dy;
  return on_board(x, y) && !owned_by(code_at(k, x, y), ktsume_state.ktsume_defender) &&
         kiki_at(k, x, y).direct_count[ktsume_state.ktsume_attacker] == 0;
}

bool any_free_neighbour(const kyokumen* k, int skip_line) {
  for (int d = 0; d < DIR_COUNT; ++d)
    if ((skip_line == DIR_NONE || !same_line(d, skip_line)) && free_neighbour(k, d)) return true;
  return false;
}

constexpr koma_code pretest_drops[] = {HI, KA, KI, GI, KY};

}  // namespace

bool ktsume_is_pawn_drop(const te* t, int side) {
  return t && is_drop(*t) && kind_of(t) == FU && side_of(t->my_koma) == side;
}

// Picks out moves that could promote but do not, for pieces that lose little by promoting.
// search_or leaves these checks out until a mate by pawn drop turns up, because the weaker piece
// may then leave the king an escape.
bool ktsume_is_narazu_te(const te* t, int attacker) {
  if (!board_move(t) || t->naru) return false;
  int piece = piece_of(t);
  if (piece == HI || piece == KA || piece == FU) return zone_move(attacker, t->from_y, t->to_y);
  return piece == KY && t->to_y == (attacker == SENTE ? 2 : 8);
}

bool ktsume_has_narazu_te(const te* moves, int count) {
  for (int i = 0; i < count; ++i)
    if (ktsume_is_narazu_te(&moves[i], ktsume_state.ktsume_attacker)) return true;
  return false;
}

int ktsume_gen_oute(const kyokumen* k, te* moves, int capacity) {
  int count = 0;
  const koma_record& own_king = k->koma[ktsume_state.ktsume_attacker];
  // The attacker may have no king on the board, and then its square must not be looked up. When
  // the king is attacked, the check has to answer that attack as well.
  if (on_board(own_king.x, own_king.y) &&
      kiki_at(k, own_king.x, own_king.y).direct_count[ktsume_state.ktsume_defender] > 0)
    gen_gyaku_oute(k, &count, moves, capacity);
  else
    gen_oute(k, &count, moves, capacity);
  return count;
}

int ktsume_gen_oute_to_square(const kyokumen* k, te* moves, int capacity, int* indices, const te* drop,
                              int* total) {
  *total = ktsume_gen_oute(k, moves, capacity);
  int found = 0;
  for (int i = 0; i < *total; ++i)
    if (board_move(&moves[i]) && moves[i].to_x == drop->to_x && moves[i].to_y == drop->to_y) indices[found++] = i;
  return found;
}

void ktsume_do_te_handback(kyokumen* k, const te* capture, const te* drop) {
  do_te(k, capture, 0);
  int kind = drop->my_koma & KIND_MASK;
  // do_te has put the captured piece in the attacker's hand; this passes it on to the defender.
  // After a dropped GI is taken, the GI counts of both hands are what they were before the drop.
  // ktsume_key_do_handback makes the matching change to the key.
  --k->mochigoma[ktsume_state.ktsume_attacker][kind];
  ++k->mochigoma[ktsume_state.ktsume_defender][kind];
  if (kind != FU) {
    --k->mochigoma_nonfu[ktsume_state.ktsume_attacker];
    ++k->mochigoma_nonfu[ktsume_state.ktsume_defender];
  }
}

void ktsume_undo_te_handback(kyokumen* k, const te* capture, const te* drop) {
  // The reverse order of the do function: the hands are put right first, so that undo_te finds the
  // position do_te left.
  int kind = drop->my_koma & KIND_MASK;
  ++k->mochigoma[ktsume_state.ktsume_attacker][kind];
  --k->mochigoma[ktsume_state.ktsume_defender][kind];
  if (kind != FU) {
    ++k->mochigoma_nonfu[ktsume_state.ktsume_attacker];
    --k->mochigoma_nonfu[ktsume_state.ktsume_defender];
  }
  undo_te(k, capture, 0);
}

// Breaks ties between checks, smaller first: captures -1, board moves and most drops 0, ranging
// drops their distance. A KA dropped three squares away gets 3, which also makes it a far slider
// drop in ktsume_or_numbers.
int ktsume_slider_distance(const kyokumen* k, const te* check) {
  if (captures(check)) return -1;
  if (!is_drop(*check)) return 0;
  int kind = kind_of(check);
  if (kind == HI || kind == KA || kind == KY) return king_distance(k, check->to_x, check->to_y);
  return 0;
}

int ktsume_te_class(const kyokumen* k, const te* evasion) {
  if (board_move(evasion)) {
    int piece = piece_of(evasion);
    if (!evasion->naru && can_promote(static_cast<koma_code>(piece)) &&
        zone_move(ktsume_state.ktsume_defender, evasion->from_y, evasion->to_y))
      return 1;
    return captures(evasion) ? -2 : 0;
  }
  const kiki_record& r = kiki_at(k, evasion->to_x, evasion->to_y);
  int mine = r.total_count[ktsume_state.ktsume_defender];
  int theirs = r.total_count[ktsume_state.ktsume_attacker];
  int distance = king_distance(k, evasion->to_x, evasion->to_y);
  // A drop that the defender backs up more often than the attacker attacks it ranks with plain
  // moves. With one attack from each side it does so just next to the king; two squares away it
  // returns 2.
  if (mine > theirs || (mine == theirs && distance == 1)) return 0;
  return distance;
}

// A cheap guess at mate in one: looks for a square touching the king where one more piece would
// close all eight neighbours. look_at_check still plays the check and looks for evasions, so true
// proves nothing by itself.
bool ktsume_ichite_pretest(const kyokumen* k) {
  const koma_record& king = defender_king(k);
  if (!on_board(king.x, king.y)) return false;
  unsigned mask = blocked_neighbours(k);
  for (int d = 0; d < DIR_COUNT; ++d) {
    int x = king.x + dir_delta[d].dx;
    int y = king.y + dir_delta[d].dy;
    if (!on_board(x, y) || owned_by(code_at(k, x, y), ktsume_state.ktsume_defender)) continue;
    const kiki_record& r = kiki_at(k, x, y);
    // The checking piece needs a backer, or the king takes it. The defender may attack the square
    // at most once, which is the king's own attack.
    if (r.direct_count[ktsume_state.ktsume_attacker] == 0 || r.direct_count[ktsume_state.ktsume_defender] > 1) continue;
    if (k->ban[x][y] == KOMA_ID_EMPTY) {
      for (koma_code kind : pretest_drops)
        if (k->mochigoma[ktsume_state.ktsume_attacker][kind] &&
            (mask | covered_from(k, kind, ktsume_state.ktsume_attacker, x, y)) == 0xff)
          return true;
    }
    // A board move uses up one attacker of the square, so a second must remain as backer.
    if (r.direct_count[ktsume_state.ktsume_attacker] < 2) continue;
    for (int i = 0; i < r.direct_count[ktsume_state.ktsume_attacker]; ++i) {
      const koma_record& piece = k->koma[r.attackers[ktsume_state.ktsume_attacker][i]];
      koma_code code = piece.code;
      int kind = code & KIND_MASK;
      if (kind == KE || kind == FU || kind == OU) continue;
      if (can_promote(code) && zone_move(ktsume_state.ktsume_attacker, piece.y, y)) code |= NARI;
      if ((mask | covered_from(k, code, ktsume_state.ktsume_attacker, x, y)) == 0xff) return true;
    }
  }
  return false;
}

// True means the king seems to have a way out, so look_at_check does not play this check as a
// possible mate; the normal search still gets it.
bool ktsume_drop_escape_checks(const kyokumen* k, const te* check) {
  const koma_record& king = defender_king(k);
  int distance = king_distance(k, check->to_x, check->to_y);
  const kiki_record& r = kiki_at(k, check->to_x, check->to_y);
  // The count is taken before the move is made, so 1 is the moving piece itself and nothing backs
  // it up.
  if (board_move(check)) return distance == 1 && r.total_count[ktsume_state.ktsume_attacker] == 1;
  if (distance == 1 && r.direct_count[ktsume_state.ktsume_attacker] == 0) return true;
  int kind = kind_of(check);
  if ((kind == HI && distance > 1) || kind == KA || kind == KY) {
    // Squares on the line of the check are covered by the slider, so an escape has to lie off it.
    int line = dir_of_sign(sign(king.x - check->to_x), sign(king.y - check->to_y));
    return any_free_neighbour(k, line < 0 ? DIR_NONE : line);
  }
  if (kind == KE) return any_free_neighbour(k, DIR_NONE);
  return false;
}
