/*
 * Scores a position as side 0's points minus side 1's. evaluate_position wraps the board and the
 * global eval_stage in one read-only view and hands it, with a two-entry score array, to the term
 * functions, which find their pieces by fixed ids or by pawn rank and change the owner's entry.
 * Rook and bishop terms run at every stage; pawn, silver and knight terms stop before the endgame;
 * king-zone terms start in the middle game; castle blockers count only in the endgame. eval_stage,
 * Gsenkei and the silver tables must already be set for the current think.
 */
#include "engine/eval/eval_position.h"

#include <algorithm>
#include <cstdlib>

#include "engine/eval/eval_position_tables.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_silver.h"
#include "engine/eval/eval_tables.h"
#include "engine/koma_tables.h"
#include "engine/senkei/senkei.h"

namespace {

// Directions by side: straight ahead and straight back, the two diagonals
// toward the enemy.
constexpr int ahead_dir[2] = {3, 1};
constexpr int back_dir[2] = {1, 3};
constexpr int enemy_diagonals[2][2] = {{6, 7}, {4, 5}};
constexpr int LEFT_DIR = 0;   // toward file 1
constexpr int RIGHT_DIR = 2;  // toward file 9

struct position_view {
  const kyokumen* k;
  int stage;
  const koma_record& piece(int id) const { return k->koma[id]; }
  // A ray that meets no piece ends at a wall record whose x and y lie one step off the board, so
  // distances and ranks need no special case for it.
  const koma_record& nearest(int x, int y, int d) const { return k->koma[ray_at(k, x, y, d)]; }
  koma_code code(int x, int y) const { return code_at(k, x, y); }
};

// Rank 1 is the enemy's back rank and 9 the side's own: y = 3 stays 3 for SENTE and becomes 7 for
// GOTE. A wall gives 0 at the enemy's end and 10 behind the side.
int own_view_rank(int side, int y) { return side == SENTE ? y : 10 - y; }
// The enemy's three ranks are the side's promotion zone; its own three are the enemy's.
bool in_own_camp(int side, int y) { return in_zone(side ^ 1, y); }
bool is_wall(koma_code code) { return code == KABE; }
// Empty squares and walls are ruled out first, so owner bits are read only from real pieces.
bool enemy_piece(koma_code code, int side) { return code != KomaNASHI && !is_wall(code) && owned_by(code, side ^ 1); }
bool own_piece(koma_code code, int side) { return code != KomaNASHI && !is_wall(code) && owned_by(code, side); }
// In front of its own unpromoted pawn on the same file.
bool ahead_of_own_pawn(const kyokumen* k, int side, int x, int y) {
  // A rank of 0 means no such pawn on the file. SENTE advances toward smaller y, so "in front"
  // turns round with the side.
  int pawn = k->fu_rank[side][x];
  return pawn != 0 && (side == SENTE ? y < pawn : y > pawn);
}

// ------------------------------------------------------------------ rooks

struct rook_attack_state {
  // Shared by the calls for both rooks: doubled is set when one looks at its own partner, and the
  // last bonus is kept so that rook_terms can count it again whichever rook came first.
  bool doubled = false;
  int last_bonus = 0;
  int last_side = 0;
};

// Sums values for the distance to the piece ahead, its rank, its kind and the rook's free squares.
// The caller sends only unpromoted rooks outside the enemy's camp, which keeps the rank ahead
// within 0 to 8, the size of rook_file_end_value.
int rook_on_file_term(const position_view& v, int id, int side) {
  const koma_record& r = v.piece(id);
  const int st = v.stage;
  const koma_record& ahead = v.nearest(r.x, r.y, ahead_dir[side]);
  int distance = std::abs(ahead.y - r.y);
  int end = rook_file_end_value[st][own_view_rank(side, ahead.y)];
  int score = rook_file_distance_value[st][distance];
  if (is_wall(ahead.code) || enemy_piece(ahead.code, side)) {
    score += rook_file_target_value[st][ahead.code & PIECE_MASK];
  } else if (st == 0 && ((ahead.code & PIECE_MASK) == KA || (ahead.code & PIECE_MASK) == GI)) {
    // An own bishop or silver is looked through in the opening: the end rank comes from whatever
    // stands beyond it, while the distance stays that to the near piece.
    const koma_record& beyond = v.nearest(ahead.x, ahead.y, ahead_dir[side]);
    end = rook_file_end_value[0][own_view_rank(side, beyond.y)];
  }
  score += end;
  const koma_record& right = v.nearest(r.x, r.y, RIGHT_DIR);
  const koma_record& left = v.nearest(r.x, r.y, LEFT_DIR);
  const koma_record& behind = v.nearest(r.x, r.y, back_dir[side]);
  // Free squares to both sides and behind. A boxed-in rook gives 2 - 3 + 1 = 0; one at own-view
  // rank 4 with its rank and the file behind it empty gives 10 - 3 + 6 = 13, the last entry of the
  // table.
  int w = (right.x - left.x) - 3 + std::abs(behind.y - r.y);
  if (w >= 0 && w < 14) score += rook_mobility_value[st][w];
  if (ahead_of_own_pawn(v.k, side, r.x, r.y)) score -= rook_ahead_of_pawn_penalty[st];
  return score;
}

// Opening: a rook still at home while the enemy has a dragon in our camp.
int rook_home_dragon_term(const position_view& v, int id, int side) {
  const koma_record& r = v.piece(id);
  if (v.stage != 0 || !in_own_camp(side, r.y)) return 0;
  int mine = Gsenkei[side], theirs = Gsenkei[side ^ 1];
  if (!(mine == SENKEI_SHIKEN_MINO || mine == SENKEI_SEME_MUKAI || theirs == SENKEI_FUNAGAKOI_KYUSEN ||
        theirs == SENKEI_HIDARI_MINO))
    return 0;
  // The two rooks have neighbouring ids, so the one that is not this rook must be the possible
  // dragon.
  const koma_record& other = v.piece(id == KOMA_ID_ROOK ? KOMA_ID_ROOK + 1 : KOMA_ID_ROOK);
  if (other.x <= 0 || (other.code & PIECE_MASK) != RY || side_of(other.code) == side || !in_own_camp(side, other.y))
    return 0;
  // direct_count[side] on the rook's own square counts its defenders; an undefended rook costs
  // more.
  return kiki_at(v.k, r.x, r.y).direct_count[side] == 0 ? -190 : -90;
}

// A rook in the enemy's camp or a dragon: the enemy piece it meets along its
// rank toward the enemy king's file.
void rook_attack_term(const position_view& v, int id, int side, int score[2], rook_attack_state& state) {
  const koma_record& r = v.piece(id);
  const koma_record& king = v.piece(side ^ 1);
  // With the king on the rook's own file, neither direction along the rank leads toward it.
  if (king.x <= 0 || king.x == r.x) return;
  const koma_record& target = v.nearest(r.x, r.y, king.x < r.x ? LEFT_DIR : RIGHT_DIR);
  int piece = target.code & PIECE_MASK;
  if (own_piece(target.code, side) && (piece == HI || piece == RY)) {
    // Only noted here, because the partner's bonus may come from a later call.
    state.doubled = true;
    return;
  }
  if (!enemy_piece(target.code, side)) return;
  int d = std::max(std::abs(target.x - king.x), std::abs(target.y - king.y));
  // d is the larger of the file and rank distances, and the factor table ends at 5, so this test
  // must precede the lookup.
  if (d > 5) return;
  // KIND_MASK drops the promotion bit, so a promoted target counts as its base kind; the product
  // is cut to a whole number.
  int bonus = static_cast<int>(rook_attack_value[target.code & KIND_MASK] * rook_attack_distance_factor[d]);
  score[side] += bonus;
  state.last_bonus = bonus;
  state.last_side = side;
}

void rook_terms(const position_view& v, int score[2]) {
  rook_attack_state state;
  for (int id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2; ++id) {
    const koma_record& r = v.piece(id);
    // A piece off the board, such as one in hand, has no positive x; the other terms skip it by
    // the same test.
    if (r.x <= 0) continue;
    int side = side_of(r.code);
    if ((r.code & PIECE_MASK) == HI && !in_zone(side, r.y)) {
      score[side] += rook_on_file_term(v, id, side) + rook_home_dragon_term(v, id, side);
    } else {
      rook_attack_term(v, id, side, score, state);
    }
  }
  // Doubled rooks have one owner, so last_side is that owner whenever a bonus was given: a bonus
  // of 60 ends as 120. Without any bonus this adds 0.
  if (state.doubled) score[state.last_side] += state.last_bonus;
}

// ---------------------------------------------------------------- bishops

int diagonal_term(const position_view& v, int x, int y, int d, int side) {
  const int st = v.stage;
  const koma_record& p = v.nearest(x, y, d);
  // Both cases index by the last on-board square of the diagonal, its rank less 1. A piece on rank
  // 4 gives 3, and a side wall met at rank 3, just past a square on rank 4, also gives 3.
  int value = bishop_diagonal_value[st][is_wall(p.code) ? own_view_rank(side, p.y) : own_view_rank(side, p.y) - 1];
  if (enemy_piece(p.code, side)) value += bishop_target_value[st][p.code & PIECE_MASK];
  // A pawn of either side is looked through to what stands behind it on the same diagonal.
  if ((p.code & PIECE_MASK) == FU) {
    const koma_record& beyond = v.nearest(p.x, p.y, d);
    koma_code seen = beyond.code;
    // Steps back from the wall to the last square on the board, which may be empty or the pawn
    // itself, so the wall code never reaches the lookup below.
    if (is_wall(seen)) seen = v.code(beyond.x - dir_delta[d].dx, beyond.y - dir_delta[d].dy);
    if (!own_piece(seen, side))
      value = static_cast<int>(value + bishop_target_value[st][seen & PIECE_MASK] * bishop_xray_factor[st]);
  }
  return value;
}

void bishop_terms(const position_view& v, int score[2]) {
  for (int id = KOMA_ID_BISHOP; id < KOMA_ID_BISHOP + 2; ++id) {
    const koma_record& b = v.piece(id);
    if (b.x <= 0) continue;
    int side = side_of(b.code);
    int best = -10000;
    // Only the better of the two forward diagonals counts, not their sum.
    for (int d : enemy_diagonals[side]) {
      int value = diagonal_term(v, b.x, b.y, d, side);
      if (value > best) best = value;
    }
    if (v.stage < 2 && ahead_of_own_pawn(v.k, side, b.x, b.y)) best -= BISHOP_AHEAD_OF_PAWN_PENALTY;
    score[side] += best;
  }
}

// ------------------------------------------------------------------ pawns

void pawn_terms(const position_view& v, int score[2]) {
  for (int side = 0; side < 2; ++side) {
    const int f = forward_dy[side];
    // Pawns on the edge files 1 and 9 are not scored.
    for (int x = 2; x <= 8; ++x) {
      int y = v.k->fu_rank[side][x];
      if (y == 0) continue;
      koma_code front = v.code(x, y + f);
      // Any piece directly in front blocks, and so does a pawn of either side two squares ahead.
      bool blocked = front != KomaNASHI || (v.code(x, y + 2 * f) & PIECE_MASK) == FU;
      // A SENTE pawn on rank 6 facing a pawn on rank 4 is blocked (2); with a defender (1) it is
      // class 3.
      int pawn_class = (blocked ? 2 : 0) + (kiki_at(v.k, x, y).total_count[side] > 0 ? 1 : 0);
      score[side] += pawn_square_value[side][v.stage][pawn_class][own_view_rank(side, y)];
    }
  }
}

// --------------------------------------------------------- attacking silver

// 0 when silver and rook lie on opposite sides of the king's file, 2 when the
// silver stands on or beyond the rook's file as seen from the king, else 1.
int silver_class(int x, int king_x, int rook_x) {
  // With the king on file 6 and the rook on file 2, a silver on file 7 gives 0, on file 3 gives 1
  // and on file 1 gives 2. A rook on the king's own file makes every silver class 2.
  int ds = x - king_x, dr = rook_x - king_x;
  if (ds * dr < 0) return 0;
  return std::abs(ds) >= std::abs(dr) ? 2 : 1;
}

void silver_terms(const position_view& v, int score[2]) {
  for (int side = 0; side < 2; ++side) {
    const koma_record& king = v.piece(side);
    if (king.x <= 0) continue;
    int rook_x = 0;
    for (int id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2; ++id) {
      const koma_record& r = v.piece(id);
      // If the side has both rooks on the board, the one with the higher id sets the file; 0 means
      // none, and then all silvers share class 0.
      if (r.x > 0 && side_of(r.code) == side) rook_x = r.x;
    }
    int silvers = 0, best_class = -1, best_distance = -1;
    const koma_record* best = nullptr;
    for (int id = KOMA_ID_SILVER; id < KOMA_ID_SILVER + 4; ++id) {
      const koma_record& s = v.piece(id);
      if (s.x <= 0 || side_of(s.code) != side) continue;
      ++silvers;
      int cls = rook_x ? silver_class(s.x, king.x, rook_x) : 0;
      int distance = std::abs(s.x - king.x) + std::abs(s.y - king.y);
      bool further_back = best && (side == SENTE ? s.y > best->y : s.y < best->y);
      // The attacking silver is chosen by class, then by distance from the king, then by standing
      // nearer its own back rank.
      if (cls > best_class || (cls == best_class && (distance > best_distance || (distance == best_distance && further_back)))) {
        best = &s;
        best_class = cls;
        best_distance = distance;
      }
    }
    // A lone silver is not scored. Past this line best is set, since any class beats the starting
    // -1.
    if (silvers < 2) continue;
    score[side] += silver_square_table[side][best->x][best->y];
    if (ahead_of_own_pawn(v.k, side, best->x, best->y)) score[side] -= silver_pawn_penalty[side][best->y];
  }
}

// ---------------------------------------------------------------- knights

void knight_terms(const position_view& v, int score[2]) {
  for (int id = KOMA_ID_KNIGHT; id < KOMA_ID_KNIGHT + 4; ++id) {
    const koma_record& n = v.piece(id);
    if (n.x <= 0) continue;
    int side = side_of(n.code);
    // Only knights on the middle rank or on own-view rank 7 are scored.
    if (n.y != 5 && own_view_rank(side, n.y) != 7) continue;
    for (int x = n.x - 1; x <= n.x + 1; x += 2) {
      if (x < 1 || x > 9) continue;
      int pawn = v.k->fu_rank[side][x];
      int i = 0;
      if (pawn != 0) {
        // For SENTE, a knight on rank 5 gives 4 with a pawn on rank 6 and 2 with one on rank 4.
        // Index 0 serves both a missing pawn and one three or more ranks ahead.
        i = (side == SENTE ? pawn - n.y : n.y - pawn) + 3;
        i = i < 0 ? 0 : i > 4 ? 4 : i;
      }
      score[side] += knight_pawn_value[v.stage][i];
    }
  }
}

// --------------------------------------------------------------- king zone

bool minor_in_hand(const kyokumen* k, int side) {
  const std::uint8_t* hand = k->mochigoma[side];
  return hand[KI] + hand[GI] + hand[KE] + hand[KY] > 0;
}

void king_zone_terms(const position_view& v, int score[2]) {
  // The tables start at the middle game, so stage 0 would index -1; evaluate_position returns
  // before this call in the opening.
  const int z = v.stage - 1;
  for (int side = 0; side < 2; ++side) {
    const koma_record& king = v.piece(side);
    if (king.x <= 0) continue;
    const int enemy = side ^ 1;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        int x = king.x + dx, y = king.y + dy;
        if ((dx == 0 && dy == 0) || !on_board(x, y)) continue;
        koma_code code = v.code(x, y);
        if (own_piece(code, side)) continue;
        const kiki_record& kiki = kiki_at(v.k, x, y);
        int e = kiki.total_count[enemy], o = kiki.total_count[side];
        // A square the enemy does not attack costs nothing, however few defenders it has.
        if (e == 0) continue;
        if (code == KomaNASHI) {
          // Classes run from enemy majority (0) to own majority (3); a tie is split by whether the
          // enemy holds a gold, silver, knight or lance to drop.
          int cls = o < e ? 0 : o > e ? 3 : minor_in_hand(v.k, enemy) ? 1 : 2;
          int ahead = dy * forward_dy[side];  // +1 in front of the king
          score[side] -= king_zone_weight[z][dx + 1][ahead + 1] * king_zone_control_factor[cls];
        } else {
          // Only enemy pieces get here. The cost is a share of the piece's value, with the divisor
          // chosen by whether the king's side outnumbers the attackers.
          score[side] -= koma_value[code & PIECE_MASK] / king_zone_piece_divisor[z][o > e ? 1 : 0];
        }
      }
  }
}

// ----------------------------------------------------------- castle blockers

struct blocker {
  // When a second square is given, both must be occupied for the amount to count.
  int x1, y1, x2, y2;  // the second square 0 when one square is enough
  int amount;
};

// Ranks are in SENTE's view. count covers both lists, whose unused tail entries are zero and must
// not be read.
struct blocker_row {
  int king_file;
  blocker back_rank[3];
  blocker second_rank[3];
  int count;
};

// Files 6 to 8 mirror files 4 to 2, so turning the rank alone fits the rows to GOTE. Kings on
// files 1, 5 and 9 have no row.
constexpr blocker_row blockers[] = {
    {2, {{1, 7, 0, 0, 100}, {1, 8, 0, 0, 160}}, {{1, 7, 0, 0, 90}, {1, 8, 0, 0, 150}}, 2},
    {3, {{2, 8, 0, 0, 160}, {1, 7, 0, 0, 80}, {1, 8, 0, 0, 120}}, {{2, 8, 0, 0, 140}, {1, 7, 0, 0, 70}, {1, 8, 0, 0, 100}}, 3},
    {4, {{2, 8, 0, 0, 120}, {3, 8, 3, 9, 140}}, {{2, 8, 0, 0, 110}, {3, 8, 3, 9, 120}}, 2},
    {6, {{8, 8, 0, 0, 120}, {7, 8, 7, 9, 140}}, {{8, 8, 0, 0, 110}, {7, 8, 7, 9, 120}}, 2},
    {7, {{8, 8, 0, 0, 160}, {9, 7, 0, 0, 80}, {9, 8, 0, 0, 120}}, {{8, 8, 0, 0, 140}, {9, 7, 0, 0, 70}, {9, 8, 0, 0, 100}}, 3},
    {8, {{9, 7, 0, 0, 100}, {9, 8, 0, 0, 160}}, {{9, 7, 0, 0, 90}, {9, 8, 0, 0, 150}}, 2},
};

bool own_minor(const position_view& v, int side, int x, int y) {
  koma_code code = v.code(x, side == SENTE ? y : 10 - y);  // the file stays, the rank turns
  int piece = code & PIECE_MASK;
  // Promoted pieces fall outside the range KI to KY, as their code carries the promotion bit.
  return own_piece(code, side) && piece >= KI && piece <= KY;
}

void castle_blocker_terms(const position_view& v, int score[2]) {
  for (int side = 0; side < 2; ++side) {
    const koma_record& king = v.piece(side);
    if (king.x <= 0) continue;
    int rank = own_view_rank(side, king.y);
    if (rank < 8) continue;
    for (const blocker_row& row : blockers) {
      if (row.king_file != king.x) continue;
      const blocker* list = rank == 9 ? row.back_rank : row.second_rank;
      for (int i = 0; i < row.count; ++i) {
        const blocker& b = list[i];
        // Amounts add up: a back-rank king on file 2 with own minors on both (1, 7) and (1, 8)
        // loses 100 + 160 = 260.
        if (own_minor(v, side, b.x1, b.y1) && (b.x2 == 0 || own_minor(v, side, b.x2, b.y2))) score[side] -= b.amount;
      }
    }
  }
}

}  // namespace

int evaluate_position(const kyokumen* k) {
  const position_view v{k, eval_stage};
  int score[2] = {0, 0};
  rook_terms(v, score);
  bishop_terms(v, score);
  // The pawn and knight tables have rows for stages 0 and 1 only, so the endgame must skip these
  // terms.
  if (v.stage < 2) {
    pawn_terms(v, score);
    silver_terms(v, score);
    knight_terms(v, score);
  }
  if (v.stage == 0) {
    for (int side = 0; side < 2; ++side) score[side] += hand_pawn_bonus[k->mochigoma[side][FU]];
    return score[0] - score[1];
  }
  king_zone_terms(v, score);
  if (v.stage == 2) castle_blocker_terms(v, score);
  return score[0] - score[1];
}
