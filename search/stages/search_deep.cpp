// The deep search below the staged search's horizon, and the think's clock check.
#include "search/stages/search_deep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/check_te.h"
#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_material.h"
#include "engine/eval/eval_position.h"
#include "engine/eval/eval_progress.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/reaches_marked_square.h"
#include "search/gen/gen_deep.h"
#include "search/stages/search_path.h"
#include "search/stages/search_repetition.h"
#include "search/stages/search_staged_moves.h"
#include "search/search_tt.h"
#include "search/tactics/tactics.h"
#include "search/think_clock.h"
#include "search/think_state.h"

namespace {

constexpr int DEEP_ARRAY = 128;
constexpr int FIRST_ITERATION_GRACE_CS = 800;

// The stop is honoured in the first iteration only after this grace, so that
// a think always has a move; later at once. The one-time extension gives a
// think whose best score is falling clearly behind the previous iteration's
// a little more time instead.
bool extension_applies() {
  if (think_state.extension_allowed <= 0 || think_state.time_extended) return false;
  if (think_state.root_best_score == SCORE_ABORT || think_state.prev_iter_score == SCORE_ABORT) return false;
  if (better_for(think_state.root_side, think_state.root_best_score, think_state.prev_iter_score)) return false;
  return std::abs(think_state.root_best_score - think_state.prev_iter_score) > 200;
}

// One node of the deep search: its side, ply and margins, and what its move
// loop keeps from move to move (best value, working alpha, the captures-only
// rule, the line), with the node's own move and line buffers.
struct deep_node {
  search_ctx* ctx;
  kyokumen* k;
  int M, O, P, s;
  int fut, early, H;
  bool m_in_check;
  const te* before;
  int beta;
  int depth_sum, ext_sum;
  int* pv_length;
  packed_te* pv;
  threat_pair threats;
  int* deep_cut;
  int best, walpha;
  bool only_captures = false;
  int result = 0;  // the node's value once a step leaves the node
  te moves[DEEP_ARRAY];
  te_list_entry entries[DEEP_ARRAY];
  packed_te child_pv[PV_LENGTH];
};

// The move in play: its value so far, whether the positional term is in it,
// the exchange state it was made in, its child position and the replies.
struct deep_move {
  te_list_entry* entry;
  te* t;
  int e = 0;
  bool positional = false;
  bool known = false;  // e was computed before the move was made
  bool exchange = false;
  std::uint32_t my_target = 0;
  bool o_in_check = false;
  search_ctx child{};
  te_list_entry* replies = nullptr;
  int child_depth_sum = 0;
  bool stand_pat = false;
};

// What a step tells the move loop.
enum class step {
  go_on,      // the next step of this move
  next_move,  // this move is done (and taken back)
  leave,      // the node returns node.result (the move taken back)
};

void add_positional(deep_move* m, const kyokumen* k) {
  if (m->positional) return;
  m->e += evaluate_position(k);
  m->positional = true;
}

// The list kinds that may return as soon as one reply holds.
bool early_return_list(int category, const te* t) {
  return category == EVADE || category == SDEFENSE || (category == DEFENSE && is_board_move(t));
}

void unmake(deep_node& n, const deep_move& m) {
  undo_te(n.k, m.t, 1);
  exchange_target = m.my_target;
}

step leave_with(deep_node& n, int value) {
  n.result = value;
  return step::leave;
}

// The move ends the line with a win: it becomes the node's line.
step leave_winning(deep_node& n, const deep_move& m) {
  m.entry->score = best_score(n.M);
  *n.pv_length = n.P;
  n.pv[n.P - 1] = pack_te(m.t);
  unmake(n, m);
  return leave_with(n, best_score(n.M));
}

// A quiet move that cannot reach the working alpha: its value counts when the
// node has nothing better, a king in check then looks at captures only, and an
// evasion list gives up at once.
step give_up_quiet_move(deep_node& n, const deep_move& m) {
  if (n.best == worst_score(n.M)) n.best = m.e;
  if (n.m_in_check && same_destination(m.t, n.before)) n.only_captures = true;
  if (m.entry->category == EVADE) {
    *n.deep_cut = 1;
    return leave_with(n, n.best);
  }
  return step::next_move;
}

// Selection before the move is made: checks always, exchange replies, and
// quiet moves that can still reach alpha.
step select_before_making(deep_node& n, deep_move& m) {
  const koma_record& their_king = n.k->koma[n.O];
  const bool gives_check = !is_pass(*m.t) && on_board(their_king.x, their_king.y) &&
                           is_oute_te(n.k, m.t, their_king.x, their_king.y);
  if (!gives_check) {
    if (think_state.path_te[n.P - 1].exchange) exchange_target = exchange_key(n.before, m.t);
    if (exchange_target == 0) {
      m.e = eval_te_before(n.k, m.t, n.ctx->eval);
      m.known = true;
      if (better_for(n.M, n.walpha, m.e + n.fut * n.s)) return give_up_quiet_move(n, m);
    }
  }
  m.my_target = exchange_target;
  return step::go_on;
}

// A repetition the move makes on the search path decides it at once.
step judge_repetition(deep_node& n, deep_move& m) {
  const path_repetition rep = path_repetition_verdict(&m.child.key, n.P, m.o_in_check, n.m_in_check);
  if (rep == path_repetition::loss) {
    m.entry->score = worst_score(n.M);
    unmake(n, m);
    return step::next_move;
  }
  if (rep == path_repetition::win) return leave_winning(n, m);
  if (rep != path_repetition::draw) return step::go_on;
  const int v = draw_score() * score_sign(think_state.root_side);
  m.entry->score = v;
  unmake(n, m);
  if (better_for(n.M, v, n.best)) {
    *n.pv_length = n.P;
    n.pv[n.P - 1] = pack_te(m.t);
    n.best = v;
    if (at_least_for(n.M, v, n.beta)) return leave_with(n, v);
  } else if (better_for(n.M, v, n.walpha)) {
    n.walpha = v;
  }
  return step::next_move;
}

// Makes the move; a move that leaves the own king attacked, a repetition and
// a stored mate threat that still mates settle it.
step make_and_judge(deep_node& n, deep_move& m) {
  do_te(n.k, m.t, 1);
  m.child = search_ctx{n.k, 0, {}};
  update_key_after_te(n.k, &n.ctx->key, m.t, &m.child.key);
  if (king_attacked(n.k, n.M)) {
    m.entry->score = worst_score(n.M);
    unmake(n, m);
    return step::next_move;
  }
  m.o_in_check = king_attacked(n.k, n.O);

  const step repetition = judge_repetition(n, m);
  if (repetition != step::go_on) return repetition;

  set_path_slot(n.P, m.t, n.m_in_check, m.exchange);

  te mate{};
  if (!m.o_in_check && !n.threats.side[n.M].empty() && threat_still_mates(n.threats.side[n.M], n.P, &mate)) {
    m.entry->score = worst_score(n.M);
    tt_store(&m.child.key, n.P, m.t->from_x, TT_MATE, 0, pack_te(&mate), OFFENSE);
    if (is_pass(*m.t)) {
      *n.pv_length = n.P + 1;
      n.pv[n.P] = pack_te(&mate);
    }
    unmake(n, m);
    return step::next_move;
  }

  if (!m.known) m.e = eval_te_after(m.t, n.k, n.ctx->eval);
  m.child.eval = m.e;
  return step::go_on;
}

// The replies as a list ordered by static exchange.
te_list_entry* ordered_replies(deep_node& n, int count, int category) {
  te_list_entry* replies = te_list_from_array(n.entries, n.moves, count, category);
  if (count > 1) {
    score_te_list_see(n.k, replies);
    replies = sort_te_list_desc(replies);
  }
  return replies;
}

// The opponent is in check: every evasion is a reply; none is a mate, unless
// the move was a pawn drop.
step replies_to_check(deep_node& n, deep_move& m) {
  int count = 0;
  gen_oute_nige_search(n.k, &count, n.moves, DEEP_ARRAY);
  if (count == 0) {
    if (!is_pawn_drop(m.t)) return leave_winning(n, m);
    m.entry->score = worst_score(n.M);
    unmake(n, m);
    return step::next_move;
  }
  m.replies = ordered_replies(n, count, TAKEBACK);
  m.child_depth_sum = n.depth_sum + 1;
  return step::go_on;
}

// The line ends at the horizon: the move's value with the threat the
// opponent then makes.
step leaf_at_horizon(deep_node& n, deep_move& m, bool exchange_mode) {
  int threat = exchange_mode ? threat_value_by_squares(n.k) : threat_value_by_pieces(n.k);
  if (exchange_mode && threat < 0) return leave_winning(n, m);
  threat = std::max(threat, 0);
  int v = m.e + threat * score_sign(n.O);
  bool update = true;
  if (!m.positional) {
    if (better_for(n.M, v - n.fut * n.s, n.beta)) {
      m.entry->score = v;
      *n.pv_length = n.P;
      n.pv[n.P - 1] = pack_te(m.t);
      unmake(n, m);
      return leave_with(n, v);
    }
    if (better_for(n.M, n.best, v + n.fut * n.s))
      update = false;
    else
      v += evaluate_position(n.k);
  }
  m.entry->score = v;
  if (update && better_for(n.M, v, n.best)) {
    n.best = v;
    *n.pv_length = n.P;
    n.pv[n.P - 1] = pack_te(m.t);
    if (at_least_for(n.M, v, n.beta)) {
      unmake(n, m);
      return leave_with(n, v);
    }
    if (better_for(n.M, v, n.walpha)) n.walpha = v;
  }
  if (n.m_in_check && threat <= 0) n.only_captures = true;
  unmake(n, m);
  return step::next_move;
}

// The opponent has no advancing reply: the move stands on its own value.
step no_quiet_reply(deep_node& n, deep_move& m, bool exchange_mode) {
  if (exchange_mode) return leave_winning(n, m);
  if (n.m_in_check) n.only_captures = true;
  int v = m.e;
  if (!m.positional && better_for(n.M, m.e + n.fut * n.s, n.best) && !at_least_for(n.M, m.e - n.fut * n.s, n.beta))
    v += evaluate_position(n.k);
  unmake(n, m);
  m.entry->score = v;
  if (better_for(n.M, v, n.best)) {
    n.best = v;
    *n.pv_length = n.P;
    n.pv[n.P - 1] = pack_te(m.t);
    if (at_least_for(n.M, v, n.beta) || early_return_list(m.entry->category, m.t)) return leave_with(n, v);
  } else if (better_for(n.M, v, n.walpha)) {
    n.walpha = v;
  }
  return step::next_move;
}

// The opponent is not in check: a mate in one for it ends the move; a quiet
// move that cannot reach alpha with its positional term is given up; at the
// horizon the line ends; otherwise the opponent answers with advancing moves
// (in exchange mode, with moves onto the marked squares) and may stand pat.
step replies_to_quiet(deep_node& n, deep_move& m) {
  if (ichite_tsumi(n.k)) {
    unmake(n, m);
    return step::next_move;
  }
  const bool exchange_mode = m.my_target != 0;
  if (!exchange_mode && !better_for(n.M, m.e - n.fut * n.s, n.walpha)) {
    add_positional(&m, n.k);
    if (!better_for(n.M, m.e, n.walpha)) {
      unmake(n, m);
      return give_up_quiet_move(n, m);
    }
  }
  if (exchange_mode && is_board_move(n.before)) mark_line_squares(n.k, n.before->from_x, n.before->from_y);

  if (n.P >= n.H + deep_leaf_depth[eval_stage]) return leaf_at_horizon(n, m, exchange_mode);

  int count = 0;
  if (exchange_mode)
    gen_marked_square_te(n.k, &count, n.P - n.H, n.moves, DEEP_ARRAY);
  else
    gen_advance_te(n.k, &count, n.P - n.H, n.moves, DEEP_ARRAY);
  if (count == 0) return no_quiet_reply(n, m, exchange_mode);
  m.replies = ordered_replies(n, count, TAKE);
  m.child_depth_sum = n.depth_sum;
  m.stand_pat = !exchange_mode;
  return step::go_on;
}

// The value of the move from the opponent's replies, folded with standing pat.
int folded_value(deep_node& n, deep_move& m, int r) {
  if (!m.stand_pat) return r;
  auto worse = [&](int a, int b) { return better_for(n.M, a, b) ? b : a; };
  if (m.positional) return worse(r, m.e);
  if (better_for(n.M, m.e - n.fut * n.s, r)) return r;
  if (better_for(n.M, r - n.fut * n.s, m.e)) return m.e;
  add_positional(&m, n.k);
  return worse(r, m.e);
}

// After a new best value: an escape or defence list may leave as soon as one
// reply holds well enough against the move's own value.
bool leave_early(deep_node& n, deep_move& m, int v) {
  if (!early_return_list(m.entry->category, m.t)) return false;
  if (m.positional) return better_for(n.M, v + n.early * n.s, m.e);
  if (better_for(n.M, v + (n.early - n.fut) * n.s, m.e)) return true;
  if (!m.o_in_check) add_positional(&m, n.k);
  return better_for(n.M, v + n.early * n.s, m.e);
}

// Searches the opponent's replies one ply deeper and takes the result into
// the node's best value, line and working alpha.
step search_replies(deep_node& n, deep_move& m) {
  threat_pair child_threats;
  child_threats.side[n.O] = n.threats.side[n.O];
  if (m.o_in_check) child_threats.side[n.M] = n.threats.side[n.M];
  int child_length = 0, child_cut = 0;
  think_state.cur_ply = n.P + 1;
  const int r = search_deep(&m.child, m.replies, m.child_depth_sum, n.ext_sum, n.beta, n.walpha, &child_length,
                            n.child_pv, child_threats, &child_cut);
  think_state.cur_ply = n.P;
  if (r == SCORE_ABORT) {
    m.entry->score = SCORE_ABORT;
    unmake(n, m);
    return leave_with(n, SCORE_ABORT);
  }

  const int v = folded_value(n, m, r);
  m.entry->score = v;
  if (better_for(n.M, v, n.best)) {
    *n.pv_length = n.P;
    n.pv[n.P - 1] = pack_te(m.t);
    const bool from_child = !m.stand_pat || better_for(n.M, m.e, v);
    if (from_child && v != best_score(n.M) && child_length > n.P) {
      std::copy(n.child_pv + n.P, n.child_pv + std::min(child_length, PV_LENGTH), n.pv + n.P);
      *n.pv_length = std::min(child_length, PV_LENGTH);
    }
    n.best = v;
    if (at_least_for(n.M, v, n.beta) || leave_early(n, m, v)) {
      unmake(n, m);
      return leave_with(n, v);
    }
    if (better_for(n.M, v, n.walpha)) n.walpha = v;
  } else if (is_pass(*m.t) && child_length > n.P && n.P < PV_LENGTH) {
    *n.pv_length = n.P + 1;
    n.pv[n.P - 1] = PACKED_PASS;
    n.pv[n.P] = n.child_pv[n.P];
  }
  unmake(n, m);
  return step::next_move;
}

// One move of the node's list, step by step.
step search_move(deep_node& n, te_list_entry* entry) {
  exchange_target = 0;
  deep_move m{entry, entry->te};
  m.exchange = exchange_flag_of(n.k, m.t);
  step next = select_before_making(n, m);
  if (next == step::go_on) next = make_and_judge(n, m);
  if (next == step::go_on) next = m.o_in_check ? replies_to_check(n, m) : replies_to_quiet(n, m);
  if (next == step::go_on) next = search_replies(n, m);
  return next;
}

}  // namespace

void deep_clock_check() {
  const std::uint32_t elapsed = (think_clock_ms() - think_state.think_start_ms) / 10;
  const std::int32_t limit = think_state.think_limit.load(std::memory_order_relaxed);
  if (static_cast<long long>(elapsed) < limit) return;
  if (!think_state.iteration_done && elapsed <= FIRST_ITERATION_GRACE_CS) return;
  if (extension_applies()) {
    think_state.think_limit.fetch_add(think_state.extension_cs, std::memory_order_relaxed);
    think_state.time_extended = 1;
    engine_log("・考慮時間を使いますよ!!");
    return;
  }
  think_state.time_up = 1;
}

int search_deep(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta,
                int* pv_length, packed_te* pv, threat_pair threats, int* deep_cut) {
  if ((think_state.node_count & 15) == 0) deep_clock_check();
  ++think_state.node_count;
  if (think_state.time_up) return SCORE_ABORT;

  // A line as long as the line buffers (a long run of checks) ends here on
  // the static value rather than writing past them.
  if (think_state.cur_ply >= MAX_SEARCH_PLY) return ctx->eval;

  deep_node n;
  n.ctx = ctx;
  n.k = ctx->position;
  n.M = n.k->teban;
  n.O = n.M ^ 1;
  n.P = think_state.cur_ply;
  n.s = score_sign(n.M);
  n.fut = futility_margin[eval_stage];
  n.early = early_return_margin[eval_stage];
  n.H = think_state.iter_depth + (depth_sum > 0 ? std::max(depth_sum, ext_sum) : depth_sum + ext_sum);
  n.m_in_check = king_attacked(n.k, n.M);
  n.before = &think_state.path_te[n.P - 1].move;
  n.beta = beta;
  n.depth_sum = depth_sum;
  n.ext_sum = ext_sum;
  n.pv_length = pv_length;
  n.pv = pv;
  n.threats = threats;
  n.deep_cut = deep_cut;
  n.best = worst_score(n.M);
  n.walpha = alpha;

  for (te_list_entry* entry = list; entry; entry = entry->next) {
    const te* t = entry->te;
    if (n.only_captures && !(captures(t) && !same_destination(t, n.before))) continue;
    if (search_move(n, entry) == step::leave) return n.result;
  }
  return n.best;
}
