// The quick mate search `ntsume`: an iterated single-threshold proof-number
// search over checks (attacker) and evasions (defender) that answers quickly
// whether the side to move can force mate by checks. The move decision runs
// it before the game search, and the game search asks it about mates and mate
// threats during the same computer move, sharing its table and move-list
// cache (cleared by the move decision before its in-game run).
//
// Results: ntsume_result (ntsume_result.h).
// Limits: ntsume_state.nMAX_TIME_PLY_TSUME (centiseconds) and
// ntsume_state.nMAX_NODE_PLY_TSUME, see ntsume_node.h; a stop writes 0 to the
// time limit.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/ntsume/ntsume_node.h"
#include "tsume/ntsume/ntsume_result.h"

// Numbers the nodes and prepares the light positions; once at engine start.
void ntsume_init_nodes();
// Solves the position for its side to move; on a mate the first mating check
// is written to out. The position is not changed.
[[nodiscard]] ntsume_result ntsume_root(const kyokumen* position, te* out);
// One node of the search: proven, open at its threshold or a limit, or disproven.
[[nodiscard]] ntsume_result ntsume_search(ntsume_node* n);
// Given P (defender to move), a reply after which the attacker was found to
// mate, and the n moves played from P instead: true when the mate still works
// (its first move written to out), false when it is not shown or the table is full.
[[nodiscard]] bool ntsume_verify_threat(const kyokumen* position, const te* reply, int n, const te* line, te* out);

// Moves made by the last run (root or threat check).
inline std::uint32_t ntsume_node_count() { return ntsume_state.node_count; }
// Switches the proof replays and their re-tests on or off (on by default).
inline void ntsume_set_replays(bool on) { ntsume_state.replays_enabled = on; }
