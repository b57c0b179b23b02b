// The word the user-interface thread, the computer thread and the move
// decision share to know what the engine is doing: which kind of request runs
// (think or ponder) and in which phase (set-up, in-game mate search, think).
// Single loads and stores are atomic; every compound check-and-change (is the
// answer still wanted, may the ponder go on, may it be taken over) runs under
// the one lock.
#pragma once

#include <atomic>
#include <mutex>

// Request kinds (bits 0-2).
inline constexpr int kEngineKindThink = 1;
inline constexpr int kEngineKindPonder = 2;
// Phases (bits 3-5).
inline constexpr int kEnginePhaseSetUp = 1;
inline constexpr int kEnginePhaseMate = 2;
inline constexpr int kEnginePhaseThink = 3;

inline constexpr int kEngineIdle = 0;
inline constexpr int kEngineThinkSetUp = 9;
inline constexpr int kEngineThinkMate = 17;
inline constexpr int kEngineThinkProper = 25;
inline constexpr int kEnginePonderSetUp = 10;
inline constexpr int kEnginePonderMate = 18;
inline constexpr int kEnginePonderProper = 26;
// A finished ponder's move waits in the request for the user's move.
inline constexpr int kEnginePonderDone = 4;

constexpr int engine_state_kind(int state) { return state & 7; }
constexpr int engine_state_phase(int state) { return (state >> 3) & 7; }

// The shared word and its lock (one of each for the whole program).
extern std::atomic<int> engine_state;
extern std::mutex engine_state_lock;

// The move decision's step from one phase of a ponder to the next: under the
// lock, true and the new phase when the ponder is still in `from_phase`;
// false (stopped or taken over meanwhile) otherwise. A think's steps are plain
// stores and use engine_state directly.
bool engine_state_ponder_advance(int from_phase, int to_phase);
