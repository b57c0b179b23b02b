// The state of the quick mate search `ntsume`: one node per ply with its
// numbers, counts and four list segments, the shared move pool, the search
// position, and the node, time and ply limits.
//
// Attacker nodes are the even plies (checks), defender nodes the odd plies
// (evasions). A node's moves live in the pool from its ply's start index on
// and form one doubly linked list in segments:
//   attacker: head 1 main checks, head 2 distant drop checks, head 3 deferred
//             non-promoting checks;
//   defender: head 1 captures, head 2 king moves, head 4 interpositions,
//             head 3 deferred non-promoting captures.
// A head whose segment is empty points at the next segment's first move.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/common/tsume_key.h"

inline constexpr int NTSUME_PLY_COUNT = 60;
inline constexpr int NTSUME_PLY_LIMIT = 58;  // a node this deep is not expanded
inline constexpr int NTSUME_POOL_SIZE = 480;

// Segment heads.
inline constexpr int HEAD_FIRST = 0;     // head 1: the whole active list
inline constexpr int HEAD_SECOND = 1;    // head 2: distant drops / king moves
inline constexpr int HEAD_DEFERRED = 2;  // head 3
inline constexpr int HEAD_AIGOMA = 3;    // head 4: interpositions (defender)

struct ntsume_node {
  int ply;
  std::uint32_t pn;          // the threshold on entry, the proof number on return
  std::uint32_t dn;
  int move_count;            // moves in all four segments
  int search_count;          // attacker: main + distant; defender: evasion groups
  int aigoma_flag;           // defender: interposing drops count in the proof number
  te* prev_te;               // the move that led here (null at the root)
  tsume_key key;
  int first_count;           // attacker: main checks; defender: captures
  int second_count;          // attacker: distant drops; defender: king moves
  int deferred_count;
  int aigoma_drop[8];        // interposing drops: [0] all, [i] on the i-th line square
  int aigoma_move[8];        // interposing board moves, likewise
  te* head[4];
  // Pool slots the node's moves occupy (the move count before any removal).
  int pool_used;
  // Set when the node's last "disproven" came from a limit (depth, pool, the
  // path): such a result is undecided and is never stored as a disproof.
  bool undecided;
};

inline bool ntsume_is_attacker_node(const ntsume_node& n) { return (n.ply & 1) == 0; }

// What the last run met, for tests and the benchmark.
struct ntsume_counters {
  std::uint32_t repetitions = 0;       // positions met again on the path
  std::uint32_t back_and_forth = 0;    // manoeuvres the attacker undid
  std::uint32_t limit_disproofs = 0;   // disproofs from a limit, kept undecided
  std::uint32_t pawn_drop_mates = 0;   // pawn-drop mates refused
  std::uint32_t futile_drops = 0;      // interposing drops settled as futile
  std::uint32_t replayed_siblings = 0; // siblings settled by a re-test
};

// The quick mate search's whole mutable state. The computer thread is the one
// thread that runs a search; only the two limits are written by other threads
// (a stop writes 0 to the time limit while a search runs), so only they are atomic.
struct ntsume_state_t {
  // Limits written from outside, also by the user-interface thread while a
  // search runs: the time limit in centiseconds since the root began (0 stops
  // a running search) and the limit on moves made.
  std::atomic<std::uint32_t> nMAX_TIME_PLY_TSUME{0};
  std::atomic<std::uint32_t> nMAX_NODE_PLY_TSUME{0};
  kyokumen pos;  // the search position, a copy of the root's
  ntsume_node nodes[NTSUME_PLY_COUNT + 1];
  te pool[NTSUME_POOL_SIZE];
  int pool_start[NTSUME_PLY_COUNT + 1];
  std::uint32_t node_count;    // moves made since the root began
  std::uint32_t call_counter;  // node entries, for the clock
  std::uint32_t start_ms;
  // A limit was met: every node returns at once until the root ends.
  bool aborted;
  // Whether the proof replays and their re-tests run (they only ever prove
  // more; switched off they answer "not shown").
  bool replays_enabled = true;
  ntsume_counters counters;
  // The replays' model line: its position key at each ply.
  tsume_key ntsume_light_keys[NTSUME_PLY_COUNT + 1];
};
extern ntsume_state_t ntsume_state;

// Back to the state at engine start: no limits, fresh nodes and light
// positions, nothing counted, replays on. The table and the move-list cache
// are cleared on their own.
void ntsume_state_reset();

inline ntsume_node& ntsume_child(const ntsume_node& n) { return ntsume_state.nodes[n.ply + 1]; }
inline ntsume_node& ntsume_node_at(int ply) { return ntsume_state.nodes[ply]; }
