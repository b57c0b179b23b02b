// The rook-file pawn tactics: the push backed by the rook (pattern 1), the
// pawn break against a silver beside the rook's file (pattern 4) and the
// same break seen from the defender (pattern 5).
#include <initializer_list>

#include "search/tactics/pattern_frame.h"
#include "search/tactics/pattern_seeds.h"

namespace {

// The rook stands behind side's rank-5 square of its file, the squares between empty.
bool nothing_between_rank5(const pattern_frame& f, const koma_record& rook) {
  // Ranks are in the side to move's view: a rook on rank 8 needs ranks 6 and 7 empty, while one on
  // rank 6 has nothing to test.
  const int rook_rank = f.rank(rook.y);
  if (rook_rank <= 5) return false;
  for (int r = 6; r < rook_rank; ++r)
    if (!f.empty(rook.x, f.rank(r))) return false;
  return true;
}

}  // namespace

int tactic_pattern1(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const koma_record* rook = f.first_rook(f.s);
  if (!rook) return 0;
  const koma_record rook_at = *rook;
  const int x = rook_at.x, r5 = f.rank(5), r4 = f.rank(4), r3 = f.rank(3);
  if (!f.holds(x, r5, f.s, FU) || !nothing_between_rank5(f, rook_at)) return 0;
  if (!f.empty(x, r4) || !f.holds(x, r3, f.o, FU)) return 0;

  // The reply states the pawn it captures, because on the real board rank 4 is still empty. The
  // third move is filled in for each recapturing piece.
  te line[3] = {line_move(f.mine(FU), x, r5, x, r4), line_move(f.theirs(FU), x, r3, x, r4, f.mine(FU)), {}};
  int seeded = 0;
  // Rewrites only the last move of the shared line, then seeds it, so each recapture stores its
  // own end position.
  auto recapture_from = [&](const koma_record& p) {
    line[2] = line_move(p.code, p.x, p.y, x, r4, f.theirs(FU));
    seed_sequence(k, key, ply, line, 3);
    ++seeded;
  };
  // Every bishop recaptures; of the silvers only the first.
  const kiki_record& r = f.kiki(x, r4);
  bool silver_done = false;
  for (int i = 0; i < r.direct_count[f.s]; ++i) {
    const koma_record& p = k->koma[r.attackers[f.s][i]];
    if (p.code == f.mine(KA)) {
      recapture_from(p);
    } else if (p.code == f.mine(GI) && !silver_done) {
      silver_done = true;
      recapture_from(p);
    }
  }
  // The enemy pawn on rank 3 is itself one direct attacker of rank 4, so a count of 1 means no
  // other piece attacks the square directly where the rook would land.
  if (r.direct_count[f.o] <= 1) recapture_from(rook_at);
  return seeded;
}

int tactic_pattern4(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const koma_record* rook = f.first_rook(f.s);
  if (!rook || f.rank(rook->y) < 5) return 0;
  const int x = rook->x, r5 = f.rank(5), r4 = f.rank(4), r3 = f.rank(3);
  // The pawn reaches rank 4 either by a push from rank 5 or by a drop. The drop needs rank 5
  // empty, a pawn in hand and no own pawn on the file. A rook standing on rank 5 itself fails both
  // ways.
  const bool push = f.holds(x, r5, f.s, FU);
  if (!push && !(f.empty(x, r5) && f.may_drop_pawn(f.s, x))) return 0;
  if (!f.empty(x, r4) || !f.holds(x, r3, f.o, FU)) return 0;
  // On an edge file one neighbour is 0 or 10; holds rejects it as off the board. When both sides
  // fit, x + 1 wins, as only one line is seeded.
  for (int sx : {x + 1, x - 1}) {
    if (!f.holds(sx, r5, f.s, GI) || !f.holds(sx, r4, f.o, FU)) continue;
    // The pawn arrives on rank 4, the enemy pawn takes the silver, and the first pawn takes on
    // rank 3 and promotes.
    const te line[3] = {push ? line_move(f.mine(FU), x, r5, x, r4) : line_drop(f.mine(FU), x, r4),
                        line_move(f.theirs(FU), sx, r4, sx, r5, f.mine(GI)),
                        line_move(f.mine(FU), x, r4, x, r3, f.theirs(FU), 1)};
    seed_sequence(k, key, ply, line, 3);
    return 1;
  }
  return 0;
}

// The frame stays that of the side to move, here the defender, so the attacker's pawn stands on
// rank 6 facing the defender's on rank 7.
int tactic_pattern5(kyokumen* k, const kyokumen_key_t* key, int ply) {
  const pattern_frame f(k);
  const koma_record* rook = f.first_rook(f.o);
  if (!rook) return 0;
  const int x = rook->x, r7 = f.rank(7), r6 = f.rank(6), r5 = f.rank(5);
  if (!f.holds(x, r6, f.o, FU) || !f.holds(x, r7, f.s, FU)) return 0;
  for (int sx : {x + 1, x - 1}) {
    if (!f.holds(sx, r5, f.o, GI) || !f.empty(sx, r6)) continue;
    const bool push = f.holds(sx, r7, f.s, FU);
    if (!push && !f.may_drop_pawn(f.s, sx)) continue;
    // The defender's pawn attacks the silver from rank 6, the attacker takes on rank 7 with
    // promotion, and the defender takes the silver.
    const te line[3] = {push ? line_move(f.mine(FU), sx, r7, sx, r6) : line_drop(f.mine(FU), sx, r6),
                        line_move(f.theirs(FU), x, r6, x, r7, f.mine(FU), 1),
                        line_move(f.mine(FU), sx, r6, sx, r5, f.theirs(GI))};
    seed_sequence(k, key, ply, line, 3);
    return 1;
  }
  return 0;
}
