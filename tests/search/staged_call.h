// Test support for the staged search called on its own, the way the think and
// the search's own recursion call it: the engine set up by a short think on
// the root position, optionally one move made at ply 1 (the list is then the
// replies at ply 2), a list of moves, and what the call leaves behind (value,
// line, the entries' scores and marks, the node count, the trace, the table).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_material.h"
#include "engine/gen_all_te.h"
#include "engine/hash_key.h"
#include "engine/path_table.h"
#include "search/stages/path_keys.h"
#include "search/stages/search_staged.h"
#include "search/stages/search_staged_moves.h"
#include "search/search_tt.h"
#include "search/gen/te_category.h"
#include "search/think_setup.h"
#include "search/think_state.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

class staged_call {
 public:
  // The root position set up as a think sets it up (evaluation tables, search
  // path, root side), with game_last, when given, as the game's last move;
  // first (USI), when given, is made at ply 1 and the list will be the
  // replies to it.
  explicit staged_call(const char* root_sfen, const char* first_usi = nullptr, const te* game_last = nullptr)
      : position_(sfen_position(root_sfen)) {
    think_on(&position_, 2);
    if (game_last) set_path_slot(0, game_last, false, false);
    ctx_ = {&position_, evaluate_static(&position_), {}};
    kyokumen_key(&position_, &ctx_.key);
    if (!first_usi) return;
    ply_ = 2;
    first_ = usi_te(position_, first_usi);
    const bool exchange = exchange_flag_of(&position_, &first_);
    const search_ctx root = ctx_;
    do_te(&position_, &first_, 1);
    update_key_after_te(&position_, &root.key, &first_, &ctx_.key);
    ctx_.eval = eval_te_after(&first_, &position_, root.eval);
    set_path_slot(1, &first_, false, exchange);
  }
  staged_call(const staged_call&) = delete;
  staged_call& operator=(const staged_call&) = delete;
  ~staged_call() {
    if (ply_ == 2) undo_te(&position_, &first_, 1);
  }

  // The list: these moves in this order, with the list category.
  void list(const std::vector<const char*>& usi, int category = OFFENSE) {
    moves_.clear();
    for (const char* u : usi) {
      moves_.push_back(usi_te(position_, u));
      if (is_pass(moves_.back())) moves_.back().my_number = KOMA_ID_EMPTY;
    }
    link(category);
  }
  // The list: every legal move, ordered by exchange value as the think orders its root.
  void all_moves() {
    std::vector<te> all(TE_LIST_CAPACITY);
    int n = 0;
    gen_all_te(&position_, &n, all.data(), TE_LIST_CAPACITY);
    moves_.assign(all.begin(), all.begin() + n);
    link(OFFENSE);
    score_te_list_see(&position_, head_);
    head_ = sort_te_list_desc(head_);
  }

  // The list's position as if another move had led to it at ply 1 (a move
  // of another root, which only the search line records).
  void first_move_was(const te& other) {
    const path_te_slot slot = think_state.path_te[1];
    set_path_slot(1, &other, slot.in_check != 0, slot.exchange != 0);
  }

  struct outcome {
    int value = 0;
    int pv_length = 0;
    packed_te pv[PV_LENGTH] = {};
    std::uint32_t nodes = 0;
    std::string trace;  // what the search logged
  };
  // One call of the search over the list with M's window (alpha, beta) at the
  // iteration depth, on an empty table; the threat records are empty.
  outcome run(int depth, int alpha, int beta) {
    tt_clear();
    outcome out;
    std::string trace;
    std::string* before = set_engine_log_sink(&trace);
    think_state.iter_depth = depth;
    think_state.cur_ply = ply_;
    think_state.node_count = 0;
    search_ctx ctx = ctx_;
    out.value = search_staged(&ctx, head_, 0, 0, alpha, beta, &out.pv_length, out.pv, -1, -1, threat_pair{});
    think_state.cur_ply = 1;
    pop_path_positions(think_state.search_path_mark[1]);  // as the think does after an iteration
    set_engine_log_sink(before);
    out.nodes = think_state.node_count;
    out.trace = trace;
    return out;
  }

  // The list's moves in its order (the search puts its starting entry back in front).
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const te_list_entry* e = head_; e; e = e->next) out.push_back(te_to_usi(*e->te));
    return out;
  }
  // The list's entry of a move (fails the test when it is not in the list).
  const te_list_entry& entry(const char* usi) const {
    for (const te_list_entry& e : entries_)
      if (te_to_usi(*e.te) == usi) return e;
    ADD_FAILURE() << usi << " is not in the list";
    static te none_te{};
    static te_list_entry none{};
    none.te = &none_te;
    return none;
  }
  // The table's entry for the position after the list's move, or null.
  const tt_entry* table_entry_after(const char* usi) {
    te t = usi_te(position_, usi);
    kyokumen_key_t after{};
    do_te(&position_, &t, 0);
    update_key_after_te(&position_, &ctx_.key, &t, &after);
    undo_te(&position_, &t, 0);
    return tt_find(&after, ply_, t.from_x);
  }
  // The USI text of a word of the line, read in the list's position.
  std::string usi_of(packed_te w) const {
    te t{};
    unpack_te(&position_, w, &t);
    return te_to_usi(t);
  }
  int side() const { return position_.teban; }

 private:
  void link(int category) {
    entries_.assign(moves_.size(), te_list_entry{});
    head_ = te_list_from_array(entries_.data(), moves_.data(), static_cast<int>(moves_.size()), category);
  }

  kyokumen position_;
  te first_{};
  int ply_ = 1;
  search_ctx ctx_{};
  std::vector<te> moves_;
  std::vector<te_list_entry> entries_;
  te_list_entry* head_ = nullptr;
};
