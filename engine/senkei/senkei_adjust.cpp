/*
 * Edits senkei_pst in place for the root position, along one of two paths chosen by stage. Below
 * stage 2 each side in turn gets a rule_view, the rules of its strategy are tested against the
 * board in table order, and those that fire write their changes through the same view. In stage 2
 * no rule runs and only the king table of the side to move can be lowered. Adds accumulate, so a
 * second call on the same tables would apply them twice.
 */
#include "engine/senkei/senkei_adjust.h"

#include <cstdlib>

#include "engine/engine_log.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_adjust_rules.h"
#include "engine/senkei/senkei_view.h"

namespace {

using namespace senkei_rules;

// The root position as the side whose strategy applies sees it.
struct rule_view : side_view {
  int stage;
  int other_senkei;

  // PIECE_MASK keeps the promotion bit, so a set that names only the rook does not match a
  // promoted rook. With who::either both owner tests are passed over, but KomaNASHI and KABE still
  // match nothing.
  bool holds(who w, std::uint32_t pieces, int f, int r) const {
    koma_code code = at(f, r);
    if (code == KomaNASHI || code == KABE) return false;
    int owner = side_of(code);
    if (w == who::own && owner != side) return false;
    if (w == who::enemy && owner == side) return false;
    return (pieces >> (code & PIECE_MASK) & 1) != 0;
  }
};

// A non-zero count selects the explicit list; with count 0 the inclusive rectangle f1..f2 by
// r1..r2 is walked instead.
template <typename F>
void for_each_square(const squares& s, F&& f) {
  if (s.count > 0) {
    for (int i = 0; i < s.count; ++i) f(s.list[i].f, s.list[i].r);
    return;
  }
  for (int x = s.f1; x <= s.f2; ++x)
    for (int y = s.r1; y <= s.r2; ++y) f(x, y);
}

bool any_on(const rule_view& v, const atom& a) {
  bool found = false;
  for_each_square(a.where, [&](int f, int r) { found = found || v.holds(a.side, a.pieces, f, r); });
  return found;
}

bool every_on(const rule_view& v, const atom& a) {
  bool all = true;
  for_each_square(a.where, [&](int f, int r) { all = all && v.holds(a.side, a.pieces, f, r); });
  return all;
}

bool in_attackers(const kiki_record& kiki, int side, int id, bool direct_only) {
  int n = direct_only ? kiki.direct_count[side] : kiki.total_count[side];
  for (int i = 0; i < n; ++i)
    if (kiki.attackers[side][i] == id) return true;
  return false;
}

// Entry 0 of the list is the piece's square and entry 1 the target. X-ray attackers count here,
// whereas attacked_by_set looks at the direct ones only.
bool attacks_square(const rule_view& v, const atom& a) {
  const square from = a.where.list[0], to = a.where.list[1];
  if (!v.holds(a.side, a.pieces, from.f, from.r)) return false;
  int id = v.id(from.f, from.r);
  return in_attackers(kiki_at(v.k, v.board_x(to.f), v.board_y(to.r)), v.side, id, false);
}

bool attacked_by_set(const rule_view& v, const atom& a) {
  const square target = a.where.list[0];
  const kiki_record& kiki = kiki_at(v.k, v.board_x(target.f), v.board_y(target.r));
  for (int i = 0; i < kiki.direct_count[v.side]; ++i)
    if (a.pieces >> (v.k->koma[kiki.attackers[v.side][i]].code & PIECE_MASK) & 1) return true;
  return false;
}

bool holds(const rule_view& v, const atom& a) {
  switch (a.kind) {
    case test::on_any: return any_on(v, a);
    case test::on_all: return every_on(v, a);
    case test::none_on: return !any_on(v, a);
    case test::attacks: return attacks_square(v, a);
    case test::attacked_by: return attacked_by_set(v, a);
    case test::other_senkei: return v.other_senkei == a.arg;
    case test::stage: return v.stage == a.arg;
  }
  return false;
}

// Alternatives are joined by or, the atoms inside one by and. A rule without alternatives, or an
// alternative without atoms, holds unconditionally.
bool rule_holds(const rule_view& v, const rule& r) {
  if (r.alternative_count == 0) return true;
  for (int i = 0; i < r.alternative_count; ++i) {
    const alternative& alt = r.alternatives[i];
    bool all = true;
    for (int j = 0; j < alt.count && all; ++j) all = holds(v, alt.atoms[j]);
    if (all) return true;
  }
  return false;
}

// The squares stay in the view of the side playing the strategy even when the enemy's table is
// changed, so both tables are indexed through the same v.
void apply_change(const rule_view& v, const change& c) {
  int table = c.table == who::own ? v.side : v.side ^ 1;
  int (&entries)[9][9] = senkei_pst[table][c.kind];
  for_each_square(c.where, [&](int f, int r) {
    int& e = entries[v.board_x(f) - 1][v.board_y(r) - 1];
    switch (c.what) {
      case op::add: e += c.value; break;
      case op::set: e = c.value; break;
      case op::set_by_rank: e = c.by_rank[r]; break;
    }
  });
}

void apply_strategy_rules(const rule_view& v, int senkei) {
  bool previous = false;
  for (int i = 0; i < rule_count; ++i) {
    const rule& r = rules[i];
    if (r.senkei != senkei) continue;
    // An ELSE rule is tried only if the preceding rule of the same strategy did not fire; rows of
    // other strategies in between leave previous alone. A suppressed ELSE rule itself counts as
    // not fired, so a second ELSE after it would be tested.
    bool fired = !((r.flags & ELSE) && previous) && rule_holds(v, r);
    if (fired)
      for (int j = 0; j < r.change_count; ++j) apply_change(v, r.changes[j]);
    previous = fired;
    if (fired && (r.flags & STOP)) break;
  }
}

// By rank distance in front of the king (8 down to 2, row 0 being 8 ahead) and file distance 0..2.
constexpr double king_advance_weight[7][3] = {
    {0.6, 0.58, 0.56}, {0.64, 0.62, 0.59}, {0.71, 0.69, 0.64}, {0.79, 0.77, 0.69},
    {0.87, 0.84, 0.74}, {0.95, 0.9, 0.8},  {1.0, 0.95, 0.8},
};
constexpr double king_advance_factor[32] = {0, 1, 1, 3, 3, 1, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0,
                                            0, 3, 3, 0, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};

// Endgame: when the enemy holds the ranks in front of the king, the king's
// entries on ranks 7, 6 and 5 (own view) fall well below its castle square.
void hold_king_back(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  if (king.x <= 0) return;
  const int own_rank = side == 0 ? king.y : 10 - king.y;
  if (own_rank < 6) return;
  const int e = forward_dy[side];
  double v = 0;
  for (int ahead = 2; ahead <= 8; ++ahead) {
    int y = king.y + ahead * e;
    if (y < 1 || y > 9) continue;
    for (int x = king.x - 2; x <= king.x + 2; ++x) {
      if (x < 1 || x > 9) continue;
      koma_code code = code_at(k, x, y);
      if (code == KomaNASHI) continue;
      // An enemy piece of factor 3 on the king's file counts 1.0 * 3 = 3 against the king at two
      // ranks ahead, but only 0.6 * 3 = 1.8 at eight.
      double amount = king_advance_weight[8 - ahead][std::abs(x - king.x)] * king_advance_factor[code & PIECE_MASK];
      v += owned_by(code, side) ? amount : -amount;
    }
  }
  engine_log("V = %.1f\n", v);
  if (v >= 0) return;
  int (&table)[9][9] = senkei_pst[side][PST_OU];
  int own_file = side == 0 ? king.x : 10 - king.x;
  int castle_x = own_file <= 4 ? 2 : 8;  // (2,8) or (8,8) as the side sees it
  int cx = side == 0 ? castle_x : 10 - castle_x, cy = side == 0 ? 8 : 2;
  const int castle = table[cx - 1][cy - 1];
  for (int drop = 1; drop <= 3; ++drop) {
    int y = side == 0 ? 8 - drop : 2 + drop;  // own-view ranks 7, 6, 5
    for (int x = 1; x <= 9; ++x) {
      // The caps deepen with each step from the castle square: with a castle entry of 20 they are
      // -130, -280 and -430 on ranks 7, 6 and 5. Entries already below their cap are kept, so
      // nothing is raised.
      int cap = castle - 150 * drop;
      if (table[x - 1][y - 1] > cap) table[x - 1][y - 1] = cap;
    }
  }
}

}  // namespace

void adjust_senkei_pst(const kyokumen* k, int stage, const int strategies[2]) {
  for (int side = 0; side < 2; ++side) {
    if (stage == 2) {
      if (side == k->teban) hold_king_back(k, side);
      continue;
    }
    rule_view v{{k, side}, stage, strategies[side ^ 1]};
    apply_strategy_rules(v, strategies[side]);
  }
}
