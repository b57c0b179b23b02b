// The bishop tactics on the rook's side: the bishop exchange on 33 before the
// rook-file push (pattern 2), the silver taking the pawn in front of the
// enemy bishop (pattern 3), and the bishop taking the rook-file pawn with
// the rook behind it (pattern 6). Squares as the first player sees them.
#include "search/tactics/pattern_frame.h"
#include "search/tactics/pattern_seeds.h"

namespace {

// The first of side's direct attackers of (x, y) with this code; null when none.
const koma_record* first_attacker(const pattern_frame& f, int side, int x, int y, koma_code code) {
  const kiki_record& r = f.kiki(x, y);
  for (int i = 0; i < r.direct_count[side]; ++i) {
    const koma_record& p = f.k->koma[r.attackers[side][i]];
    if (p.code == code) return &p;
  }
  return nullptr;
}

// One of the side to move's rooks stands on file x behind its pawn on x5, nothing between.
bool rook_behind_pawn(const pattern_frame& f, int x) {
  if (!f.holds(x, f.rank(5), f.s, FU)) return false;
  for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2; ++id) {
    const koma_record& p = f.k->koma[id];
    if (p.code != f.mine(HI) || p.x != x || f.rank(p.y) <= 5) continue;
    bool clear = true;
    for (int r = 6; r < f.rank(p.y); ++r) clear = clear && f.empty(x, f.rank(r));
    if (clear) return true;
  }
  return false;
}

struct square {
  int x, y;
};

// The other side's rook that can step to guard: the first piece along the
// rank from the square toward the higher files, else the rook on file 1.
bool guarding_rook(const pattern_frame& f, int rank, square* from) {
  const int y = f.rank(rank);
  for (int file = 3; file <= 9; ++file) {
    const int x = f.file(file);
    if (f.empty(x, y)) continue;
    if (f.holds(x, y, f.o, HI)) {
      *from = {x, y};
      return true;
    }
    break;
  }
  if (f.holds(f.file(1), y, f.o, HI)) {
    *from = {f.file(1), y};
    return true;
  }
  return false;
}

}  // namespace

int tactic_pattern2(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const int x33 = f.file(3), y33 = f.rank(3), x2 = f.file(2);
  const koma_code target = f.code(x33, y33);
  if (target != f.theirs(KA) && target != f.theirs(GI)) return 0;
  const koma_record* bishop = first_attacker(f, f.s, x33, y33, f.mine(KA));
  if (!bishop) return 0;
  const kiki_record& r33 = f.kiki(x33, y33);
  for (int i = 0; i < r33.direct_count[f.o]; ++i) {
    const koma_code c = k->koma[r33.attackers[f.o][i]].code;
    if (c != f.theirs(HI) && c != f.theirs(KE)) return 0;
  }
  if (!f.holds(x2, f.rank(1), f.o, KE) || !rook_behind_pawn(f, x2)) return 0;
  if (!f.empty(x2, f.rank(4)) || f.kiki(x2, f.rank(4)).direct_count[f.o] != 2) return 0;
  if (!f.holds(x2, f.rank(3), f.o, FU) || f.kiki(x2, f.rank(3)).direct_count[f.o] != 0) return 0;
  const te line[3] = {line_move(bishop->code, bishop->x, bishop->y, x33, y33, target),
                      line_move(f.theirs(KE), x2, f.rank(1), x33, y33, f.mine(KA)),
                      line_move(f.mine(FU), x2, f.rank(5), x2, f.rank(4))};
  seed_sequence(k, key, ply, line, 3);
  return 1;
}

int tactic_pattern3(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const int x33 = f.file(3), y33 = f.rank(3), x2 = f.file(2), y4 = f.rank(4), y3 = f.rank(3);
  if (!f.holds(x33, y33, f.o, KA) || !f.holds(x2, y4, f.o, FU) || !f.empty(x2, y3)) return 0;
  const koma_record* silver = first_attacker(f, f.s, x2, y4, f.mine(GI));
  if (!silver) return 0;
  te line[3] = {line_move(silver->code, silver->x, silver->y, x2, y4, f.theirs(FU)), {},
                line_move(f.mine(GI), x2, y4, x2, y3, KomaNASHI, 1)};
  const square retreats[] = {{2, 2}, {4, 4}, {4, 2}, {5, 4}};
  int seeded = 0;
  bool square_42_empty = false;
  for (const square& q : retreats) {
    const int x = f.file(q.x), y = f.rank(q.y);
    const bool empty = f.empty(x, y);
    if (q.x == 4 && q.y == 2) square_42_empty = empty;
    if (q.x == 5 && !square_42_empty) continue;
    if (!empty) continue;
    line[1] = line_move(f.theirs(KA), x33, y33, x, y);
    seed_sequence(k, key, ply, line, 3);
    ++seeded;
  }
  return seeded;
}

int tactic_pattern6(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const int x2 = f.file(2), y4 = f.rank(4);
  if (!f.holds(x2, y4, f.o, FU)) return 0;
  const kiki_record& r = f.kiki(x2, y4);
  if (r.direct_count[f.s] != 2 || r.direct_count[f.o] != 1) return 0;
  const koma_record& bishop = k->koma[r.attackers[f.s][0]];
  if (bishop.code != f.mine(KA) || k->koma[r.attackers[f.s][1]].code != f.mine(HI)) return 0;
  const koma_code defender = k->koma[r.attackers[f.o][0]].code;
  if (defender != f.theirs(KA) && defender != f.theirs(UM)) return 0;
  if (!f.empty(x2, f.rank(5)) || !f.empty(x2, f.rank(2)) || f.kiki(x2, f.rank(2)).direct_count[f.s] != 0) return 0;
  square from{};
  int guard_rank = 2;
  if (!guarding_rook(f, 2, &from)) {
    guard_rank = 1;
    if (!f.empty(x2, f.rank(1)) || !guarding_rook(f, 1, &from)) return 0;
  }
  const te line[3] = {line_move(bishop.code, bishop.x, bishop.y, x2, y4, f.theirs(FU)),
                      line_move(f.theirs(HI), from.x, from.y, x2, f.rank(guard_rank)),
                      line_drop(f.mine(FU), x2, f.rank(5))};
  seed_sequence(k, key, ply, line, 3);
  return 1;
}
