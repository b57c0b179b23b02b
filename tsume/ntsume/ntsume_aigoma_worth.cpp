// Whether a defender node's interposing drops are to be counted in its proof
// number: an interposition is worth counting unless the attacker can take the
// interposed piece and follow up at once beside the king.
#include "engine/koma_tables.h"
#include "tsume/ntsume/ntsume_gen.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// Direction of a step, relative to the attacker (the move table is written
// for the first player).
int attacker_relative_dir(int dx, int dy) {
  int d = dir_of_sign(sign(dx), sign(dy));
  return tsume_attacker == SENTE ? d : opposite_dir(d);
}

bool moves_toward(koma_code code, int rel_dir) { return xray_class[rel_dir][code & PIECE_MASK] != 0; }

// The line squares at distance 2..7 where the defender has a real choice.
bool far_square_worth(const kyokumen* k, const ntsume_node* n, int kx, int ky, int dx, int dy) {
  for (int i = 2; i <= 7; ++i) {
    int x = kx + i * dx;
    int y = ky + i * dy;
    if (!on_board(x, y)) break;
    if (n->aigoma_drop[i] + n->aigoma_move[i] == 0) continue;
    int reach = kiki_at(k, x, y).total_count[tsume_defender];
    if (reach > 0 && n->aigoma_drop[i] > 0) return true;
    if (reach >= 2 && n->aigoma_move[i] > 0) return true;
  }
  return false;
}

// The square next to the king is worth holding only when the defender
// reaches it at least as often as the attacker (for a board move, more often).
bool near_square_holds(const kyokumen* k, const ntsume_node* n, int kx, int ky, int dx, int dy) {
  if (n->aigoma_drop[1] + n->aigoma_move[1] == 0) return true;
  const kiki_record& r = kiki_at(k, kx + dx, ky + dy);
  int e = r.total_count[tsume_defender] - r.total_count[tsume_attacker];
  return (n->aigoma_drop[1] > 0 && e >= 0) || (n->aigoma_move[1] > 0 && e > 0);
}

// True when the attacker has a follow-up onto square q beside the king.
bool attacker_follows_up(const kyokumen* k, int checker, int qx, int qy, int kx, int ky) {
  if (!on_board(qx, qy)) return false;
  koma_code occupant = code_at(k, qx, qy);
  if (owned_by(occupant, tsume_attacker)) return false;
  int d = attacker_relative_dir(kx - qx, ky - qy);
  const kiki_record& r = kiki_at(k, qx, qy);
  int a = r.total_count[tsume_attacker];
  int b = r.total_count[tsume_defender];
  if (a > b) {
    for (int i = 0; i < r.direct_count[tsume_attacker]; ++i) {
      int id = r.attackers[tsume_attacker][i];
      if (id == checker) continue;
      const koma_record& p = k->koma[id];
      bool promotes = ntsume_can_promote(p.code, p.x, p.y, qy, tsume_attacker);
      if ((promotes && moves_toward(static_cast<koma_code>(p.code | NARI), d)) ||
          (ntsume_can_stay_unpromoted(p.code, qy) && moves_toward(p.code, d)) ||
          (!promotes && moves_toward(p.code, d)))
        return true;
    }
  }
  if (a >= b && occupant == KomaNASHI) {
    static constexpr int hand_kinds[4] = {HI, KA, KI, GI};
    for (int kind : hand_kinds)
      if (k->mochigoma[tsume_attacker][kind] > 0 && moves_toward(static_cast<koma_code>(kind), d)) return true;
  }
  return false;
}

}  // namespace

void ntsume_aigoma_worth(ntsume_node* n) {
  const kyokumen* k = &ntsume_state.pos;
  if (n->aigoma_drop[0] + n->aigoma_move[0] == 0) {
    n->aigoma_flag = 0;
    return;
  }
  if (n->second_count == 0 && n->first_count == 0) {
    n->aigoma_flag = 1;
    return;
  }
  const koma_record& king = k->koma[tsume_defender];
  const kiki_record& at_king = kiki_at(k, king.x, king.y);
  int checker = at_king.attackers[tsume_attacker][0];
  const koma_record& c = k->koma[checker];
  int dx = sign(c.x - king.x);
  int dy = sign(c.y - king.y);
  if (far_square_worth(k, n, king.x, king.y, dx, dy)) {
    n->aigoma_flag = 1;
    return;
  }
  if (!near_square_holds(k, n, king.x, king.y, dx, dy)) {
    n->aigoma_flag = 0;
    return;
  }
  // The squares beside the king on the checker's side.
  dir_step beside[4];
  int count = 0;
  if (dy == 0) {
    beside[count++] = {dx, 1};
    beside[count++] = {dx, -1};
    beside[count++] = {0, 1};
    beside[count++] = {0, -1};
  } else if (dx == 0) {
    beside[count++] = {1, dy};
    beside[count++] = {-1, dy};
    beside[count++] = {1, 0};
    beside[count++] = {-1, 0};
  } else {
    beside[count++] = {0, dy};
    beside[count++] = {dx, 0};
  }
  for (int i = 0; i < count; ++i) {
    if (attacker_follows_up(k, checker, king.x + beside[i].dx, king.y + beside[i].dy, king.x, king.y)) {
      n->aigoma_flag = 0;
      return;
    }
  }
  n->aigoma_flag = 1;
}
