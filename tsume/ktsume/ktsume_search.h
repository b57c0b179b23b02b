// Inside ktsume: the node record a search call works on, the run's shared
// move stack (moves, child records and order lists under one index), the
// path of moves from the root, the call counter and clock, and the node
// routines of the search, its move helpers and the solution extraction.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/ktsume/ktsume_result.h"
#include "tsume/ktsume/ktsume_state.h"
#include "tsume/ktsume/ktsume_table.h"

inline constexpr int KTSUME_STACK_SIZE = 125000;
inline constexpr int KTSUME_STACK_LIMIT = 124950;  // a node is not expanded at this stack base
inline constexpr int KTSUME_MAX_PLIES = 2500;
inline constexpr int KTSUME_MAX_DEPTH = 1250;      // attacker nodes expanded on a path
inline constexpr int KTSUME_SUM_CAP = 32764;

struct ktsume_node {
  int plies = 0;       // moves from the root on the current path
  int stack_base = 0;  // first free index of the move stack
  int pn = 0;          // on entry the threshold, on return the proof number
  int dn = 0;
  int mark = 0;        // a mate by a pawn drop was met below
  tsume_key* key = nullptr;
  int depth = 0;
};

// The numbers and class of one generated move's child position.
struct ktsume_child {
  tsume_key key;
  int pn;
  int dn;
  int cls;
  int active;  // 0 when the move takes no part in the node's numbers (skipped or pruned)
};

struct ktsume_run_state {
  te moves[KTSUME_STACK_SIZE];
  ktsume_child children[KTSUME_STACK_SIZE];
  int order[KTSUME_STACK_SIZE];
  const te* path[KTSUME_MAX_PLIES + 1];  // path[p]: the move made at ply p
  std::uint32_t calls;
  std::uint32_t start_ms;
  // Solution extraction.
  te line[KTSUME_MAX_PLIES + 1];
  te best[KTSUME_MAX_PLIES + 1];
  int best_length;
  int best_empty_hand;
};

// Counts a call and, every 16 calls, reads the clock: true when the time
// limit has passed (the count is then left one short, so every later test
// reads the clock and fails too).
bool ktsume_clock_passed();
// Caps a sum of numbers: infinite when it reaches infinity while the node's
// other number is 0, else at most KTSUME_SUM_CAP.
int ktsume_cap(int sum, int other);

// Search.
ktsume_result ktsume_root(kyokumen* k, te* first);
void ktsume_search(kyokumen* k, ktsume_node* n);
void ktsume_aigoma_search(kyokumen* k, ktsume_node* n, te* moves, ktsume_child* children, int drop, int count);
ktsume_result ktsume_solve(kyokumen* k);
void ktsume_extract_solution(kyokumen* k, int plies, int stack_base, tsume_key* key);

// Move helpers.
bool ktsume_is_pawn_drop(const te* t, int side);
bool ktsume_is_narazu_te(const te* t, int attacker);
bool ktsume_has_narazu_te(const te* moves, int count);
// The attacker's checks into moves (at most capacity); the count.
int ktsume_gen_oute(const kyokumen* k, te* moves, int capacity);
// Every check into moves (*total) and the indices of the board moves onto the drop's square.
int ktsume_gen_oute_to_square(const kyokumen* k, te* moves, int capacity, int* indices, const te* drop, int* total);
void ktsume_do_te_handback(kyokumen* k, const te* capture, const te* drop);
void ktsume_undo_te_handback(kyokumen* k, const te* capture, const te* drop);
int ktsume_slider_distance(const kyokumen* k, const te* check);
int ktsume_te_class(const kyokumen* k, const te* evasion);
bool ktsume_ichite_pretest(const kyokumen* k);
bool ktsume_drop_escape_checks(const kyokumen* k, const te* check);
