// The think: set-up, the root list, iterative deepening with aspiration
// windows over the staged search, the time rules and the report.
#include "search/think.h"

#include <algorithm>
#include <cstdlib>

#include "engine/do_te.h"
#include "engine/engine_hook.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_material.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_setup.h"
#include "engine/gen_all_te.h"
#include "engine/gen_oute_nige.h"
#include "engine/kiki_change.h"
#include "engine/kyokumen.h"
#include "engine/log_text.h"
#include "engine/path_table.h"
#include "engine/reaches_marked_square.h"
#include "engine/search_stats.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_adjust.h"
#include "engine/senkei/senkei_choose.h"
#include "engine/senkei/senkei_data.h"
#include "engine/te.h"
#include "search/stages/path_keys.h"
#include "search/tactics/pattern_seeds.h"
#include "search/pruning.h"
#include "search/stages/search_path.h"
#include "search/stages/search_staged.h"
#include "search/stages/search_staged_moves.h"
#include "search/search_tt.h"
#include "search/think_clock.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"

namespace {

// The think's root: its moves, their list and the root context.
struct think_root {
  te moves[TE_LIST_CAPACITY];
  te_list_entry entries[ROOT_LIST_CAPACITY];
  search_ctx ctx;
};
// The move chain links into root.moves and the root list into root.entries, so this storage must
// outlive root_moves. Each call reuses it, so one think must finish before the next begins.
think_root root;
kyokumen pass_threat_position;  // the root, for the threat record of a pass mate
te fallback_move;
bool has_fallback = false;

// The think's early answers: a single move, or no move at all.
int single_move(const te* t, int* pv_length, packed_te* pv) {
  pv[0] = pack_te(t);
  *pv_length = 1;
  return SCORE_ABORT;
}
int no_move(int side, int* pv_length) {
  *pv_length = 0;
  return worst_score(side);
}

int chain_length(const te* chain) {
  int n = 0;
  for (; chain; chain = chain->next) ++n;
  return n;
}

// Sorts the root list by score for the side to move (stable) and clears the searched flags.
te_list_entry* resort_root(te_list_entry* head, int m) {
  // Search scores are seen from SENTE's side, so GOTE's best move has the lowest score and its
  // list sorts ascending.
  head = m == SENTE ? sort_te_list_desc(head) : sort_te_list_asc(head);
  for (te_list_entry* e = head; e; e = e->next) e->searched = 0;
  return head;
}

void remember_root_list(const te_list_entry* head) {
  think_state.last_root_count = 0;
  for (const te_list_entry* e = head; e && think_state.last_root_count < ROOT_LIST_CAPACITY; e = e->next)
    think_state.last_root_list[think_state.last_root_count++] = *e;
  // The next iteration reads this score to recognise a second loss in a row, and think answers
  // with it when an abort leaves no finished entry.
  think_state.prev_iter_score = think_state.last_root_count ? think_state.last_root_list[0].score : SCORE_ABORT;
}

// Set-up steps 1 to 6; false when the strategy data cannot be read.
bool set_up_think(kyokumen* k, const te* prev_move, int* senkei, int senkei_mask, int rough_mask,
                  const think_time_rec* rec) {
  exchange_target = 0;
  think_state.think_start_ms = think_clock_ms();
  root.ctx.position = k;
  kyokumen_key(k, &root.ctx.key);
  clear_search_path();
  if (prev_move) set_path_slot(0, prev_move, false, false);

  const int m = k->teban;
  engine_log("*senkei_sofar=%d", *senkei);
  // The steps from here build on one another: the strategy gives the progress rate, the rate gives
  // the evaluation stage, the stage selects the data to load and adjust, and the root can be
  // evaluated only once the tables are built.
  Gsenkei[m] = choose_senkei(k, senkei_mask, *senkei, rough_mask);
  Gsenkei[m ^ 1] = 0;
  *senkei = Gsenkei[m];
  engine_log("Gsenkei[teban]=%d", Gsenkei[m]);
  eval_stage = eval_stage_of_srate(calc_srate(k, Gsenkei));
  if (load_senkei_data(eval_stage, Gsenkei) != 0) {
    engine_log("ERROR ERROR ERROR");
    return false;
  }
  adjust_senkei_pst(k, eval_stage, Gsenkei);
  setup_eval_tables(k, eval_stage, Gsenkei);
  root.ctx.eval = evaluate_static(k);
  clear_path_table();
  push_root_keys(&root.ctx);
  init_mark_pools();
  think_state.node_count = 0;
  think_state.time_up = 0;
  think_state.nebaru_flag = 0;
  think_state.pass_mate_flag = 0;
  think_state.extension_allowed = rec->extension_allowed;
  think_state.extension_cs = rec->extension;
  return true;
}

// Set-up steps 7 and 8: the root moves, or an early answer in *answer.
te* root_moves(kyokumen* k, const te* prev_move, int* count, int* pv_length, packed_te* pv, bool* answered,
               int* answer) {
  const int m = k->teban;
  *answered = true;
  te* chain = nullptr;
  if (king_attacked(k, m)) {
    chain = gen_oute_nige_search(k, count, root.moves, TE_LIST_CAPACITY);
    // The comma expression stores the answer and then returns a null chain, with *answered still
    // true, so that think returns *answer at once.
    if (*count == 0) return *answer = no_move(m, pv_length), nullptr;
    if (*count == 1) return *answer = single_move(chain, pv_length, pv), nullptr;
    chain = remove_mated_te(k, chain, count);
    // Here each evasion runs into a mate and has been unlinked, so the list is generated again and
    // the search chooses among them all.
    if (*count == 0) {
      engine_log("・ほんとは詰みだけど粘る");
      think_state.nebaru_flag = 1;
      chain = gen_oute_nige_search(k, count, root.moves, TE_LIST_CAPACITY);
    } else if (*count == 1) {
      return *answer = single_move(chain, pv_length, pv), nullptr;
    }
  } else {
    chain = gen_all_te(k, count, root.moves, TE_LIST_CAPACITY);
    if (*count == 0) return *answer = no_move(m, pv_length), nullptr;
    if (*count == 1) return *answer = single_move(chain, pv_length, pv), nullptr;
    think_state.pass_mate_flag = pass_mate_check(k) ? 1 : 0;
    if (think_state.pass_mate_flag) engine_log("・パスをしたら詰む!!");
    // This pruning needs the last two moves of the game and is skipped without both. Either
    // pruning can shorten the list, hence the second test for no move or one move.
    if (prev_move && prev_move->prev) chain = prune_back_and_forth(chain, count, prev_move, prev_move->prev);
    chain = prune_te_chain(k, chain, count, 0);
    *count = chain_length(chain);
    if (*count == 0) return *answer = no_move(m, pv_length), nullptr;
    if (*count == 1) return *answer = single_move(chain, pv_length, pv), nullptr;
  }
  *answered = false;
  return chain;
}

}  // namespace

think_window aspiration_window(int m, int depth, int previous, int p1, int p2, bool full) {
  const int s = score_sign(m);
  // Depth 2 has no earlier result to centre on, and the root scores are still exchange values, so
  // the window is fully open.
  if (depth == 2) return {worst_score(m), best_score(m)};
  // The side is already winning: for a sign of +1 and previous 3500, alpha is 2900, or the worst
  // score when full is set, and beta is the best score.
  if (better_for(m, previous, 3000 * s)) return {full ? worst_score(m) : previous - 600 * s, best_score(m)};
  // The gap between the two best moves places beta. For a sign of +1, p1 1000 and p2 -700 give a
  // gap of 1700, so beta is 150, halfway, and at depth 4 alpha is -700. With previous and p1 at
  // 120 and p2 at 60 the gap is 60, so beta is 220 and alpha -680. Below depth 4, or with full
  // set, alpha stays at the worst score.
  const int gap = std::abs(p1 - p2);
  const bool narrow = !full && depth >= 4;
  think_window w{};
  if (gap > 1500) {
    engine_log("・一つの評価値が極めて跳び抜けている");
    w.beta = (p1 + p2) / 2;
    w.alpha = narrow ? p2 : worst_score(m);
  } else {
    w.beta = gap > 200 ? previous : previous + 100 * s;
    w.alpha = narrow ? previous - 800 * s : worst_score(m);
  }
  if (better_for(m, worst_score(m), w.alpha)) w.alpha = worst_score(m);
  return w;
}

void set_think_limit(int cs) { think_state.think_limit.store(cs, std::memory_order_relaxed); }

bool iteration_time_up(int elapsed_cs) {
  const int limit = think_state.think_limit.load(std::memory_order_relaxed);
  // Limits under 5 seconds never end the think through this rule. With a limit of 1500 it stops
  // once more than 990 centiseconds have gone.
  if (limit < 500) return false;
  if (elapsed_cs > 0.66 * limit) {
    engine_log("残り時間あまりないのでここで打ち切る");
    return true;
  }
  return false;
}

int iteration_report(int depth) {
  const int elapsed = static_cast<int>((think_clock_ms() - think_state.think_start_ms) / 10);
  if (think_state.time_up)
    engine_log("== 深さ%d途中打ちきり %d/%d回衝突", depth, search_collision_count, tt_store_calls);
  else
    engine_log("== 深さ%d終了  %d/%d回衝突 ", depth, search_collision_count, tt_store_calls);
  return elapsed;
}

void push_root_keys(const search_ctx* r) {
  push_path_position(&r->key, 0, 1);
  te moves[TE_LIST_CAPACITY];
  int count = 0;
  // The generated list is used before any pruning. Each child key is derived from the root
  // position and key, so no move has to be made and undone.
  for (te* t = gen_all_te(r->position, &count, moves, TE_LIST_CAPACITY); t; t = t->next) {
    kyokumen_key_t after{};
    update_key_before_te(r->position, &r->key, t, &after);
    push_path_position(&after, 0, 0);
  }
  // Every ply mark starts just above these keys, so when think pops to mark 1 it removes what the
  // search pushed and keeps the root and its children.
  for (int p = 1; p <= SEARCH_PATH_MARK_PLIES; ++p) think_state.search_path_mark[p] = path_count;
}

bool pass_mate_check(kyokumen* k) {
  te pass{};
  pass.from_x = TE_PASS_X;
  pass.my_number = pass.his_Number = KOMA_ID_EMPTY;
  do_te(k, &pass, 1);
  const int limit = think_state.think_limit.load(std::memory_order_relaxed);
  // A twentieth of the limit becomes the mate search's budget: 2400 gives 120, limits above 3000
  // stay at 150, and a negative limit gives 0.
  ntsume_state.nMAX_TIME_PLY_TSUME = static_cast<std::uint32_t>(std::max(0, limit > 3000 ? 150 : limit / 20));
  te mate{};
  const bool mated = ntsume_root(k, &mate) == ntsume_result::mate;
  undo_te(k, &pass, 1);
  return mated;
}

te* remove_mated_te(kyokumen* k, te* evasions, int* count) {
  // Half the budget is shared among the evasions: 500 with 5 evasions leaves 50 for each. The
  // guard keeps an empty list from dividing by zero.
  if (*count > 0)
    ntsume_state.nMAX_TIME_PLY_TSUME =
        (ntsume_state.nMAX_TIME_PLY_TSUME.load() / 2) / static_cast<std::uint32_t>(*count);
  think_state.pass_mate_flag = 0;
  te* head = evasions;
  for (te* t = evasions; t;) {
    te* next = t->next;
    do_te(k, t, 0);
    te mate{};
    const bool mated = ntsume_root(k, &mate) == ntsume_result::mate;
    undo_te(k, t, 0);
    if (mated) {
      head = unlink_te(t, head);
      --*count;
    }
    t = next;
  }
  if (think_state.think_limit.load(std::memory_order_relaxed) <= 0) set_think_limit(20);
  return head;
}

int think(kyokumen* position, int max_depth, const te* prev_move, int* pv_length, packed_te* pv, int* senkei,
          int senkei_mask, int rough_senkei_mask, const think_time_rec* time_rec, bool* abort) {
  *abort = false;
  *pv_length = 0;
  if (!set_up_think(position, prev_move, senkei, senkei_mask, rough_senkei_mask, time_rec)) {
    *abort = true;
    return 0;
  }
  const int m = position->teban;
  const bool in_check = king_attacked(position, m);
  int count = 0, answer = 0;
  bool answered = false;
  // When no early answer comes back, at least two moves remain, and the first window call below
  // relies on that when it reads head->next->score.
  te* chain = root_moves(position, prev_move, &count, pv_length, pv, &answered, &answer);
  if (answered) return answer;

  te_list_entry* head = te_list_from_chain(root.entries, chain, OFFENSE);
  score_te_list_see(position, head);
  head = sort_te_list_desc(head);
  engine_log("・深さ２反復開始[");
  te_text(head->te);
  engine_log("]");

  think_state.time_extended = 0;
  think_state.iteration_done = 0;
  think_state.root_side = m;
  think_state.root_best_score = SCORE_ABORT;
  think_state.prev_iter_score = SCORE_ABORT;
  has_fallback = false;
  tt_clear();
  if (!in_check) seed_tactic_patterns(position, &root.ctx.key, 0);

  int v = 0, saved_length = 0;
  for (int d = 2; d <= max_depth; ++d) {
    think_state.iter_depth = d;
    clear_search_stats();
    *pv_length = 0;
    // Root pruning can leave a single move. It is answered at once, which also keeps head->next
    // from being null in the window call.
    if (d > 2 && !head->next) return single_move(head->te, pv_length, pv);
    const think_window w =
        aspiration_window(m, d, v, head->score, head->next->score, time_rec->full_window != 0);
    engine_log("<%d,%d>", w.alpha, w.beta);

    threat_pair threats;
    // The threat record tells the search that a pass loses to a mate. It points to a copy of the
    // root, which stays fixed while the search makes moves on the position itself.
    if (think_state.pass_mate_flag) {
      pass_threat_position = *position;
      threats.side[m].position = &pass_threat_position;
      threats.side[m].move.from_x = TE_PASS_X;
      threats.side[m].move.my_number = threats.side[m].move.his_Number = KOMA_ID_EMPTY;
      threats.side[m].ply = 0;
    }
    think_state.cur_ply = 1;
    v = search_staged(&root.ctx, head, 0, 0, w.alpha, w.beta, pv_length, pv, -1, -1, threats);
    think_state.iteration_done = 1;
    *pv_length = std::min(*pv_length, PV_LENGTH);
    if (think_state.time_extended && !think_state.time_up) max_depth = 9;

    // A first losing result is let through so that the next depth can confirm it. If the root
    // list's best score was already the worst after the iteration before, the think ends: in check
    // with the saved fallback move if there is one, otherwise with no move.
    if (v == worst_score(m)) {
      if (think_state.prev_iter_score == worst_score(m)) {
        if (in_check && has_fallback) return single_move(&fallback_move, pv_length, pv);
        return no_move(m, pv_length);
      }
    } else if (!better_for(m, v, w.alpha)) {
      // A score no better than alpha is only a bound. The window is not reopened here: the caller
      // gets SCORE_FAIL_LOW, and the path keys left behind are cleared by the next set-up. A score
      // that reaches beta is accepted as it is.
      engine_log("LOW失敗 => 再思考");
      return SCORE_FAIL_LOW;
    }
    if (*pv_length < 1) {
      if (d == 2) return no_move(m, pv_length);
      *pv_length = 1;
    }
    pop_path_positions(think_state.search_path_mark[1]);
    const int elapsed = iteration_report(d);
    engine_hook();  // empty; kept as the one place a build can watch each finished iteration

    // An abort during the search leaves some moves without a finished score. These are dropped,
    // and when none is left the score and pv length of the previous iteration stand.
    if (think_state.time_up) {
      head = drop_aborted_entries(head);
      if (!head) {
        *pv_length = saved_length;
        v = think_state.prev_iter_score;
        break;
      }
    } else {
      think_state.time_up = iteration_time_up(elapsed) ? 1 : 0;
    }
    head = resort_root(head, m);
    if (think_state.time_up) break;
    reorder_root_lance_te(position, head->next);
    if (v != worst_score(m)) {
      fallback_move = *head->te;
      has_fallback = true;
    }
    saved_length = *pv_length;
    if (prune_root_list(position, head, d) == 1) break;
    remember_root_list(head);
    if (d + 1 > max_depth) break;
  }
  return v;
}

namespace {

// The speed test's middle-game position, first player to move: pieces as
// (side, kind, file, rank), hands by kind.
struct placed_piece {
  int side;
  koma_code kind;
  int x;
  int y;
};
constexpr placed_piece benchmark_pieces[] = {
    {SENTE, OU, 8, 8}, {SENTE, HI, 4, 8}, {SENTE, KA, 7, 8}, {SENTE, KI, 6, 9}, {SENTE, GI, 7, 9},
    {SENTE, GI, 3, 9}, {SENTE, KE, 8, 9}, {SENTE, KE, 2, 9}, {SENTE, KY, 9, 9}, {SENTE, KY, 1, 9},
    {SENTE, FU, 9, 6}, {SENTE, FU, 4, 6}, {SENTE, FU, 8, 7}, {SENTE, FU, 7, 7}, {SENTE, FU, 6, 7},
    {SENTE, FU, 3, 7}, {SENTE, FU, 2, 7}, {SENTE, FU, 1, 7},
    {GOTE, OU, 8, 1},  {GOTE, HI, 2, 2},  {GOTE, KA, 8, 3},  {GOTE, KI, 6, 2},  {GOTE, KI, 5, 2},
    {GOTE, GI, 7, 1},  {GOTE, GI, 5, 3},  {GOTE, KE, 7, 3},  {GOTE, KE, 5, 6},  {GOTE, KY, 9, 1},
    {GOTE, KY, 1, 1},  {GOTE, FU, 9, 3},  {GOTE, FU, 6, 3},  {GOTE, FU, 3, 3},  {GOTE, FU, 2, 3},
    {GOTE, FU, 1, 3},  {GOTE, FU, 5, 4},
};
// The hands are indexed by kind and complete the set on the board: 8 + 6 pawns placed and 3 + 1 in
// hand make 18.
constexpr int benchmark_hand[2][8] = {{0, 0, 0, 1, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0, 1}};

void set_up_benchmark_position(kyokumen* k) {
  kyokumen_init(k);
  kyokumen_clear_pieces(k);
  int next_id[9];
  for (int kind = 0; kind < 9; ++kind) next_id[kind] = first_koma_id[kind];
  for (const placed_piece& p : benchmark_pieces) {
    // A king's id is its side. Other pieces take the ids of their kind in table order, so SENTE's
    // HI gets first_koma_id[HI] and GOTE's the next one.
    const int id = p.kind == OU ? p.side : next_id[p.kind]++;
    k->koma[id] = {static_cast<std::int8_t>(p.x), static_cast<std::int8_t>(p.y),
                   static_cast<koma_code>(p.kind | side_mask(p.side))};
    k->ban[p.x][p.y] = id;
  }
  for (int side = 0; side < 2; ++side)
    for (int kind = HI; kind <= FU; ++kind) k->mochigoma[side][kind] = static_cast<std::uint8_t>(benchmark_hand[side][kind]);
  k->teban = SENTE;
  kyokumen_finish_setup(k);
}

}  // namespace

int think_benchmark() {
  static kyokumen position;
  set_up_benchmark_position(&position);
  set_think_limit(1500);
  const think_time_rec rec{1500, 0, 60, 1};
  const std::uint32_t start = think_clock_ms();
  int pv_length = 0, senkei = 7;
  bool abort = false;
  packed_te pv[PV_LENGTH];
  think(&position, 8, nullptr, &pv_length, pv, &senkei, 0x40, 0, &rec, &abort);
  // Unsigned subtraction stays right across a wrap of the clock: from 4294967290 to 4 is 10 ms, or
  // 1 centisecond.
  return static_cast<int>((think_clock_ms() - start) / 10);
}
