// The state of one deep mate solve, shared by its root, its two node kinds,
// the futile-interposition test and the polisher: iteration depth, the line
// stack, the one move buffer every node generates into, clock and counts.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/common/tsume_key.h"
#include "tsume/ttsume/ttsume_result.h"

inline constexpr int TTSUME_STACK_SIZE = 221;
inline constexpr int TTSUME_BUFFER_SIZE = 3216;
inline constexpr int TTSUME_BUFFER_LIMIT = 3016;  // a used count this high aborts
inline constexpr int TTSUME_MAX_DEPTH = 200;
inline constexpr int TTSUME_FUTILE_MAX_PLY = 201;
inline constexpr int TTSUME_LINE_FROM_TABLE = -99;  // from_x: the line goes on in a table entry
inline constexpr int TTSUME_POLISH_TIME_LIMIT = 1000000;

// The deep mate search's whole mutable state. The computer thread is the one
// thread that runs a solve; only the time limit is written by other threads
// (a stop writes 0 to it while a solve runs), so only it is atomic.
struct ttsume_solver_state {
  std::atomic<std::int32_t> ttsume_time_limit_cs{1000000};
  // Set by the versus-mate move choice: no single-reply extension from then on.
  int taisen_mode = 0;
  int Gmaxdepth = 0;
  int limitd = 0;
  ttsume_result last_status = ttsume_result::mate;
  int extend = 0;
  int ply = 0;
  int used = 0;
  std::uint32_t start_ms = 0;
  std::uint32_t node_count = 0;
  te move_stack[TTSUME_STACK_SIZE];
  te move_buffer[TTSUME_BUFFER_SIZE];
};
extern ttsume_solver_state ttsume_state;

// Back to the state at program start: the default time limit, no versus-mate
// mode, empty line stack and move buffer, nothing counted.
void ttsume_state_reset();

// The position under search and its current key.
struct ttsume_context {
  kyokumen* k;
  tsume_key key;
};

[[nodiscard]] ttsume_result ttsume_or(ttsume_context* c, int a, te* checks, int* tekazu, int* remmochi);
[[nodiscard]] ttsume_result ttsume_and(ttsume_context* c, int a, int n, te* evasions, int* tekazu, int* remmochi,
                                       std::uint16_t* refutation);
[[nodiscard]] ttsume_result ttsume_aigoma_test(ttsume_context* c, const te* drop, int a);
void ttsume_polish(kyokumen* k, int* count, te* line, int capacity);

// Shared helpers of the nodes (the own-king test is the engine's king_attacked).
int ttsume_hand_score(const kyokumen* k);
// The attacker's checks (counter-checks when its own king is attacked), or the
// defender's evasions, generated at the buffer's used count. False when the
// buffer cannot hold them all.
bool ttsume_gen_checks(const kyokumen* k, te** list, int* n);
bool ttsume_gen_evasions(const kyokumen* k, te** list, int* n);
// True when the time limit has passed (read only every 16 moves made).
bool ttsume_clock_passed();
// The defender's drop is worth the futile-interposition test.
bool ttsume_futile_candidate(const kyokumen* k, const te& drop);
