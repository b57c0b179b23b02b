// The offence generator's board moves: each piece of the side in id order,
// by kind. Slides count the targets they would see from their new square,
// golds and silvers go by the exchange value and the pieces they newly
// attack, knights, lances and pawns by promotion and targets, the king only
// onto unattacked squares next to an enemy piece.
#include <initializer_list>

#include "engine/eval/eval_progress.h"
#include "search/gen/gen_offence_terms.h"

namespace gen_offence {
namespace {

struct mover {
  context& c;
  const gen_terms::side_view& v;
  int x, y;  // origin
  koma_id id;
  int piece;  // code & 0x9f

  bool enemy(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.o); }
  bool own(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.s); }
  static int kind_of(const koma_record& p) { return p.code & PIECE_MASK; }
  bool dragon_attacks_directly(int tx, int ty) const { return c.attacker_index(v.s, tx, ty, id) >= 0; }

  // Skip rule 1 of the slides: an empty or pawn-holding cell the side does not
  // outnumber, and an empty cell with an enemy pawn in front.
  bool slide_skips(int tx, int ty) const {
    bool empty = v.empty(tx, ty);
    if ((empty || v.holds(tx, ty, v.o, FU)) && v.tot_s(tx, ty) <= v.tot_o(tx, ty)) return true;
    return empty && v.enemy_pawn_in_front(tx, ty);
  }

  // --- rook and dragon ----------------------------------------------------------
  // The cell in front of an own piece is not the side's and both sides attack it equally.
  bool balanced_front(int fx, int fy) const { return !v.own(fx, fy) && v.tot_o(fx, fy) == v.tot_s(fx, fy); }
  // The pawn pattern that an own pawn on rank 5 - 2f does not count in: its
  // file holds an unpromoted pawn on rank 5 whose nearest piece forward is an
  // unpromoted rook (of either side).
  bool fifth_rank_rook_pattern(int px) const {
    koma_code c5 = v.code(px, 5);
    if (c5 == KABE || (c5 & PIECE_MASK) != FU) return false;
    const koma_record& n = v.nearest(px, 5, v.rel_dir(0, 1));
    return n.code != KABE && (n.code & PIECE_MASK) == HI;
  }
  // An own piece on the forward perpendicular line of a rook move.
  bool own_backs_rook(const koma_record& p) const {
    int pc = kind_of(p);
    if (pc == KI || pc == GI || pc == FU || is_small_promoted(pc)) {
      if (pc == FU && p.y == 5 - 2 * v.f && fifth_rank_rook_pattern(p.x)) return false;
      return balanced_front(p.x, p.y + v.f);
    }
    if (pc == KY) {
      const koma_record& n = v.nearest(p.x, p.y, v.rel_dir(0, 1));
      return !own(n) && n.code != KABE && v.tot_o(n.x, n.y) == v.tot_s(n.x, n.y);
    }
    return false;
  }
  // An enemy piece seen by a rook or dragon from an empty destination.
  bool rook_counts_enemy(const koma_record& p, bool promoted) const {
    int pc = kind_of(p);
    if (pc == HI || pc == RY || pc == OU) return true;
    if (pc == KA || pc == UM) return !(c.d < 4 && v.tot_s(p.x, p.y) < v.tot_o(p.x, p.y));
    if (pc == FU && c.d < 4) {
      if (!v.in_zone(p.y) || promoted) return false;
    }
    return v.not_over_defended(p.x, p.y);
  }
  // The first cell inside the zone, walking back from P toward the side along
  // (dx, dy), that the opponent does not attack at all.
  bool zone_entry(int px, int py, int dx, int dy) const {
    for (int cx = px - dx, cy = py - dy; on_board(cx, cy) && v.in_zone(cy); cx -= dx, cy -= dy)
      if (v.tot_o(cx, cy) == 0) return true;
    return false;
  }
  bool rook_count(int tx, int ty, int move_dir, int naru) const {
    bool dragon = piece == RY;
    bool promoting = piece == HI && naru;
    int count = 0;
    const int forward = v.rel_dir(0, 1);
    for (int pd : {(move_dir + 1) & 3, (move_dir + 3) & 3}) {
      const koma_record& p = v.nearest(tx, ty, pd);
      if (dragon && std::abs(p.x - x) == 1 && std::abs(p.y - y) == 1) continue;
      bool counted = false;
      if (enemy(p)) {
        counted = rook_counts_enemy(p, dragon);
      } else if (own(p) && pd == forward) {
        counted = own_backs_rook(p);
      }
      bool enemy_piece = enemy(p);
      if (counted) {
        ++count;
      } else if (piece == HI && !naru && pd == forward && c.zone_or_beyond(p.y) && (!enemy_piece || count == 0)) {
        if (zone_entry(p.x, p.y, dir_delta[pd].dx, dir_delta[pd].dy)) ++count;
      }
    }
    if (promoting || dragon) {
      for (int dd : diagonal_dirs) {
        int nx = tx + dir_delta[dd].dx, ny = ty + dir_delta[dd].dy;
        if (!v.enemy(nx, ny)) continue;
        if (rook_counts_enemy(v.k->koma[v.id(nx, ny)], dragon)) ++count;
      }
    }
    return count >= c.count_threshold();
  }
  // One diagonal step of a dragon, or one orthogonal step of a horse: skipped
  // onto own pieces and onto empty or pawn cells the side does not outnumber.
  bool step_skips(int tx, int ty) const {
    if (v.own(tx, ty)) return true;
    return (v.empty(tx, ty) || v.holds(tx, ty, v.o, FU)) && v.tot_o(tx, ty) >= v.tot_s(tx, ty);
  }
  bool dragon_step_counts(int tx, int ty) const {
    int pc = v.kind(tx, ty);
    bool outnumbered = v.tot_s(tx, ty) < v.tot_o(tx, ty);
    if (pc == HI || pc == KA || pc == RY || pc == UM) return !(c.d < 4 && outnumbered);
    if (pc == OU) return true;
    return !outnumbered;
  }
  void dragon_diagonal_steps() {
    for (int dd : diagonal_dirs) {
      int tx = x + dir_delta[dd].dx, ty = y + dir_delta[dd].dy;
      if (step_skips(tx, ty)) continue;
      if (!v.empty(tx, ty)) {
        c.move(x, y, tx, ty, 0);
        continue;
      }
      int count = 0;
      for (int nd : diagonal_dirs) {
        if (nd == opposite_dir(dd)) continue;
        int nx = tx + dir_delta[nd].dx, ny = ty + dir_delta[nd].dy;
        if (!v.enemy(nx, ny) || dragon_attacks_directly(nx, ny)) continue;
        if (v.kind(nx, ny) == FU && c.d < 4) continue;
        if (dragon_step_counts(nx, ny)) ++count;
      }
      for (int od : orthogonal_dirs) {
        const koma_record& p = v.nearest(tx, ty, od);
        if (!enemy(p)) continue;
        int dx = p.x - x, dy = p.y - y;
        if (dx * dx + dy * dy <= 2) continue;
        if (kind_of(p) == FU && !(c.d > 3)) continue;
        if (dragon_step_counts(p.x, p.y)) ++count;
      }
      if (count >= (c.d > 2 ? 1 : 2)) c.move(x, y, tx, ty, 0);
    }
  }
  void rook() {
    for (int dir : orthogonal_dirs) {
      int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
      for (int tx = x + dx, ty = y + dy; !v.own(tx, ty); tx += dx, ty += dy) {
        bool capture = !v.empty(tx, ty);
        if (!slide_skips(tx, ty)) {
          int naru = piece == HI && v.may_promote(y, ty) ? 1 : 0;
          if ((naru && !v.in_zone(y)) || capture || rook_count(tx, ty, dir, naru)) c.move(x, y, tx, ty, naru);
        }
        if (capture) break;
      }
    }
    if (piece == RY) dragon_diagonal_steps();
  }

  // --- bishop and horse ---------------------------------------------------------
  // An own gold-like or silver on a forward diagonal (rank step f) backs the slide.
  bool own_backs_diagonal(const koma_record& p, int dir) const {
    int pc = kind_of(p);
    if (pc != KI && pc != GI && !is_small_promoted(pc)) return false;
    if (dir_delta[dir].dy != v.f) return false;
    return balanced_front(p.x + dir_delta[dir].dx, p.y + dir_delta[dir].dy);
  }
  // An enemy piece seen by a bishop or horse: -1 writes at once, else its count.
  int bishop_sees_enemy(const koma_record& p) const {
    int pc = kind_of(p);
    if (pc == HI || pc == KA || pc == RY || pc == UM) return -1;
    if (pc == OU) return (std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1) ? -1 : 1;
    if (pc == FU && c.d < 4 && !v.in_zone(p.y)) return 0;
    return v.not_over_defended(p.x, p.y) ? 1 : 0;
  }
  // Returns true when the move is to be written.
  bool bishop_count(int tx, int ty, int move_dir) const {
    int count = 0;
    for (int pd : {4 + ((move_dir - 4 + 1) & 3), 4 + ((move_dir - 4 + 3) & 3)}) {
      const koma_record& p = v.nearest(tx, ty, pd);
      bool counted = false;
      if (enemy(p)) {
        int r = bishop_sees_enemy(p);
        if (r < 0) return true;
        counted = r > 0;
      } else if (own(p)) {
        counted = own_backs_diagonal(p, pd);
      }
      if (counted) {
        ++count;
      } else if (piece == KA && dir_delta[pd].dy == v.f && c.zone_or_beyond(p.y)) {
        if (zone_entry(p.x, p.y, dir_delta[pd].dx, dir_delta[pd].dy)) ++count;
      }
    }
    if (piece == UM) {
      for (int od : orthogonal_dirs) {
        int nx = tx + dir_delta[od].dx, ny = ty + dir_delta[od].dy;
        if (!v.enemy(nx, ny)) continue;
        int r = bishop_sees_enemy(v.k->koma[v.id(nx, ny)]);
        if (r < 0) return true;
        count += r;
      }
    }
    return count >= c.count_threshold();
  }
  void horse_orthogonal_steps() {
    for (int od : orthogonal_dirs) {
      int tx = x + dir_delta[od].dx, ty = y + dir_delta[od].dy;
      if (step_skips(tx, ty)) continue;
      if (!v.empty(tx, ty)) {
        c.move(x, y, tx, ty, 0);
        continue;
      }
      int count = 0;
      bool at_once = false;
      auto judge = [&](const koma_record& p) {
        int pc = kind_of(p);
        if (pc == HI || pc == RY) at_once = true;
        else if (pc == FU && c.d < 4) return;
        else if (pc == OU) ++count;
        else if (v.not_over_defended(p.x, p.y)) ++count;
      };
      for (int nd : orthogonal_dirs) {
        int nx = tx + dir_delta[nd].dx, ny = ty + dir_delta[nd].dy;
        if (v.enemy(nx, ny)) judge(v.k->koma[v.id(nx, ny)]);
      }
      for (int dd : diagonal_dirs) {
        const koma_record& p = v.nearest(tx, ty, dd);
        if (enemy(p)) judge(p);
        else if (own(p) && own_backs_diagonal(p, dd)) ++count;
      }
      if (at_once || count >= c.count_threshold()) c.move(x, y, tx, ty, 0);
    }
  }
  void bishop() {
    for (int dir : diagonal_dirs) {
      int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
      for (int tx = x + dx, ty = y + dy; !v.own(tx, ty); tx += dx, ty += dy) {
        bool capture = !v.empty(tx, ty);
        if (!slide_skips(tx, ty)) {
          if (piece == KA && v.may_promote(y, ty)) c.move(x, y, tx, ty, 1);
          else if (capture || bishop_count(tx, ty, dir)) c.move(x, y, tx, ty, 0);
        }
        if (capture) break;
      }
    }
    if (piece == UM) horse_orthogonal_steps();
  }

  // --- gold and silver ---------------------------------------------------------
  // Cells the piece attacks from (tx, ty) with `after` steps that it did not
  // attack from its origin with `before` steps (nor the origin itself).
  template <typename F>
  void newly_attacked(int tx, int ty, const step* after, int na, const step* before, int nb, F&& visit) const {
    for (int i = 0; i < na; ++i) {
      int cx = tx + after[i].dx, cy = ty + after[i].dy * v.f;
      if (cx == x && cy == y) continue;
      bool old = false;
      for (int j = 0; j < nb && !old; ++j) old = cx == x + before[j].dx && cy == y + before[j].dy * v.f;
      if (!old) visit(cx, cy);
    }
  }
  void gold() {
    for (const step& s : gold_steps) {
      int tx = x + s.dx, ty = y + s.dy * v.f;
      if (v.own(tx, ty)) continue;
      int value = 0, gain = 0;
      if (!c.see_move(x, y, tx, ty, &value, &gain)) continue;
      if (c.d <= 3 && value < shallow_exchange_floor) continue;
      if (gain >= gold_gain_high[c.stage] || (c.d >= 3 && gain >= gold_gain_low[c.stage])) {
        c.move(x, y, tx, ty, 0);
        continue;
      }
      bool target = false;
      newly_attacked(tx, ty, gold_steps, 6, gold_steps, 6, [&](int cx, int cy) {
        if (!v.enemy(cx, cy)) return;
        if (v.kind(cx, cy) != FU) target = true;
        else if (c.stage != 2 && c.d > 3 && v.not_over_defended(cx, cy)) target = true;
      });
      if (target) c.move(x, y, tx, ty, 0);
    }
  }
  bool own_half(int ty) const { return v.relative_rank(ty) >= 6; }
  void silver() {
    for (const step& s : silver_steps) {
      int tx = x + s.dx, ty = y + s.dy * v.f;
      if (v.own(tx, ty)) continue;
      int value = 0, gain = 0;
      if (!c.see_move(x, y, tx, ty, &value, &gain)) continue;
      if (c.d <= 4 && value < shallow_exchange_floor) continue;
      bool may = v.may_promote(y, ty);
      if (gain >= silver_gain_high[c.stage] || (c.d > 2 && gain >= silver_gain_low[c.stage])) {
        c.move(x, y, tx, ty, may ? 1 : 0);
        continue;
      }
      bool pawn_stage_ok = c.stage != 2 && !(c.stage == 1 && c.d <= 3);
      bool target = false;
      if (may) {
        newly_attacked(tx, ty, gold_steps, 6, silver_steps, 5, [&](int cx, int cy) {
          if (!v.enemy(cx, cy)) return;
          if (v.kind(cx, cy) != FU) target = true;
          else if (pawn_stage_ok && v.not_over_defended(cx, cy)) target = true;
        });
      } else {
        newly_attacked(tx, ty, silver_steps, 5, silver_steps, 5, [&](int cx, int cy) {
          if (!v.enemy(cx, cy)) return;
          if (v.kind(cx, cy) != FU) {
            target = true;
          } else if (pawn_stage_ok && v.tot_o(cx, cy) <= v.tot_s(cx, cy) + 1 &&
                     (v.not_over_defended(cx, cy) || own_half(cy))) {
            target = true;
          }
        });
      }
      if (target) c.move(x, y, tx, ty, may ? 1 : 0);
    }
  }

  // --- knight, lance, pawn, king -------------------------------------------------
  void knight() {
    for (int tx : {x - 1, x + 1}) {
      int ty = y + 2 * v.f;
      if (v.own(tx, ty)) continue;
      bool capture = v.enemy(tx, ty);
      bool unpromoted_may_stand = v.relative_rank(ty) >= 3;
      if (v.in_zone(ty)) c.move(x, y, tx, ty, 1);
      if (unpromoted_may_stand && (capture || v.relative_rank(ty) == 3)) {
        c.move(x, y, tx, ty, 0);
        continue;
      }
      if (capture || v.in_zone(ty)) continue;
      for (int ax : {tx - 1, tx + 1}) {
        int ay = ty + 2 * v.f;
        if (v.enemy(ax, ay)) {
          int pc = v.kind(ax, ay);
          if (pc == KE && (c.d < 3 || (c.d < 5 && own_half(ty)))) break;
          if (pc != FU || v.not_over_defended(ax, ay)) {
            c.move(x, y, tx, ty, 0);
            break;
          }
          continue;
        }
        if (c.d < 2) break;
      }
    }
  }
  void lance() {
    for (int ty = y + v.f; !v.own(x, ty); ty += v.f) {
      bool capture = v.enemy(x, ty);
      bool non_promoting = !v.in_zone(ty);
      if (v.in_zone(ty)) {
        if (!(!capture && v.enemy(x, ty + v.f))) c.move(x, y, x, ty, 1);
        if (v.wall(x, ty + v.f)) break;
        non_promoting = on_board(x, ty + 2 * v.f);
      }
      if (non_promoting && capture) {
        bool room = on_board(x, ty + 3 * v.f) ||
                    ((v.enemy(x, ty + 2 * v.f) || v.wall(x, ty + 2 * v.f)) && v.empty(x, ty + v.f));
        if (room) c.move(x, y, x, ty, 0);
      }
      if (capture) break;
    }
  }
  void pawn() {
    int ty = y + v.f;
    if (v.own(x, ty)) return;
    if (v.empty(x, ty)) {
      if (c.stage == 2 && c.d <= 2) {
        koma_code beyond = v.code(x, ty + v.f);
        if (beyond != KABE && (beyond & PIECE_MASK) == FU) return;
      }
      if (v.in_zone(ty)) {
        c.move(x, y, x, ty, 1);
        return;
      }
      int fy = ty + v.f;
      if (v.enemy(x, fy)) {
        c.move(x, y, x, ty, 0);
      } else if (v.empty(x, fy)) {
        int r = v.relative_rank(ty);
        const koma_record& b = v.nearest(x, y, v.rel_dir(0, -1));
        bool backed = own(b) && (kind_of(b) == KY || kind_of(b) == HI);
        if ((r < 5 || backed) && c.d >= 2 * r - 6) c.move(x, y, x, ty, 0);
      }
      return;
    }
    c.move(x, y, x, ty, v.in_zone(ty) ? 1 : 0);  // a capture
  }
  void king() {
    for (int d = 0; d < DIR_COUNT; ++d) {
      int tx = x + dir_delta[d].dx, ty = y + dir_delta[d].dy;
      if (v.own(tx, ty) || v.tot_o(tx, ty) != 0) continue;
      bool write = v.enemy(tx, ty);
      for (int n = 0; n < DIR_COUNT && !write; ++n) write = v.enemy(tx + dir_delta[n].dx, ty + dir_delta[n].dy);
      if (write) c.move(x, y, tx, ty, 0);
    }
  }

  void run() {
    switch (piece) {
      case HI:
      case RY: rook(); break;
      case KA:
      case UM: bishop(); break;
      case GI: silver(); break;
      case KE: knight(); break;
      case KY: lance(); break;
      case FU: pawn(); break;
      case OU: king(); break;
      default:
        if (is_gold_like(piece)) gold();
        break;
    }
  }
};

}  // namespace

void offence_board_moves(context& c) {
  const gen_terms::side_view& v = c.v;
  for (koma_id id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = v.k->koma[id];
    if (!on_board(p.x, p.y) || !owned_by(p.code, v.s) || c.out.full()) continue;
    mover{c, v, p.x, p.y, id, p.code & PIECE_MASK}.run();
  }
}

}  // namespace gen_offence
