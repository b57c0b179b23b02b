// The quick mate-in-one test: a bit-mask pretest around the defending king,
// a filter of checks after which the king obviously escapes, then each
// remaining check is made and the king's side asked for an evasion.
#include <cstdlib>

#include "engine/do_te.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/koma_tables.h"
#include "engine/te.h"
#include "search/tactics/tactics.h"

// Neighbour k of a king is (dx, dy × f) from it, f the attacker's forward direction.
namespace {
constexpr dir_step neighbour_step[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr int CHECK_CAPACITY = 256;
}  // namespace

// The squares a checking piece on neighbour k covers among the king's
// neighbours (its own square included), by piece class.
const std::uint8_t oute_cover_mask[10][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 king
    {0x92, 0x00, 0x4A, 0x00, 0x29, 0x00, 0xA4, 0x00},  // 1 rook
    {0x00, 0x20, 0x00, 0x80, 0x00, 0x02, 0x00, 0x08},  // 2 bishop
    {0x82, 0x05, 0x0B, 0x14, 0x7C, 0x50, 0xB1, 0x41},  // 3 gold and the promoted small pieces
    {0x44, 0x00, 0x13, 0x14, 0x44, 0x50, 0x91, 0x00},  // 4 silver
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 5 knight
    {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // 6 lance
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 7 pawn
    {0xD6, 0x8D, 0x5B, 0x36, 0x6D, 0xD8, 0xB5, 0x63},  // 8 dragon
    {0xC6, 0x25, 0x1B, 0x94, 0x6C, 0x52, 0xB1, 0x49},  // 9 horse
};

namespace {

int cover_class(koma_code code) {
  switch (code & PIECE_MASK) {
    case HI: return 1;
    case KA: return 2;
    case KI: case NG: case NK: case NY: case TO: return 3;
    case GI: return 4;
    case KE: return 5;
    case KY: return 6;
    case FU: return 7;
    case RY: return 8;
    case UM: return 9;
    default: return 0;
  }
}

// The class of a piece after it moves to a square, promoting where it may.
int class_after_move(koma_code code, int side, int from_y, int to_y) {
  if (can_promote(code) && zone_move(side, from_y, to_y)) return cover_class(static_cast<koma_code>(code | NARI));
  return cover_class(code);
}

struct king_view {
  const kyokumen* k;
  int attacker;  // the side to move
  int defender;
  int kx, ky;

  explicit king_view(const kyokumen* pos)
      : k(pos), attacker(pos->teban), defender(1 - pos->teban), kx(pos->koma[1 - pos->teban].x),
        ky(pos->koma[1 - pos->teban].y) {}
  bool king_on_board() const { return on_board(kx, ky); }
  int nx(int n) const { return kx + neighbour_step[n].dx; }
  int ny(int n) const { return ky + neighbour_step[n].dy * forward_dy[attacker]; }
  koma_code code(int x, int y) const { return k->koma[k->ban[x][y]].code; }
  bool wall(int x, int y) const { return k->ban[x][y] >= KOMA_ID_WALL; }
};

std::uint8_t blocked_set(const king_view& v) {
  std::uint8_t blocked = 0;
  for (int n = 0; n < 8; ++n) {
    const int x = v.nx(n), y = v.ny(n);
    const bool held = owned_by(v.code(x, y), v.defender);  // a wall belongs to both sides
    const bool attacked = on_board(x, y) && kiki_at(v.k, x, y).total_count[v.attacker] > 0;
    if (held || attacked) blocked |= static_cast<std::uint8_t>(1 << n);
  }
  return blocked;
}

constexpr int pretest_drop_kinds[] = {KI, HI, KA, GI, KY};

bool covers_all(std::uint8_t blocked, int cls, int n) { return (blocked | oute_cover_mask[cls][n]) == 0xFF; }

bool neighbour_may_mate(const king_view& v, std::uint8_t blocked, int n) {
  const int x = v.nx(n), y = v.ny(n);
  if (!on_board(x, y) || owned_by(v.code(x, y), v.attacker)) return false;
  const kiki_record& r = kiki_at(v.k, x, y);
  if (r.total_count[v.attacker] == 0 || r.direct_count[v.defender] > 1) return false;
  if (v.code(x, y) == KomaNASHI)
    for (int kind : pretest_drop_kinds)
      if (v.k->mochigoma[v.attacker][kind] && covers_all(blocked, cover_class(static_cast<koma_code>(kind)), n))
        return true;
  if (r.total_count[v.attacker] < 2) return false;
  for (int i = 0; i < r.direct_count[v.attacker]; ++i) {
    const koma_record& p = v.k->koma[r.attackers[v.attacker][i]];
    if (covers_all(blocked, class_after_move(p.code, v.attacker, p.y, y), n)) return true;
  }
  return false;
}

bool next_to(int x, int y, int kx, int ky) { return std::abs(x - kx) <= 1 && std::abs(y - ky) <= 1; }

// A neighbour of the king that is neither held by the defender (walls count)
// nor attacked directly by the attacker, off the line in direction (sx, sy) when given.
bool king_has_free_square(const king_view& v, int sx, int sy, bool off_line_only) {
  for (int n = 0; n < 8; ++n) {
    const int dx = neighbour_step[n].dx;
    const int dy = neighbour_step[n].dy * forward_dy[v.attacker];
    if (off_line_only && ((dx == sx && dy == sy) || (dx == -sx && dy == -sy))) continue;
    const int x = v.kx + dx, y = v.ky + dy;
    if (owned_by(v.code(x, y), v.defender)) continue;
    if (kiki_at(v.k, x, y).direct_count[v.attacker] == 0) return true;
  }
  return false;
}

int sign(int v) { return (v > 0) - (v < 0); }

bool obviously_escapes(const king_view& v, const te* t) {
  const kiki_record& r = kiki_at(v.k, t->to_x, t->to_y);
  const bool adjacent = next_to(t->to_x, t->to_y, v.kx, v.ky);
  if (t->from_x != TE_DROP_X) return adjacent && r.total_count[v.attacker] == 1;
  if (adjacent && r.direct_count[v.attacker] == 0) return true;
  const int kind = t->my_koma & KIND_MASK;
  switch (kind) {
    case KI: case GI: case FU:
      return false;
    case KE:
      return king_has_free_square(v, 0, 0, false);
    case HI:
      if (adjacent) return false;
      [[fallthrough]];
    case KA: case KY:
      return king_has_free_square(v, sign(t->to_x - v.kx), sign(t->to_y - v.ky), true);
    default:
      return false;
  }
}

bool is_pawn_drop(const te* t) { return t->from_x == TE_DROP_X && (t->my_koma & KIND_MASK) == FU; }

// Makes t and asks the side then to move for an evasion (the mover's own king
// is tested too when own_king is set: a move that leaves it attacked is no move).
bool leaves_no_evasion(kyokumen* k, te* t, bool own_king) {
  const int mover = k->teban;
  do_te(k, t, 0);
  const bool mates = (!own_king || !king_attacked(k, mover)) && king_attacked(k, 1 - mover) && !has_oute_nige(k);
  undo_te(k, t, 0);
  return mates;
}

}  // namespace

int ichite_tsumi_pretest(const kyokumen* k) {
  const king_view v(k);
  if (!v.king_on_board()) return 0;
  const std::uint8_t blocked = blocked_set(v);
  for (int n = 0; n < 8; ++n)
    if (neighbour_may_mate(v, blocked, n)) return 1;
  return 0;
}

te* drop_obvious_escape_checks(const kyokumen* k, te* checks, int* count) {
  const king_view v(k);
  if (!v.king_on_board()) return checks;
  te* head = checks;
  for (te* t = checks; t; t = t->next) {
    if (!obviously_escapes(v, t)) continue;
    head = unlink_te(t, head);
    --*count;
  }
  return head;
}

int ichite_tsumi(kyokumen* k) {
  // Checks are generated only for a side that is not in check itself.
  if (king_attacked(k, k->teban) || !ichite_tsumi_pretest(k)) return 0;
  te checks[CHECK_CAPACITY];
  int count = 0;
  te* head = gen_oute(k, &count, checks, CHECK_CAPACITY);
  head = drop_obvious_escape_checks(k, head, &count);
  for (te* t = head; t; t = t->next) {
    // A pawn drop that leaves no evasion is not a legal move, so not a mate.
    if (leaves_no_evasion(k, t, false) && !is_pawn_drop(t)) return 1;
  }
  return 0;
}

bool mate_in_one_te(kyokumen* k, te* out) {
  te moves[CHECK_CAPACITY];
  int count = 0;
  // In check, a mate must also answer the check.
  te* head = king_attacked(k, k->teban) ? gen_gyaku_oute(k, &count, moves, CHECK_CAPACITY)
                                        : gen_oute(k, &count, moves, CHECK_CAPACITY);
  for (te* t = head; t; t = t->next) {
    if (is_pawn_drop(t) || !leaves_no_evasion(k, t, true)) continue;
    *out = *t;
    out->prev = out->next = nullptr;
    return true;
  }
  return false;
}
