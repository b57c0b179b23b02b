// The staged alpha-beta search over the plies before the horizon.
#include "search/stages/search_staged.h"

#include <algorithm>
#include <cstdlib>

#include "engine/check_te.h"
#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_material.h"
#include "engine/eval/eval_position.h"
#include "engine/eval/eval_progress.h"
#include "engine/history_table.h"
#include "engine/path_table.h"
#include "engine/reaches_marked_square.h"
#include "engine/search_stats.h"
#include "engine/see_exchange.h"
#include "search/stages/path_keys.h"
#include "search/tactics/pattern_seeds.h"
#include "search/stages/search_deep.h"
#include "search/stages/search_path.h"
#include "search/stages/search_repetition.h"
#include "search/stages/search_staged_moves.h"
#include "search/stages/search_staged_stages.h"
#include "search/search_tt.h"
#include "search/tactics/tactics.h"
#include "search/gen/te_category.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"

namespace {

// A node keeps at most this many distinct quiet replies; add_killer drops further ones once the
// list is full.
constexpr int KILLER_CAPACITY = 80;
constexpr int SEARCHED_CAPACITY = 256;
// Matches the copy in run_stages, which takes at most the three words after the pass.
constexpr int THREAT_LINE_CAPACITY = 3;

// True when side s may promote a piece moving from rank fy to rank ty.
bool in_zone(int side, int y) { return side == SENTE ? y <= 3 : y >= 7; }
// Promotion is open when either end of the move lies in the zone, so a piece leaving it qualifies
// too. Promoted pieces, golds and kings are ruled out first.
bool may_promote(koma_code code, int side, int fy, int ty) {
  if (code & NARI) return false;
  const int kind = code & KIND_MASK;
  if (kind == KI || kind == OU) return false;
  return in_zone(side, fy) || in_zone(side, ty);
}

// The capture of the piece on (tx, ty) by the piece id of the side to move.
te capture_by(const kyokumen* k, int id, int tx, int ty) {
  const koma_record& r = k->koma[id];
  return board_te(k, id, tx, ty, may_promote(r.code, k->teban, r.y, ty) ? 1 : 0);
}

te pass_te() {
  te t{};
  t.from_x = TE_PASS_X;
  t.my_number = KOMA_ID_EMPTY;
  t.his_Number = KOMA_ID_EMPTY;
  return t;
}

// The move a threat code names in the position (O to move), promoting as a
// natural reply would; a pass for the pass code.
te decode_threat(const kyokumen* k, std::int16_t value) {
  // Squares are packed as file * 10 + rank, the origin above the destination's low byte. Code
  // 19788 is 77 * 256 + 76, so it names the move from file 7 rank 7 to file 7 rank 6. The top bit
  // is masked off first.
  const int code = value & 0x7FFF;
  if (code == 0x7FFF) return pass_te();
  const int to = code & 0xff, from = (code >> 8) & 0x7f;
  const int fx = from / 10, fy = from % 10, tx = to / 10, ty = to % 10;
  // A code that does not name two board squares becomes a pass, so id_at is not asked about a
  // square off the board.
  if (!on_board(fx, fy) || !on_board(tx, ty)) return pass_te();
  return capture_by(k, id_at(k, fx, fy), tx, ty);
}

// The mate-search budget, installed for ntsume; 0 when there is no time for it.
int install_mate_budget(int factor) {
  // ntsume_state keeps its earlier limit when the budget is not positive, so callers must test the
  // returned value before they start a mate search.
  const int budget = factor * threat_mate_budget();
  if (budget > 0) ntsume_state.nMAX_TIME_PLY_TSUME = static_cast<std::uint32_t>(budget);
  return budget;
}

// ntsume for the side to move with the budget; 1 with the mating move.
bool side_to_move_mates(const kyokumen* k, int factor, te* mate) {
  // False also covers the case where no search ran for lack of budget, so it means "no mate
  // proven", not "no mate exists".
  if (install_mate_budget(factor) <= 0) return false;
  return ntsume_root(k, mate) == ntsume_result::mate;
}

bool is_full_score(int v) { return v == SCORE_BEST_SENTE || v == -SCORE_BEST_SENTE; }

// One call of the staged search: the list walk and everything it keeps.
class staged_node {
 public:
  // The mover and ply are read from the position and think_state.cur_ply, so the caller must set
  // both before constructing the node. best_ starts at M's worst score, which is what run()
  // returns when every move of the list is rejected.
  staged_node(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta, int* pv_length,
              packed_te* pv, int earlier_class, int latest_class, const threat_pair& threats)
      : ctx_(ctx), k_(ctx->position), start_(list), head_(list), depth_sum_(depth_sum), ext_sum_(ext_sum),
        walpha_(alpha), wbeta_(beta), pv_length_(pv_length), pv_(pv), earlier_class_(earlier_class),
        latest_class_(latest_class), threats_(threats) {
    M_ = k_->teban;
    O_ = M_ ^ 1;
    P_ = think_state.cur_ply;
    s_ = score_sign(M_);
    m_in_check_ = king_attacked(k_, M_);
    best_ = worst_score(M_);
  }

  // Walks the entries from head_ to end_, skipping those already marked searched. A restart
  // outcome sends the walk back to head_, which root_cutoff may have moved.
  int run();

 private:
  // What the walk does after a move: go on, return result_, start again from head_, or unwind
  // because time ran out.
  enum class outcome { next, ret, restart, abort };

  outcome search_move(te_list_entry* entry);
  outcome settle_by_history(te_list_entry* entry, te* t);
  outcome settle_by_repetition(te_list_entry* entry, te* t, path_repetition rep);
  bool threat_tests(te_list_entry* entry, te* t, tt_entry** tt, bool o_in_check);
  void probe_natural_reply(te* t, tt_entry** tt, bool o_in_check);
  std::uint32_t reply_exchange_target(const te* t, bool o_in_check) const;
  int margin_class(int category, int* static_value, bool* positional) const;

  void add_killer(packed_te w);
  void add_searched(packed_te w);
  // Stores the node's value and, at the root, hands both the caller's list head and the current
  // head to entry_to_front, since a restart can make the two differ.
  int returning(int v) {
    result_ = v;
    if (P_ == 1) entry_to_front(start_, head_);
    return v;
  }
  int abort_root(te_list_entry* entry);

  // Per-move stage state.
  struct move_state {
    std::uint32_t target = 0;
    int static_value = 0;
    bool positional = false;
    // -1 means no margin applies; 0 and 1 are the classes margin_class gives to a position far
    // enough above beta.
    int cls = -1;
    int horizon = 0;
    int ext = 0;
    // The best reply value so far and the bound O must beat. Both are in the first player's view,
    // like all scores here, so nothing is negated between plies.
    int o_best = 0;
    int o_bound = 0;
    int best_category = 0;
    // Counted from the root, not from this move: a value above P means that best_line[0] holds a
    // reply. It is 0 when the best value came from a stage without a search.
    int saved_length = 0;
    packed_te best_line[PV_LENGTH];
    // Set once a stage has yielded a value; if it stays false, no stage had a reply to try.
    bool listed = false;
    bool illegal_mate = false;
    bool o_mated = false;
    bool aborted = false;
  };
  bool run_stages(te_list_entry* entry, te* t, tt_entry* tt, bool o_in_check, const search_ctx& child,
                  move_state* ms);
  outcome root_cutoff(te_list_entry* entry, te* t, int v, const move_state& ms);
  void mark_siblings(te_list_entry* entry, const te* t, int v, const move_state& ms);

  search_ctx* ctx_;
  kyokumen* k_;
  te_list_entry* start_;
  te_list_entry* head_;
  te_list_entry* end_ = nullptr;
  te_list_entry* remembered_ = nullptr;
  int depth_sum_, ext_sum_, walpha_, wbeta_;
  int* pv_length_;
  packed_te* pv_;
  int earlier_class_, latest_class_;
  threat_pair threats_;
  int M_ = 0, O_ = 1, P_ = 1, s_ = 1;
  bool m_in_check_ = false;
  int best_ = 0;
  int result_ = 0;
  int fail_highs_ = 0, researches_ = 0;

  kyokumen_key_t key_{};
  // Killers are kept across all moves of this node, while searched_ is emptied for each move in
  // run_stages.
  packed_te killers_[KILLER_CAPACITY];
  int killer_count_ = 0;
  packed_te searched_[SEARCHED_CAPACITY];
  int searched_count_ = 0;
  packed_te threat_line_[THREAT_LINE_CAPACITY];
  int threat_line_length_ = 0;
  packed_te child_pv_[PV_LENGTH];
  // Every stage builds its list in these same two buffers, so anything needed from a list must be
  // copied out before the next stage is built.
  te moves_[STAGE_LIST_CAPACITY];
  te_list_entry entries_[STAGE_LIST_CAPACITY];
  // The threat record passed to the children points at this copy, so it must live as long as the
  // recursion below the move.
  kyokumen threat_copy_;
};

int staged_node::run() {
  te_list_entry* entry = head_;
  while (entry && entry != end_) {
    // Read before the search; on a restart it is replaced, because the splice has reordered the
    // list.
    te_list_entry* after = entry->next;
    if (!entry->searched) {
      switch (search_move(entry)) {
        case outcome::ret:
          return result_;
        case outcome::restart:
          after = head_;
          break;
        case outcome::abort:
          return abort_root(entry);
        case outcome::next:
          break;
      }
    }
    entry = after;
  }
  if (P_ == 1) entry_to_front(start_, head_);
  return best_;
}

int staged_node::abort_root(te_list_entry* entry) {
  // Below the root a partial result is discarded. At the root the moves finished so far still
  // count: the rest are marked as aborted and the best finished value is returned.
  if (P_ > 1) return SCORE_ABORT;
  for (te_list_entry* e = entry->next; e; e = e->next) e->score = SCORE_ABORT;
  entry_to_front(start_, head_);
  return best_;
}

staged_node::outcome staged_node::search_move(te_list_entry* entry) {
  te* t = entry->te;
  const int P = P_;
  // exchange_target is a global shared by all plies, so it is cleared here, set for the replies
  // below, and set again after each child returns.
  exchange_target = 0;
  // Must be computed before do_te, because it takes the side to move as the mover.
  const bool exchange = exchange_flag_of(k_, t);

  do_te(k_, t, 1);
  update_key_after_te(k_, &ctx_->key, t, &key_);
  // From here on each exit path has to take the move back exactly once.
  auto unmake = [&] { undo_te(k_, t, 1); };
  // The move leaves its own king attacked, so it is illegal; it gets the worst score and the walk
  // goes on.
  if (king_attacked(k_, M_)) {
    entry->score = worst_score(M_);
    unmake();
    return outcome::next;
  }
  tt_entry* tt = tt_find(&key_, P, t->from_x);
  // The mark says the opponent mates after this move, and the entry's best move is the mating one.
  // For a pass that move is still reported in the pv, so the caller's PASS stage can pick it up as
  // the threat line.
  if (tt && tt->value == TT_MATE) {
    entry->score = worst_score(M_);
    if (is_pass(*t)) {
      *pv_length_ = P + 1;
      pv_[P] = tt->best;
    }
    unmake();
    return outcome::next;
  }
  const bool o_in_check = king_attacked(k_, O_);
  if (P == 1 && find_history_position(&key_, O_)) {
    if (o_in_check) {
      // Repeating a game position with check is rated very bad but still above the worst score, so
      // it is preferred to moves that are illegal or get mated.
      entry->score = worst_score(M_) / 2;
      if (better_for(M_, entry->score, best_)) {
        best_ = entry->score;
        *pv_length_ = 1;
        pv_[0] = pack_te(t);
      }
      unmake();
      return outcome::next;
    }
    unmake();
    return settle_by_history(entry, t);
  }
  // Needs only the slots below P, so it can run before this move's own slot is written.
  const path_repetition rep = path_repetition_verdict(&key_, P, o_in_check, m_in_check_);
  if (rep != path_repetition::none) {
    unmake();
    return settle_by_repetition(entry, t, rep);
  }
  if (P == 3 && !find_path_position(&key_)) push_rook_file_keys(k_, &key_, 3);
  // Must come before threat_tests, which replays the line from the slots up to and including P,
  // and before the children, which read this slot as the previous move.
  set_path_slot(P, t, m_in_check_, exchange);

  // The costly mate tests run only for positions with no table entry or a merely seeded one.
  if (!tt || tt->category == SEEDED_CATEGORY) {
    if (threat_tests(entry, t, &tt, o_in_check)) {
      unmake();
      return outcome::next;
    }
  }
  // tt is tested again because threat_tests may have stored an entry and replaced the pointer.
  if (P <= 6 && eval_stage <= 1 && (!tt || tt->category == SEEDED_CATEGORY)) seed_tactic_patterns(k_, &key_, P);

  search_ctx child{k_, eval_te_after(t, k_, ctx_->eval), key_};
  move_state ms;
  ms.static_value = child.eval;
  ms.target = reply_exchange_target(t, o_in_check);
  exchange_target = ms.target;
  ms.cls = o_in_check ? -1 : margin_class(entry->category, &ms.static_value, &ms.positional);
  ms.ext = ext_sum_ + (tt ? tt->ext : 0);
  // With a positive depth_sum_ the larger of the two adjustments counts, otherwise their sum. With
  // iter_depth 6 and ext 2, a depth_sum_ of 1 gives 6 + 2 = 8, and one of -1 gives 6 + 1 = 7.
  ms.horizon = think_state.iter_depth + (depth_sum_ > 0 ? std::max(depth_sum_, ms.ext) : depth_sum_ + ms.ext);

  const bool finished = run_stages(entry, t, tt, o_in_check, child, &ms);
  unmake();
  exchange_target = 0;
  // Tested before the other results, since an aborted move carries no usable score.
  if (ms.aborted) {
    entry->score = SCORE_ABORT;
    return outcome::abort;
  }
  if (!finished) return outcome::next;  // refuted illegal pawn-drop mate, scored already
  if (ms.o_mated) {
    entry->score = best_score(M_);
    *pv_length_ = P;
    pv_[P - 1] = pack_te(t);
    returning(best_score(M_));
    return outcome::ret;
  }
  if (!ms.listed) {
    // No reply was tried. Under an exchange target or a margin class the whole node returns at
    // once, with the best score for a target and the static value otherwise. With neither, the
    // move counts as won and is handled like any other score.
    if (ms.target != 0 || ms.cls != -1) {
      const int v = ms.target != 0 ? best_score(M_) : ms.static_value;
      entry->score = v;
      *pv_length_ = P;
      pv_[P - 1] = pack_te(t);
      returning(v);
      return outcome::ret;
    }
    ms.o_best = best_score(M_);
  }

  entry->score = ms.o_best;
  // Only a reply with a searched line is worth storing. It becomes a killer when it was a quiet
  // stage's move and O was not in check.
  if (ms.saved_length > P) {
    tt_store(&key_, P, t->from_x, 0, 0, ms.best_line[0], ms.best_category);
    if (!o_in_check && (ms.best_category == OFFENSE || ms.best_category == DEFENSE)) add_killer(ms.best_line[0]);
  }
  int v = ms.o_best;
  // Ply 1 was quiet and ply 2 passed, so the value is lowered for the side that moved at ply 1.
  // run_stages shifts the value the same way at ply 2. entry->score keeps the value without this
  // change, and mate-level scores are left alone.
  if (P == 3 && is_pass(think_state.path_te[2].move) && is_quiet_kind(&think_state.path_te[1].move) &&
      !is_full_score(v))
    v -= pass_bonus[eval_stage] * s_;

  if (better_for(M_, v, best_)) {
    best_ = v;
    *pv_length_ = P;
    pv_[P - 1] = pack_te(t);
    if (v != best_score(M_) && ms.saved_length > P) {
      // Appends the reply's line after M's move. With P 2 and saved_length 5, three words go to
      // pv_[2] to pv_[4], behind the move in pv_[1].
      const int n = std::min(ms.saved_length, PV_LENGTH);
      std::copy(ms.best_line, ms.best_line + (n - P), pv_ + P);
      *pv_length_ = n;
    }
    if (P == 1 && think_state.iter_depth > 2) think_state.root_best_score = v;
  }
  if (at_least_for(M_, v, wbeta_)) {
    if (P > 1) {
      result_ = v;
      return outcome::ret;
    }
    return root_cutoff(entry, t, v, ms);
  }
  // Close to the horizon an evasion need not reach beta: if v plus the margin already beats the
  // static value, the remaining moves are skipped.
  if ((entry->category == EVADE || entry->category == SDEFENSE) && ms.horizon - P < 3 &&
      better_for(M_, v + early_return_margin[eval_stage] * s_, ms.static_value)) {
    result_ = v;
    return outcome::ret;
  }
  // walpha_ is the bound handed to the replies as their beta, so raising it lets later moves be
  // refuted sooner.
  if (better_for(M_, v, walpha_)) walpha_ = v;
  mark_siblings(entry, t, entry->score, ms);
  return outcome::next;
}

// The root's cutoff: a won position ends the walk; otherwise the window
// narrows, and a second fail high walks again with the fail-high moves first.
staged_node::outcome staged_node::root_cutoff(te_list_entry* entry, te* t, int v, const move_state& ms) {
  // A promotion recaptured on its square gives its non-promoting twin the same score. It is done
  // here because a cutoff does not reach mark_siblings.
  if (t->naru && is_minor_promoter(t) && ms.saved_length > P_ && packed_to_x(ms.best_line[0]) == t->to_x &&
      packed_to_y(ms.best_line[0]) == t->to_y) {
    for (te_list_entry* e = entry->next; e; e = e->next)
      if (e->te->from_x == t->from_x && e->te->from_y == t->from_y && same_destination(e->te, t)) {
        e->searched = 1;
        e->score = entry->score;
        break;
      }
  }
  if (v == best_score(M_)) {
    returning(v);
    return outcome::ret;
  }
  if (fail_highs_++ == 0) {
    // The first fail high does not widen the window. It moves to a minimal one just above v, for
    // example 120 to 121 for the first player, so the later moves only have to show whether one of
    // them beats v.
    walpha_ = v;
    wbeta_ = v + s_;
    engine_log("high失敗１回目=><%d,%d>", walpha_, wbeta_);
    remembered_ = entry;
    return outcome::next;
  }
  walpha_ = v;
  ++researches_;
  // The upper bound opens in steps as fail highs repeat: for the first player with v 150 it is
  // 151, then v + 300, then the best score, which no longer cuts a move short of a won position.
  wbeta_ = researches_ == 1 ? v + s_ : researches_ == 2 ? v + 300 * s_ : best_score(M_);
  engine_log("high失敗２回目 => <%d,%d>", walpha_, wbeta_);
  // Brings both fail-high moves to the front; head_ and end_ are passed by address because the
  // splice sets the range the new walk covers.
  splice_entries_front(&head_, &end_, remembered_, entry);
  clear_search_stats();
  return outcome::restart;
}

// Later siblings that are equivalent to te take its score without a search:
// other drops onto a square the reply recaptures, the non-promoting twin of a
// promotion that is recaptured, and, when the king stepped out of check by
// capturing the checker and the reply was a pass, every quiet sibling.
void staged_node::mark_siblings(te_list_entry* entry, const te* t, int v, const move_state& ms) {
  if (is_pass(*t)) return;
  // Applied only to entries after the current one, since earlier ones already have scores of their
  // own.
  auto give = [v](te_list_entry* e) {
    e->searched = 1;
    e->score = v;
  };
  const bool replied = ms.saved_length > P_;
  const packed_te reply = replied ? ms.best_line[0] : 0;
  const bool recaptured = replied && reply != PACKED_PASS && packed_to_x(reply) == t->to_x &&
                          packed_to_y(reply) == t->to_y;
  if (is_pawn_drop(t)) {
    if (!recaptured) return;
    for (te_list_entry* e = entry->next; e; e = e->next)
      if (is_drop(*e->te) && same_destination(e->te, t)) give(e);
    return;
  }
  if (t->naru && is_board_move(t) && is_minor_promoter(t)) {
    if (!recaptured) return;
    for (te_list_entry* e = entry->next; e; e = e->next)
      if (e->te->from_x == t->from_x && e->te->from_y == t->from_y && same_destination(e->te, t)) {
        give(e);
        return;
      }
    return;
  }
  // The ply test keeps the slot lookup at ply 1 or later, where a previous move of this line
  // exists.
  if (m_in_check_ && P_ > 1 && same_destination(t, &think_state.path_te[P_ - 1].move) && replied &&
      reply == PACKED_PASS)
    for (te_list_entry* e = entry->next; e; e = e->next)
      if (!captures(e->te)) give(e);
}

void staged_node::add_killer(packed_te w) {
  for (int i = 0; i < killer_count_; ++i)
    if (killers_[i] == w) return;
  if (killer_count_ < KILLER_CAPACITY) killers_[killer_count_++] = w;
}

void staged_node::add_searched(packed_te w) {
  if (searched_count_ < SEARCHED_CAPACITY) searched_[searched_count_++] = w;
}

staged_node::outcome staged_node::settle_by_history(te_list_entry* entry, te* t) {
  // M was in check and its reply repeats a game position, so the repetition is scored as a win for
  // M and ends the root search.
  if (m_in_check_) {
    entry->score = best_score(M_);
    *pv_length_ = 1;
    pv_[0] = pack_te(t);
    returning(best_score(M_));
    return outcome::ret;
  }
  // The draw value is turned into the first player's view with the mover's sign; this runs only at
  // ply 1. settle_by_repetition, which runs deeper, uses the root side's sign instead, so a draw
  // has one value throughout the tree.
  const int v = draw_score() * s_;
  entry->score = v;
  if (better_for(M_, v, best_)) {
    best_ = v;
    *pv_length_ = 1;
    pv_[0] = pack_te(t);
    if (at_least_for(M_, v, wbeta_)) {
      returning(v);
      return outcome::ret;
    }
  } else if (better_for(M_, v, walpha_)) {
    walpha_ = v;
  }
  return outcome::next;
}

staged_node::outcome staged_node::settle_by_repetition(te_list_entry* entry, te* t, path_repetition rep) {
  if (rep == path_repetition::loss) {
    entry->score = worst_score(M_);
    return outcome::next;
  }
  if (rep == path_repetition::win) {
    entry->score = best_score(M_);
    *pv_length_ = P_;
    pv_[P_ - 1] = pack_te(t);
    // result_ is set without returning(), because a repetition verdict exists only from ply 3 on
    // and the root's list needs no tidying.
    result_ = best_score(M_);
    return outcome::ret;
  }
  const int v = draw_score() * score_sign(think_state.root_side);
  entry->score = v;
  if (better_for(M_, v, best_)) {
    *pv_length_ = P_;
    pv_[P_ - 1] = pack_te(t);
    best_ = v;
    if (at_least_for(M_, v, wbeta_)) {
      result_ = v;
      return outcome::ret;
    }
  } else if (better_for(M_, v, walpha_)) {
    walpha_ = v;
  }
  return outcome::next;
}

// The mate-threat tests of a move not yet settled by the table; true when the
// move is settled (lost, or dropped without a score).
bool staged_node::threat_tests(te_list_entry* entry, te* t, tt_entry** tt, bool o_in_check) {
  const int P = P_;
  te mate{};
  // Captures mate by reference, so the mating move must be filled in before this is called. The
  // stored mark lets the table lookup in search_move settle the move the next time.
  auto lost = [&](int ply) {
    entry->score = worst_score(M_);
    tt_store(&key_, ply, t->from_x, TT_MATE, 0, pack_te(&mate), OFFENSE);
    return true;
  };
  // The record names a threat against M from higher up the line. It is not tried when the move
  // gives check, since the opponent must answer that first.
  const bool recorded = !o_in_check && !threats_.side[M_].empty();
  if (recorded) {
    if (threat_still_mates(threats_.side[M_], P, &mate)) {
      lost(P);
      if (is_pass(*t)) {
        *pv_length_ = P + 1;
        pv_[P] = pack_te(&mate);
      }
      return true;
    }
    // At the root a recorded threat that no longer works as it stood still justifies a fresh mate
    // search with twice the usual budget.
    if (P == 1 && side_to_move_mates(k_, 2, &mate)) return lost(1);
  }
  if (P == 1 && (!*tt || (*tt)->category == SEEDED_CATEGORY)) {
    const int flags = king_area_attacks(k_, t);
    // The single-budget mate search is limited to moves whose flags include KING_AREA_OWN; the
    // other two flags lead to the reply probe instead.
    if (!think_state.pass_mate_flag && !think_state.nebaru_flag && (flags & KING_AREA_OWN) &&
        side_to_move_mates(k_, 1, &mate))
      return lost(1);
    if (flags & (KING_AREA_CAPTURE | KING_AREA_ENEMY)) probe_natural_reply(t, tt, o_in_check);
  }
  if (P == 3 && think_state.pass_mate_flag && m_in_check_ && (captures(t) || (t->my_koma & KIND_MASK) == OU) &&
      side_to_move_mates(k_, 1, &mate)) {
    // The entry's score is left untouched; the stored mark makes a later lookup of this position
    // reject the move.
    tt_store(&key_, 3, t->from_x, TT_MATE, 0, pack_te(&mate), OFFENSE);
    return true;  // dropped without a score of its own
  }
  return false;
}

// O's natural answer to te (a recapture, else its best capture, else a pass);
// when M then mates, te's table entry gets that reply's threat code.
void staged_node::probe_natural_reply(te* t, tt_entry** tt, bool o_in_check) {
  te reply{};
  bool found = false;
  const kiki_record& kr = kiki_at(k_, t->to_x, t->to_y);
  // Tries O's attackers of the destination in turn and keeps the first recapture that does not
  // expose O's king. The reply found stays on the board for the mate search below.
  for (int i = 0; i < kr.direct_count[O_] && !found; ++i) {
    reply = capture_by(k_, kr.attackers[O_][i], t->to_x, t->to_y);
    do_te(k_, &reply, 0);
    if (king_attacked(k_, O_))
      undo_te(k_, &reply, 0);
    else
      found = true;
  }
  if (!found) {
    // With O in check and no legal recapture, an unrelated capture or a pass would not be a
    // natural answer, so the probe gives up.
    if (o_in_check) return;
    if (best_capture(k_, &reply)) {
      te_numbers(k_, &reply);
      do_te(k_, &reply, 0);
      if (king_attacked(k_, O_)) {
        undo_te(k_, &reply, 0);
        return;
      }
    } else {
      reply = pass_te();
      do_te(k_, &reply, 0);
    }
  }
  te mate{};
  if (side_to_move_mates(k_, 1, &mate)) {
    // Two entries result: a mate mark for the position after the reply, and the reply's threat
    // code for the position after te. run_stages later turns that code into O's threat record.
    kyokumen_key_t after{};
    update_key_after_te(k_, &key_, &reply, &after);
    tt_store(&after, 2, reply.from_x, TT_MATE, 0, pack_te(&mate), OFFENSE);
    const int code = is_pass(reply) ? TT_THREAT_PASS : tt_threat_code(reply.from_x, reply.from_y, reply.to_x, reply.to_y);
    tt_entry* stored = tt_store(&key_, 1, t->from_x, static_cast<std::int16_t>(code), 0, 0, 0);
    if (stored) *tt = stored;
  }
  undo_te(k_, &reply, 0);
}

std::uint32_t staged_node::reply_exchange_target(const te* t, bool o_in_check) const {
  const int P = P_;
  if (o_in_check && P < 3) return 0;
  const path_te_slot& previous = think_state.path_te[P - 1];
  std::uint32_t target = previous.exchange ? exchange_key_mark(k_, &previous.move, t) : 0;
  // Looks through a pass: at ply 4 with a pass at ply 3, the exchange opened at ply 1 and answered
  // at ply 2 is still followed.
  if (target == 0 && is_pass(previous.move) && P >= 4 && think_state.path_te[P - 3].exchange)
    target = exchange_key2(&think_state.path_te[P - 3].move, &think_state.path_te[P - 2].move, t);
  return target;
}

// Measures how far the static value exceeds beta for M and adds the positional term only when it
// can matter. With margins f 100, p1 200 and p2 500, a lead of 650 is class 1 outright, 350 is
// class 0 or 1 once the term is added, 150 may still reach a class with it, and 80 is -1 without
// evaluating. A TAKEBACK move never gets class 1 from the outer bands.
int staged_node::margin_class(int category, int* static_value, bool* positional) const {
  const int f = futility_margin[eval_stage], p1 = margin_first[eval_stage], p2 = margin_second[eval_stage];
  auto over = [&] { return (*static_value - wbeta_) * s_; };
  auto add_positional = [&] {
    // The flag keeps the term from being added twice, here and in the no-search branch of
    // run_stages.
    if (!*positional) *static_value += evaluate_position(k_);
    *positional = true;
  };
  int v = over();
  if (v - f > p2) return category == TAKEBACK ? 0 : 1;
  if (v - f > p1) {
    if (category == TAKEBACK) return 0;
    add_positional();
    return over() > p2 ? 1 : 0;
  }
  if (v + f > p1) {
    add_positional();
    v = over();
    if (v > p2 && category != TAKEBACK) return 1;
    return v > p1 ? 0 : -1;
  }
  return -1;
}

// Searches O's replies to te stage by stage. False is returned only for a mate by pawn drop; true
// also covers an abort and a mated O, so the caller must check those flags.
bool staged_node::run_stages(te_list_entry* entry, te* t, tt_entry* tt, bool o_in_check, const search_ctx& child,
                             move_state* ms) {
  const int P = P_;
  ms->o_best = best_score(M_);
  // O's window is M's with the ends swapped: O starts from wbeta_ and the replies are cut off at
  // walpha_.
  ms->o_bound = wbeta_;
  searched_count_ = 0;

  stage_request req{};
  req.position = k_;
  req.move = t;
  req.ply = P;
  req.o_in_check = o_in_check;
  req.margin_class = ms->cls;
  req.earlier_class = earlier_class_;  // the class of M's move two plies up
  // Plies left after te and one reply: horizon 8 at ply 2 leaves 5.
  req.remaining = ms->horizon - P - 1;
  req.entry = tt;
  req.killers = killers_;
  req.killer_count = killer_count_;
  req.searched = searched_;
  req.threat_line = threat_line_;
  req.threat_line_length = threat_line_length_;

  // O's threat record: the root's natural reply after which M mates.
  threat_pair child_threats;
  if (tt && tt_is_threat(tt->value) && (tt->value & 0x7FFF) != 0) {
    // The position is copied because the recursion keeps changing k_, while the threat has to be
    // replayed from this exact point.
    threat_copy_ = *k_;
    child_threats.side[O_] = {&threat_copy_, decode_threat(k_, tt->value), P};
  } else {
    child_threats.side[O_] = threats_.side[O_];
  }
  // M's own record is handed on only when te gives check.
  if (o_in_check) child_threats.side[M_] = threats_.side[M_];

  const std::int32_t* row = stage_order_table[entry->category];
  for (int i = 0; i < 10; ++i) {
    const int stage = row[i];
    if (stage == STAGE_END) break;
    if (stage == TAKE || stage == TAKE + 1) continue;
    // These counts are refreshed for each stage because the lists grow while earlier stages are
    // searched.
    req.searched_count = searched_count_;
    req.killer_count = killer_count_;
    req.threat_line_length = threat_line_length_;
    const stage_result built = build_stage(stage, &req, moves_, entries_);
    if (built.o_mated) {
      // Shogi forbids giving mate with a dropped pawn, so the move is scored as lost instead of
      // won.
      if (is_pawn_drop(t)) {
        entry->score = worst_score(M_);
        ms->illegal_mate = true;
        return false;
      }
      ms->o_mated = true;
      return true;
    }
    int r;
    int child_length = 0;
    const int book = built.bookkeeping ? built.bookkeeping : stage;
    if (built.no_search) {
      int value = ms->static_value;
      if (!ms->positional) {
        value += evaluate_position(k_);
      }
      // Mirrors the pass bonus applied at ply 3 in search_move, again to the cost of the side that
      // moved at ply 1.
      if (P == 2 && is_quiet_kind(&think_state.path_te[1].move)) value += pass_bonus[eval_stage] * s_;
      r = value;
    } else {
      if (!built.list) continue;
      reduce_late_te(built.list, P, ms->horizon, book);
      int child_alpha = ms->o_bound;
      // Loosens O's bound for a pass: with s_ 1 and a bound of 100 the child starts from 300, so a
      // pass up to 200 worse for O still returns a real value and line.
      if (eval_stage == 0 && stage == PASS && !req.settled && !is_full_score(ms->o_bound)) child_alpha += 200 * s_;
      // The child writes its best stage into this slot, and the EVADE branch below reads it back,
      // so an old value must not remain.
      think_state.ply_stage[P] = STAGE_END;
      // The child takes its ply from cur_ply; it is put back right after the call.
      think_state.cur_ply = P + 1;
      const int A = entry->depth + depth_sum_;
      const int H2 = think_state.iter_depth + (A > 0 ? std::max(A, ms->ext) : A + ms->ext);
      search_ctx c = child;
      int cut = 0;
      // With iter_depth 4 and no adjustments, replies to a move at ply 3 go to the deep search,
      // since 3 + 1 reaches 4.
      if (P + 1 >= H2)
        r = search_deep(&c, built.list, A, ms->ext, child_alpha, walpha_, &child_length, child_pv_, child_threats,
                        &cut);
      else
        r = search_staged(&c, built.list, A, ms->ext, child_alpha, walpha_, &child_length, child_pv_, latest_class_,
                          ms->cls, child_threats);
      think_state.cur_ply = P;
      if (cut) req.deep_cut = true;
      exchange_target = ms->target;
      if (r == SCORE_ABORT) {
        ms->aborted = true;
        return true;
      }
      ms->listed = true;
      if (stage == PASS) {
        threat_line_length_ = 0;
        // Index P holds O's pass itself, so the copy starts with M's move after it.
        for (int w = P + 1; w < std::min(child_length, P + 4) && w < PV_LENGTH; ++w)
          threat_line_[threat_line_length_++] = child_pv_[w];
      } else if (stage == EVADE) {
        const int improved_by = think_state.ply_stage[P];
        if (improved_by == PASS || (improved_by == DEFENSE && P >= 3) || child_length == P + 1) req.settled = true;
      } else if (stage == DEFENSE) {
        if (child_length == P + 1) req.settled = true;
      }
    }
    ms->listed = true;
    // Only a strict improvement replaces the best reply, so among equal replies the earliest
    // stage's line is kept.
    if (better_for(O_, r, ms->o_best)) {
      ms->o_best = r;
      ms->best_category = book;
      ms->saved_length = std::min(child_length, PV_LENGTH);
      for (int w = P; w < ms->saved_length; ++w) ms->best_line[w - P] = child_pv_[w];
      if (better_for(O_, r, ms->o_bound)) ms->o_bound = r;
      think_state.ply_stage[P - 1] = book;
    }
    // O has brought the move down to M's alpha or below, so the remaining stages cannot rescue it.
    // For a pass, the refuting reply is still written to the pv, where the caller's PASS stage
    // reads it.
    if (!better_for(M_, ms->o_best, walpha_)) {
      if (is_pass(*t) && child_length > P) {
        *pv_length_ = P + 1;
        pv_[P - 1] = PACKED_PASS;
        pv_[P] = child_pv_[P];
      }
      think_state.ply_stage[P - 1] = book;
      break;
    }
    if (built.list && i + 1 < STAGE_ORDER_COLUMNS && row[i + 1] != STAGE_END) {
      // The next stage overwrites the list buffers, so the moves are noted now; after the last
      // stage this is skipped.
      for (te_list_entry* e = built.list; e; e = e->next) add_searched(pack_te(e->te));
      // A promoting minor piece's twin is not worth a separate search when the
      // answer to the promotion recaptures on its square.
      const te* first = built.list->te;
      if ((stage == PBEST || stage == TAKEBACK) && first->naru && is_minor_promoter(first) &&
          ms->saved_length > P && pack_te(first) == ms->best_line[0] && child_length > P + 1 &&
          ms->saved_length > P + 1 && packed_to_x(ms->best_line[1]) == first->to_x &&
          packed_to_y(ms->best_line[1]) == first->to_y) {
        te twin = *first;
        twin.naru = 0;
        add_searched(pack_te(&twin));
      }
    }
  }
  return true;
}

}  // namespace

int search_staged(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta,
                  int* pv_length, packed_te* pv, int earlier_class, int latest_class, threat_pair threats) {
  // Counted before the time check, so aborted calls are included.
  ++think_state.node_count;
  if (think_state.time_up) return SCORE_ABORT;
  if (think_state.cur_ply >= MAX_SEARCH_PLY) return ctx->eval;  // see search_deep
  // Each recursion level holds its own buffers inside this object, so the depth limit above also
  // bounds the stack.
  staged_node node(ctx, list, depth_sum, ext_sum, alpha, beta, pv_length, pv, earlier_class, latest_class, threats);
  return node.run();
}
