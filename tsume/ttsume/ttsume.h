// The deep mate search `ttsume`: iterative deepening over a depth-first
// AND/OR search of checks (attacker) and evasions (defender), with a
// single-reply extension, estimates at the horizon, its own hash table, a
// futile-interposition test and pruning of back-and-forth moves and far drops.
// A found mate is polished into a mate-problem solution line (the defender
// always plays the defence with the longest forced mate).
//
// Results (ttsume_result.h): mate with a valid line, no_mate within limitd,
// aborted (time limit or move buffer), anything else undecided.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/ttsume/ttsume_result.h"

inline constexpr std::int32_t TTSUME_NO_TIME_LIMIT = 1111111;

// Sets the time limit in centiseconds since the solve's start (1111111: none).
// Safe to call from another thread while a solve runs; 0 stops it.
void ttsume_set_time_limit(std::int32_t centiseconds);
std::int32_t ttsume_time_limit();

// Solves the position for its side to move: fresh keys, a table for this run
// only, the iteration, the polished line. On a mate the line holds *count >= 1
// records (attacker's first move ... mating move), never more than capacity.
// The position is left as it was.
[[nodiscard]] ttsume_result ttsume_run(kyokumen* k, int* count, te* line, int capacity, int limitd);
// The iteration alone, with whatever table is held.
[[nodiscard]] ttsume_result ttsume_root(kyokumen* k, int* count, te* line, int capacity, int limitd);

// Moves made by the last solve.
std::uint32_t ttsume_node_count();
