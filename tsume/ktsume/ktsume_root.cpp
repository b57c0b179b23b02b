// ktsume's run: the table and move stack owned by one run, the clock test,
// the root's threshold loop and the solve (root search, then extraction).
#include <algorithm>
#include <memory>
#include <new>

#include "engine/hash_key.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/ktsume/ktsume_search.h"
#include "tsume/ntsume/ntsume_clock.h"

std::atomic<int> ktsume_time_limit{1000000};
ktsume_state_t* ktsume_state = nullptr;

namespace {

constexpr int ROOT_THRESHOLD_MAX = 32763;
constexpr int ROOT_DISPROVEN = 32766;

unsigned last_call_count = 0;

bool king_attacked(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  return on_board(king.x, king.y) && kiki_at(k, king.x, king.y).direct_count[1 - side] > 0;
}

// Owns the run's state and table and gives both back on every way out.
struct run_memory {
  std::unique_ptr<ktsume_state_t> state;
  bool table = false;
  bool acquire(long long size_kb) {
    state.reset(new (std::nothrow) ktsume_state_t);
    if (!state) return false;
    table = ktsume_hash_allocate(size_kb);
    return table;
  }
  ~run_memory() {
    if (table) ktsume_hash_release();
    ktsume_state = nullptr;
  }
};

}  // namespace

bool ktsume_clock_passed() {
  ++ktsume_state->calls;
  if (ktsume_state->calls % 16 != 0) return false;
  std::uint32_t elapsed = (ntsume_clock_ms() - ktsume_state->start_ms) / 10;
  if (elapsed <= static_cast<std::uint32_t>(ktsume_time_limit.load(std::memory_order_relaxed))) return false;
  --ktsume_state->calls;
  return true;
}

int ktsume_root(kyokumen* k, te* first) {
  ktsume_attacker = k->teban;
  ktsume_defender = 1 - k->teban;
  ktsume_state->calls = 0;
  ktsume_state->start_ms = ntsume_clock_ms();
  tsume_key key;
  ktsume_key(k, &key);
  ktsume_node n;
  n.pn = 2;
  n.dn = 1;
  n.key = &key;
  for (;;) {
    if (n.pn < 1 || n.pn > ROOT_THRESHOLD_MAX) return KTSUME_THRESHOLD_LIMIT;
    n.dn = 1;
    ktsume_search(k, &n);
    if (ktsume_clock_passed()) return KTSUME_TIME_LIMIT;
    if (n.pn == 0 || n.pn > ROOT_DISPROVEN) {
      ktsume_hash_best_te(k, key, first);
      return n.pn == 0 ? KTSUME_MATE : KTSUME_NO_MATE;
    }
    n.pn += 1;
  }
}

int ktsume_solve(kyokumen* k) {
  te first{};
  int result = ktsume_root(k, &first);
  if (result != KTSUME_MATE) return result;
  tsume_key key;
  ktsume_key(k, &key);
  ktsume_state->best_length = 0;
  ktsume_state->best_empty_hand = 0;
  ktsume_extract_solution(k, 0, 0, &key);
  if (ktsume_clock_passed()) return KTSUME_TIME_LIMIT;
  return KTSUME_MATE;
}

int ktsume_run(kyokumen* position, te* solution, int* count, long long size_kb, int time_cs) {
  *count = 0;
  last_call_count = 0;
  if (king_attacked(position, 1 - position->teban)) return KTSUME_OPPONENT_IN_CHECK;
  // Without the defender's king there is nothing to mate.
  const koma_record& king = position->koma[1 - position->teban];
  if (!on_board(king.x, king.y)) return KTSUME_NO_MATE;
  run_memory memory;
  if (!memory.acquire(size_kb)) return KTSUME_NO_MEMORY;
  ktsume_state = memory.state.get();
  init_hash_keys();
  ktsume_hash_clear();
  ktsume_time_limit.store(time_cs, std::memory_order_relaxed);
  int result = ktsume_solve(position);
  last_call_count = ktsume_state->calls;
  if (result == KTSUME_MATE) {
    *count = std::min(ktsume_state->best_length, KTSUME_SOLUTION_CAPACITY);
    std::copy_n(ktsume_state->best, *count, solution);
  }
  return result;
}

unsigned ktsume_call_count() { return last_call_count; }
