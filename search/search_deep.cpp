// The deep search below the staged search's horizon, and the think's clock check.
#include "search/search_deep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/check_te.h"
#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/eval_material.h"
#include "engine/eval_position.h"
#include "engine/eval_progress.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/reaches_marked_square.h"
#include "search/gen_deep.h"
#include "search/search_path.h"
#include "search/search_repetition.h"
#include "search/search_staged_moves.h"
#include "search/search_tt.h"
#include "search/tactics.h"
#include "search/think_clock.h"
#include "search/think_state.h"

namespace {

// Searches one ply per call by alpha-beta, with scores kept in one fixed sense: better_for and
// score_sign adapt the comparisons to the side to move, and the child gets alpha and beta swapped
// instead of negated. A move is weighed before it is made, then checked for legality, repetition
// and mate, and finally valued as a leaf or by recursion. The position, cur_ply and
// exchange_target are shared by all levels, so each exit after do_te goes through unmake.
// deep_clock_check sets time_up, and SCORE_ABORT then unwinds the levels.
constexpr int DEEP_ARRAY = 128;
constexpr int FIRST_ITERATION_GRACE_CS = 800;

// The stop is honoured in the first iteration only after this grace, so that
// a think always has a move; later at once. The one-time extension gives a
// think whose best score is falling clearly behind the previous iteration's
// a little more time instead.
bool extension_applies() {
  if (extension_allowed <= 0 || time_extended) return false;
  if (root_best_score == SCORE_ABORT || prev_iter_score == SCORE_ABORT) return false;
  if (better_for(root_side, root_best_score, prev_iter_score)) return false;
  // With 350 in the previous iteration and 120 now, for a root side that wants high scores, the
  // fall of 230 earns the extension; a fall of exactly 200 does not.
  return std::abs(root_best_score - prev_iter_score) > 200;
}

// The node's working values for one move.
struct deep_move {
  int e;               // the move's incremental value
  bool positional;     // e holds the positional term
};

void add_positional(deep_move* m, const kyokumen* k) {
  // The flag keeps the term from being counted twice. The evaluation reads the position as it
  // stands, so the move must still be made on the board.
  if (m->positional) return;
  m->e += evaluate_position(k);
  m->positional = true;
}

// The list kinds that may return as soon as one reply holds.
bool early_return_list(int category, const te* t) {
  return category == EVADE || category == SDEFENSE || (category == DEFENSE && is_board_move(t));
}

}  // namespace

void deep_clock_check() {
  const std::uint32_t elapsed = (think_clock_ms() - think_start_ms) / 10;
  const std::int32_t limit = think_limit.load(std::memory_order_relaxed);
  // The comparison is done in a wider signed type so that a negative limit stays negative instead
  // of turning into a huge unsigned number.
  if (static_cast<long long>(elapsed) < limit) return;
  if (!iteration_done && elapsed <= FIRST_ITERATION_GRACE_CS) return;
  if (extension_applies()) {
    think_limit.fetch_add(extension_cs, std::memory_order_relaxed);
    time_extended = 1;
    engine_log("・考慮時間を使いますよ!!");
    return;
  }
  time_up = 1;
}

// The list holds moves of the side to move, and an empty one returns worst_score. Slot P - 1 of pv
// holds the move of ply P, and *pv_length is the last ply filled. Neither *pv_length nor *deep_cut
// is cleared here, so the caller passes them in as 0.
int search_deep(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta,
                int* pv_length, packed_te* pv, int /*earlier_class*/, int /*latest_class*/, threat_pair threats,
                int* deep_cut) {
  if ((node_count & 15) == 0) deep_clock_check();
  ++node_count;
  if (time_up) return SCORE_ABORT;

  // A line as long as the line buffers (a long run of checks) ends here on
  // the static value rather than writing past them.
  if (cur_ply >= MAX_SEARCH_PLY) return ctx->eval;

  kyokumen* k = ctx->position;
  const int M = k->teban, O = M ^ 1, P = cur_ply, s = score_sign(M);
  const int fut = futility_margin[eval_stage], early = early_return_margin[eval_stage];
  // The two add up while depth_sum is 0 or less; after that the larger one counts. With ext_sum 2,
  // a depth_sum of 0, 1 or 2 gives iter_depth + 2, and 3 gives iter_depth + 3.
  const int H = iter_depth + (depth_sum > 0 ? std::max(depth_sum, ext_sum) : depth_sum + ext_sum);
  const bool m_in_check = king_attacked(k, M);
  const te& before = path_te[P - 1].move;
  // worst_score doubles as the mark that no move has been valued yet, which the futility branches
  // test before they put a static value in.
  int best = worst_score(M), walpha = alpha;
  bool only_captures = false;

  te moves[DEEP_ARRAY];
  te_list_entry entries[DEEP_ARRAY];
  packed_te child_pv[PV_LENGTH];

  for (te_list_entry* entry = list; entry; entry = entry->next) {
    te* t = entry->te;
    if (only_captures && !(captures(t) && !same_destination(t, &before))) continue;
    exchange_target = 0;
    const bool exchange = exchange_flag_of(k, t);

    // Selection before the move is made: checks always, exchange replies, and
    // quiet moves that can still reach alpha.
    deep_move m{0, false};
    bool known = false;
    const koma_record& their_king = k->koma[O];
    const bool gives_check = !is_pass(*t) && on_board(their_king.x, their_king.y) &&
                             is_oute_te(k, t, their_king.x, their_king.y);
    if (!gives_check) {
      if (path_te[P - 1].exchange) exchange_target = exchange_key(&before, t);
      if (exchange_target == 0) {
        m.e = eval_te_before(k, t, ctx->eval);
        known = true;
        // With walpha 300, a margin of 150 and a static value of 100, a maximising side can hope
        // for 250 at best, so the move is skipped unmade.
        if (better_for(M, walpha, m.e + fut * s)) {
          if (best == worst_score(M)) best = m.e;
          if (m_in_check && same_destination(t, &before)) only_captures = true;
          if (entry->category == EVADE) {
            *deep_cut = 1;
            return best;
          }
          continue;
        }
      }
    }
    // The recursion overwrites the global for its own moves; this copy lets unmake restore it.
    const std::uint32_t my_target = exchange_target;

    do_te(k, t, 1);
    search_ctx child{k, 0, {}};
    update_key_after_te(k, &ctx->key, t, &child.key);
    auto unmake = [&] {
      undo_te(k, t, 1);
      exchange_target = my_target;
    };
    if (king_attacked(k, M)) {
      entry->score = worst_score(M);
      unmake();
      continue;
    }
    const bool o_in_check = king_attacked(k, O);

    const path_repetition rep = path_repetition_verdict(&child.key, P, o_in_check, m_in_check);
    if (rep == path_repetition::loss) {
      entry->score = worst_score(M);
      unmake();
      continue;
    }
    if (rep == path_repetition::win) {
      entry->score = best_score(M);
      *pv_length = P;
      pv[P - 1] = pack_te(t);
      unmake();
      return best_score(M);
    }
    if (rep == path_repetition::draw) {
      const int v = draw_score() * score_sign(root_side);
      entry->score = v;
      unmake();
      if (better_for(M, v, best)) {
        *pv_length = P;
        pv[P - 1] = pack_te(t);
        best = v;
        if (at_least_for(M, v, beta)) return v;
      } else if (better_for(M, v, walpha)) {
        walpha = v;
      }
      continue;
    }

    // The child reads this slot as the move before its own, so it must be filled before the
    // recursion.
    set_path_slot(P, t, m_in_check, exchange);

    te mate{};
    // M's move did not stop the recorded mate, so it loses; the table keeps the mating reply for
    // O, who is to move there.
    if (!o_in_check && !threats.side[M].empty() && threat_still_mates(threats.side[M], P, &mate)) {
      entry->score = worst_score(M);
      tt_store(&child.key, P, t->from_x, TT_MATE, 0, pack_te(&mate), OFFENSE);
      if (is_pass(*t)) {
        *pv_length = P + 1;
        pv[P] = pack_te(&mate);
      }
      unmake();
      continue;
    }

    if (!known) m.e = eval_te_after(t, k, ctx->eval);
    child.eval = m.e;

    te_list_entry* replies = nullptr;
    int child_depth_sum = depth_sum;
    bool stand_pat = false;
    if (o_in_check) {
      int n = 0;
      gen_oute_nige_search(k, &n, moves, DEEP_ARRAY);
      if (n == 0) {
        // Mating with a dropped pawn is illegal in shogi, so it counts as lost for M, while any
        // other check without an evasion wins at once.
        if (is_pawn_drop(t)) {
          entry->score = worst_score(M);
          unmake();
          continue;
        }
        entry->score = best_score(M);
        *pv_length = P;
        pv[P - 1] = pack_te(t);
        unmake();
        return best_score(M);
      }
      replies = te_list_from_array(entries, moves, n, TAKEBACK);
      if (n > 1) {
        score_te_list_see(k, replies);
        replies = sort_te_list_desc(replies);
      }
      child_depth_sum = depth_sum + 1;
    } else {
      if (ichite_tsumi(k)) {
        unmake();
        continue;
      }
      const bool exchange_mode = my_target != 0;
      // With walpha 300, a margin of 150 and m.e at 400 the lead is not certain, so the positional
      // term is added; if that is -120, the result of 280 drops the move.
      if (!exchange_mode && !better_for(M, m.e - fut * s, walpha)) {
        add_positional(&m, k);
        if (!better_for(M, m.e, walpha)) {
          unmake();
          if (best == worst_score(M)) best = m.e;
          if (m_in_check && same_destination(t, &before)) only_captures = true;
          if (entry->category == EVADE) {
            *deep_cut = 1;
            return best;
          }
          continue;
        }
      }
      if (exchange_mode && is_board_move(&before)) mark_line_squares(k, before.from_x, before.from_y);

      if (P >= H + deep_leaf_depth[eval_stage]) {
        int threat = exchange_mode ? threat_value_by_squares(k) : threat_value_by_pieces(k);
        if (exchange_mode && threat < 0) {
          entry->score = best_score(M);
          *pv_length = P;
          pv[P - 1] = pack_te(t);
          unmake();
          return best_score(M);
        }
        threat = std::max(threat, 0);
        int v = m.e + threat * score_sign(O);
        bool update = true;
        if (!m.positional) {
          // The positional term is taken to stay within the margin, so it is left out when it
          // could not bring v back to beta, and likewise below when it could not lift v to best.
          if (better_for(M, v - fut * s, beta)) {
            entry->score = v;
            *pv_length = P;
            pv[P - 1] = pack_te(t);
            unmake();
            return v;
          }
          if (better_for(M, best, v + fut * s))
            update = false;
          else
            v += evaluate_position(k);
        }
        entry->score = v;
        if (update && better_for(M, v, best)) {
          best = v;
          *pv_length = P;
          pv[P - 1] = pack_te(t);
          if (at_least_for(M, v, beta)) {
            unmake();
            return v;
          }
          if (better_for(M, v, walpha)) walpha = v;
        }
        if (m_in_check && threat <= 0) only_captures = true;
        unmake();
        continue;
      }

      int n = 0;
      if (exchange_mode)
        gen_marked_square_te(k, &n, P - H, moves, DEEP_ARRAY);
      else
        gen_advance_te(k, &n, P - H, moves, DEEP_ARRAY);
      if (n == 0) {
        if (exchange_mode) {
          entry->score = best_score(M);
          *pv_length = P;
          pv[P - 1] = pack_te(t);
          unmake();
          return best_score(M);
        }
        if (m_in_check) only_captures = true;
        // The positional term is added just where it could decide between best and beta, and
        // before unmake, because it needs the position after the move.
        int v = m.e;
        if (!m.positional && better_for(M, m.e + fut * s, best) && !at_least_for(M, m.e - fut * s, beta))
          v += evaluate_position(k);
        unmake();
        entry->score = v;
        if (better_for(M, v, best)) {
          best = v;
          *pv_length = P;
          pv[P - 1] = pack_te(t);
          if (at_least_for(M, v, beta) || early_return_list(entry->category, t)) return v;
        } else if (better_for(M, v, walpha)) {
          walpha = v;
        }
        continue;
      }
      replies = te_list_from_array(entries, moves, n, TAKE);
      if (n > 1) {
        score_te_list_see(k, replies);
        replies = sort_te_list_desc(replies);
      }
      // Outside check and exchanges O need not play one of the generated replies, so the fold
      // below may settle on the static value instead.
      stand_pat = !exchange_mode;
    }

    // The replies of O, then M's fold.
    threat_pair child_threats;
    child_threats.side[O] = threats.side[O];
    if (o_in_check) child_threats.side[M] = threats.side[M];
    int child_length = 0, child_cut = 0;
    cur_ply = P + 1;
    const int r = search_deep(&child, replies, child_depth_sum, ext_sum, beta, walpha, &child_length, child_pv, -1, -1,
                              child_threats, &child_cut);
    cur_ply = P;
    if (r == SCORE_ABORT) {
      entry->score = SCORE_ABORT;
      unmake();
      return SCORE_ABORT;
    }

    int v = r;
    // O takes whichever is worse for M. With a margin of 150 and m.e at 500 for a maximising M, a
    // reply value of 300 stands without the positional term, 700 yields 500, and 450 needs the
    // term to decide.
    if (stand_pat) {
      auto worse = [&](int a, int b) { return better_for(M, a, b) ? b : a; };
      if (m.positional) {
        v = worse(r, m.e);
      } else if (better_for(M, m.e - fut * s, r)) {
        v = r;
      } else if (better_for(M, r - fut * s, m.e)) {
        v = m.e;
      } else {
        add_positional(&m, k);
        v = worse(r, m.e);
      }
    }
    entry->score = v;
    if (better_for(M, v, best)) {
      *pv_length = P;
      pv[P - 1] = pack_te(t);
      // When O stood pat, the child's line is not what gave the value, so the line ends with this
      // move.
      const bool from_child = !stand_pat || better_for(M, m.e, v);
      if (from_child && v != best_score(M) && child_length > P) {
        std::copy(child_pv + P, child_pv + std::min(child_length, PV_LENGTH), pv + P);
        *pv_length = std::min(child_length, PV_LENGTH);
      }
      best = v;
      if (at_least_for(M, v, beta)) {
        unmake();
        return v;
      }
      if (early_return_list(entry->category, t)) {
        bool leave;
        if (m.positional) {
          // The reply holds if it loses less than early against the static value: with early 100
          // and m.e at 500, 420 is enough for a maximising M and 400 is not.
          leave = better_for(M, v + early * s, m.e);
        } else if (better_for(M, v + (early - fut) * s, m.e)) {
          leave = true;
        } else {
          if (!o_in_check) add_positional(&m, k);
          leave = better_for(M, v + early * s, m.e);
        }
        if (leave) {
          unmake();
          return v;
        }
      }
      if (better_for(M, v, walpha)) walpha = v;
    } else if (is_pass(*t) && child_length > P && P < PV_LENGTH) {
      *pv_length = P + 1;
      // A pass that does not raise best still leaves its line with O's answer, which shows what
      // the pass allows.
      pv[P - 1] = PACKED_PASS;
      pv[P] = child_pv[P];
    }
    unmake();
  }
  return best;
}
