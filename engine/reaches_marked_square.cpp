// The exchange-mode filter: does a move bear on the squares the previous move
// changed, or on the exchange key.
#include "engine/reaches_marked_square.h"

#include "engine/kiki_change.h"
#include "engine/koma_tables.h"

// The packed exchange key, unpacked afresh by each call of reaches_marked_square, so it has to be
// set before the filter is asked.
std::uint32_t exchange_target;

namespace {

// The fields of the exchange key.
struct exchange_key_fields {
  int x1, y1, x2, y2;
  int piece;
  int file;
};

// Four 4-bit coordinates come first, then two bytes. For example 0x02071234 gives x1 = 4, y1 = 3,
// x2 = 2, y2 = 1, piece = 7 and file = 2.
exchange_key_fields read_key(std::uint32_t key) {
  return {static_cast<int>(key & 0xf),         static_cast<int>((key >> 4) & 0xf),  static_cast<int>((key >> 8) & 0xf),
          static_cast<int>((key >> 12) & 0xf), static_cast<int>((key >> 16) & 0xff), static_cast<int>((key >> 24) & 0xff)};
}

// The squares on the change list of the previous ply.
struct marked_squares {
  bool on[81] = {};
  explicit marked_squares() {
    int ply = search_ply - 1;
    // With no previous ply in the table's range, nothing is marked and only the exchange key can
    // still make a move qualify.
    if (ply < 0 || ply >= KIKI_CHANGE_PLIES) return;
    for (const kiki_change* c = kiki_change_head[ply]; c; c = c->next) on[square_index(c->x, c->y)] = true;
  }
  bool has(int x, int y) const { return on_board(x, y) && on[square_index(x, y)]; }
};

// How an empty marked square qualifies. At depth 3 the "and" and "only" rules reject every empty
// square, while the "or" rule accepts one that is not covered. At depth 4 the "and" rule still
// needs an uncovered square and the other two accept any.
enum class empty_rule { depth_and_uncovered, depth_or_uncovered, depth_only };

struct probe {
  const kyokumen* k;
  const marked_squares& marks;
  const exchange_key_fields& key;
  int side, id, depth;

  // Looks one step ahead of the square, from the mover's view, for an enemy pawn that could
  // capture there. PIECE_MASK keeps the promotion bit, so a promoted pawn does not count, and the
  // wall code is excluded explicitly.
  bool covered(int x, int y) const {
    int cy = y + forward_dy[side];
    if (!on_board(x, cy)) return false;
    koma_code code = code_at(k, x, cy);
    return owned_by(code, side ^ 1) && code != KABE && (code & PIECE_MASK) == FU;
  }
  bool empty_qualifies(int x, int y, empty_rule rule) const {
    switch (rule) {
      case empty_rule::depth_and_uncovered: return depth > 3 && !covered(x, y);
      case empty_rule::depth_or_uncovered: return depth > 3 || !covered(x, y);
      case empty_rule::depth_only: return depth > 3;
    }
    return false;
  }
  // The attack record describes the board before the move, so this separates squares the piece
  // newly reaches from those it hits already.
  bool attacks_already(int x, int y) const {
    const kiki_record& r = kiki_at(k, x, y);
    for (int i = 0; i < r.direct_count[side]; ++i)
      if (r.attackers[side][i] == id) return true;
    return false;
  }
  // A marked square that is not own qualifies when it holds an enemy piece or,
  // empty, passes the piece's rule.
  bool qualifies(int x, int y, empty_rule rule) const {
    if (!on_board(x, y) || !marks.has(x, y)) return false;
    koma_code code = code_at(k, x, y);
    if (owned_by(code, side)) return false;
    return code != KomaNASHI || empty_qualifies(x, y, rule);
  }
  // The step table is written for sente; both offsets are negated for gote. skip_attacked is set
  // for the dragon and the horse, so their steps count only on newly attacked squares.
  bool steps(const koma_move_entry& moves, int x, int y, empty_rule rule, bool skip_attacked) const {
    int sign = side == SENTE ? 1 : -1;
    for (int i = 0; i < moves.step_count; ++i) {
      int tx = x + sign * moves.steps[i].dx, ty = y + sign * moves.steps[i].dy;
      if (!on_board(tx, ty) || (skip_attacked && attacks_already(tx, ty))) continue;
      if (qualifies(tx, ty, rule)) return true;
    }
    return false;
  }
  // The ray of a rook or bishop (and their promotions) from (x, y) in absolute direction d.
  bool ray(int x, int y, int d, empty_rule rule) const {
    for (int tx = x + dir_delta[d].dx, ty = y + dir_delta[d].dy; on_board(tx, ty); tx += dir_delta[d].dx, ty += dir_delta[d].dy) {
      if (attacks_already(tx, ty)) continue;
      koma_code code = code_at(k, tx, ty);
      if (marks.has(tx, ty)) {
        // An own piece on a marked square blocks this ray only; rays goes on with the next
        // direction.
        if (owned_by(code, side)) return false;
        if (code != KomaNASHI || empty_qualifies(tx, ty, rule)) return true;
      }
      // The first key square counts even when it is unmarked, but only off the board's edge, with
      // file and rank in 2..8. The test stands before the stop at an occupied square, so a piece
      // on the key square does not hide it.
      if (tx == key.x1 && ty == key.y1 && tx != 1 && tx != 9 && ty != 1 && ty != 9) return true;
      if (code != KomaNASHI) return false;
    }
    return false;
  }
  bool rays(const koma_move_entry& moves, int x, int y, empty_rule rule) const {
    for (int i = 0; i < moves.ray_count; ++i)
      if (ray(x, y, side == SENTE ? moves.rays[i] : moves.rays[i] ^ 2, rule)) return true;
    return false;
  }
  // The lance's forward ray: an own piece on a marked square ends the whole test.
  int lance(int x, int y) const {
    int f = forward_dy[side];
    for (int ty = y + f; on_board(x, ty); ty += f) {
      koma_code code = code_at(k, x, ty);
      if (marks.has(x, ty)) {
        if (owned_by(code, side)) return 0;
        if (code != KomaNASHI || empty_qualifies(x, ty, empty_rule::depth_and_uncovered)) return 1;
      }
      if (code != KomaNASHI) return -1;
    }
    return -1;
  }
};

bool drop_hits_key(const kyokumen* k, const exchange_key_fields& key, int kind, int x, int y) {
  if (kind == FU && x == key.file) return true;
  if (kind == key.piece) return true;
  // The second key square is read only after the board test, as the key may hold coordinates off
  // the board. An unpromoted pawn, lance or knight of either side there makes the drop count.
  if (x == key.x1 && y == key.y1 && on_board(key.x2, key.y2)) {
    int piece = code_at(k, key.x2, key.y2) & PIECE_MASK;
    if (piece == FU || piece == KY || piece == KE) return true;
  }
  return false;
}

}  // namespace

int reaches_marked_square(const kyokumen* k, int id, int naru, int is_drop, int x, int y, int depth) {
  exchange_key_fields key = read_key(exchange_target);
  // A dropped piece is reduced to its kind, so that it can be compared with FU and the key's
  // piece.
  int code = is_drop ? k->koma[id].code & KIND_MASK : k->koma[id].code;
  if (is_drop && drop_hits_key(k, key, code, x, y)) return 1;
  marked_squares marks;
  // Landing on a marked square is enough for any piece, the king included, whatever the depth.
  if (marks.has(x, y)) return 1;
  // Promotion is applied before the move table is chosen, so a promoting pawn is judged by the
  // steps of TO.
  if (naru) code |= NARI;
  probe p{k, marks, key, k->teban, id, depth};
  const koma_move_entry& moves = koma_moves[code & PIECE_MASK];
  switch (code & PIECE_MASK) {
    case KI: case NG: case NK: case NY: case TO: case GI: case KE:
      return p.steps(moves, x, y, empty_rule::depth_and_uncovered, false);
    case KY:
      return p.lance(x, y) == 1;
    case FU:
      return p.steps(moves, x, y, empty_rule::depth_only, false);
    case RY:
      // The dragon's steps follow the stricter rule and its rays the looser one; for the horse it
      // is the other way round.
      return p.steps(moves, x, y, empty_rule::depth_and_uncovered, true) || p.rays(moves, x, y, empty_rule::depth_or_uncovered);
    case HI:
      return p.rays(moves, x, y, empty_rule::depth_or_uncovered);
    case UM:
      return p.steps(moves, x, y, empty_rule::depth_or_uncovered, true) || p.rays(moves, x, y, empty_rule::depth_and_uncovered);
    case KA:
      return p.rays(moves, x, y, empty_rule::depth_and_uncovered);
    // A king ends here, so apart from its landing square nothing it attacks is considered.
    default:
      return 0;
  }
}
