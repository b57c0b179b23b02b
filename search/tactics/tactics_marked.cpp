// Tests against the marked squares: whether a piece bears on them or on the
// exchange key, the attack changes around both kings after a move, and the
// best capture the side to move threatens.
#include <algorithm>
#include <cstdlib>

#include "engine/koma_tables.h"
#include "engine/reaches_marked_square.h"
#include "engine/see_exchange.h"
#include "search/tactics/marked_squares.h"
#include "search/tactics/tactics.h"

namespace {

// Parts of an exchange key: the recapturing piece's origin, the kind captured by the opening move,
// and the file of an opening pawn move. A zero kind or file means that part is not set.
struct key_fields {
  int origin_x, origin_y;
  int captured_kind;
  int pawn_file;
};

// The destination in bits 8 to 15 is not read. A key of 0x02004282 gives origin (2, 8), captured
// kind 0 and pawn file 2.
key_fields read_key(std::uint32_t key) {
  return {static_cast<int>(key & 0xf), static_cast<int>((key >> 4) & 0xf), static_cast<int>((key >> 16) & 0xff),
          static_cast<int>((key >> 24) & 0xff)};
}

// Looks from a square for marked squares that hold an enemy of side; a marked empty square does
// not count as a target.
struct reach_probe {
  const kyokumen* k;
  int side;
  key_fields key;

  bool enemy_marked(int x, int y) const {
    return is_marked(x, y) && owned_by(code_at(k, x, y), 1 - side);
  }
  bool steps(const koma_move_entry& moves, int x, int y) const {
    // The step table is written for the first player, so both offsets are negated for the second.
    const int sign = side == SENTE ? 1 : -1;
    for (int i = 0; i < moves.step_count; ++i) {
      const int tx = x + sign * moves.steps[i].dx, ty = y + sign * moves.steps[i].dy;
      if (on_board(tx, ty) && enemy_marked(tx, ty)) return true;
    }
    return false;
  }
  // A line from (x, y) in absolute direction d up to the first occupied square.
  bool line(int x, int y, int d, bool key_origin_counts) const {
    for (int tx = x + dir_delta[d].dx, ty = y + dir_delta[d].dy; on_board(tx, ty);
         tx += dir_delta[d].dx, ty += dir_delta[d].dy) {
      // Tested before the occupancy check, so the first piece on the line can itself be the
      // target; nothing behind it is seen.
      if (enemy_marked(tx, ty)) return true;
      if (key_origin_counts && tx == key.origin_x && ty == key.origin_y) return true;
      if (id_at(k, tx, ty) != KOMA_ID_EMPTY) return false;
    }
    return false;
  }
  bool lines(const koma_move_entry& moves, int x, int y, bool key_origin_counts) const {
    for (int i = 0; i < moves.ray_count; ++i) {
      const int d = side == SENTE ? moves.rays[i] : opposite_dir(moves.rays[i]);
      if (line(x, y, d, key_origin_counts)) return true;
    }
    return false;
  }
};

// The square's attack change of the last tracked move for side s.
int change_of(int x, int y, int s) {
  // No record, because no tracked ply is in range or the square is off the board, reads as no
  // change.
  const kiki_change* c = marked_change(x, y);
  return c ? c->count_delta[s] : 0;
}

// Covers the king's own square and its neighbours, skipping those off the board, and stops at the
// first hit.
template <typename AreaTest>
bool any_in_area(int kx, int ky, AreaTest test) {
  for (int x = kx - 1; x <= kx + 1; ++x)
    for (int y = ky - 1; y <= ky + 1; ++y)
      if (on_board(x, y) && test(x, y)) return true;
  return false;
}

int empty_in_area(const kyokumen* k, int kx, int ky) {
  int n = 0;
  for (int x = kx - 1; x <= kx + 1; ++x)
    for (int y = ky - 1; y <= ky + 1; ++y)
      if (on_board(x, y) && id_at(k, x, y) == KOMA_ID_EMPTY) ++n;
  return n;
}

// The best see_value of the side to move taking an enemy piece (no king) on a square it attacks directly.
int capture_value(const kyokumen* k, int x, int y, int best) {
  // Works as a running maximum: a square that offers no capture hands best back unchanged, so
  // callers can fold it over any list of squares.
  const int s = k->teban;
  const koma_code code = code_at(k, x, y);
  if (!owned_by(code, 1 - s) || code == KABE || (code & PIECE_MASK) == OU) return best;
  if (kiki_at(k, x, y).direct_count[s] == 0) return best;
  return std::max(best, see_value(k, s, code & PIECE_MASK, x, y, 0, nullptr));
}

}  // namespace

int code_reaches_marked_square(const kyokumen* k, koma_code code, int naru, int use_key, int x, int y) {
  const reach_probe p{k, k->teban, read_key(exchange_target)};
  // Promotion is applied before the lookup, so a promoting pawn moves as its promoted form and no
  // longer meets the pawn-file test below.
  const koma_code piece = static_cast<koma_code>((naru ? code | NARI : code) & PIECE_MASK);
  if (use_key) {
    if (piece == FU && p.key.pawn_file != 0 && x == p.key.pawn_file) return 1;
    if (p.key.captured_kind != 0 && (piece & KIND_MASK) == p.key.captured_kind) return 1;
  }
  // Standing on a marked square is enough, whatever was there before; the reach tests below need
  // an enemy piece on the target.
  if (is_marked(x, y)) return 1;
  const koma_move_entry& moves = koma_moves[piece];
  // Seeing the key's origin square along a line counts for these four pieces only, so a lance must
  // find a marked enemy piece.
  const bool ranging_rook_or_bishop = piece == HI || piece == KA || piece == RY || piece == UM;
  return p.steps(moves, x, y) || p.lines(moves, x, y, ranging_rook_or_bishop && exchange_target != 0);
}

// Call it after the move is made: a is then the side to move and m the mover. Taking anything but
// an unpromoted pawn returns at once, without the two king flags.
int king_area_attacks(const kyokumen* k, const te* t) {
  if (t->his_koma != 0 && (t->his_koma & PIECE_MASK) != FU) return KING_AREA_CAPTURE;
  const int a = k->teban, m = 1 - a;
  const koma_record& a_king = k->koma[a];
  const koma_record& m_king = k->koma[m];
  int flags = 0;
  // Either more attacks by the mover or fewer by the king's own side on one square of the area
  // sets the flag.
  if (on_board(a_king.x, a_king.y) &&
      any_in_area(a_king.x, a_king.y, [&](int x, int y) { return change_of(x, y, m) > 0 || change_of(x, y, a) < 0; }))
    flags |= KING_AREA_ENEMY;
  if (on_board(m_king.x, m_king.y)) {
    const bool weakened =
        any_in_area(m_king.x, m_king.y, [&](int x, int y) { return change_of(x, y, m) < 0 || change_of(x, y, a) > 0; });
    // The count is taken after the drop: a king area with three empty squares has two once a piece
    // lands on one of them, which is below the limit of 3.
    const bool crowded_drop = t->from_x == TE_DROP_X && std::abs(t->to_x - m_king.x) <= 1 &&
                              std::abs(t->to_y - m_king.y) <= 1 && empty_in_area(k, m_king.x, m_king.y) < 3;
    if (weakened || crowded_drop) flags |= KING_AREA_OWN;
  }
  return flags;
}

int threat_value_by_pieces(const kyokumen* k) {
  // The start value lies far below ordinary exchange results, so even a losing capture replaces it
  // and stays distinct from having no capture.
  int best = NO_THREAT_BY_PIECES;
  const int o = 1 - k->teban;
  for (koma_id id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k->koma[id];
    // Kings are in this id range too; capture_value filters them out.
    if (on_board(p.x, p.y) && owned_by(p.code, o)) best = capture_value(k, p.x, p.y, best);
  }
  return best;
}

int threat_value_by_squares(const kyokumen* k) {
  int best = NO_THREAT_BY_SQUARES;
  const int ply = marked_ply();
  // Without a tracked ply there is no list, and -1 must not index the heads.
  if (ply < 0) return best;
  // The list may hold empty squares and own pieces; capture_value passes over both.
  for (const kiki_change* c = kiki_change_head[ply]; c; c = c->next) best = capture_value(k, c->x, c->y, best);
  return best;
}
