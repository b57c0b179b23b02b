// ktsume's run: the table and move stack owned by one run, the clock test,
// the root's threshold loop and the solve (root search, then extraction).
#include <algorithm>
#include <memory>
#include <new>

#include "engine/hash_key.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/ktsume/ktsume_search.h"
#include "tsume/ntsume/ntsume_clock.h"

ktsume_state_t ktsume_state;

void ktsume_state_reset() {
  ktsume_state.ktsume_time_limit = 1000000;
  ktsume_state.ktsume_attacker = SENTE;
  ktsume_state.ktsume_defender = GOTE;
  ktsume_state.last_call_count = 0;
  ktsume_state.run = nullptr;
}

namespace {

constexpr int ROOT_THRESHOLD_MAX = 32763;
constexpr int ROOT_DISPROVEN = 32766;

// Owns the run's state and table and gives both back on every way out.
struct run_memory {
  std::unique_ptr<ktsume_run_state> state;
  bool table = false;
  bool acquire(long long size_kb) {
    state.reset(new (std::nothrow) ktsume_run_state);
    // A failed allocation comes back as a null pointer, not an exception, and ktsume_run reports
    // it as no_memory.
    if (!state) return false;
    table = ktsume_hash_allocate(size_kb);
    return table;
  }
  ~run_memory() {
    if (table) ktsume_hash_release();
    // Runs before the members are destroyed, so the shared pointer is cleared while the state
    // still exists.
    ktsume_state.run = nullptr;
  }
};

}  // namespace

bool ktsume_clock_passed() {
  ++ktsume_state.run->calls;
  if (ktsume_state.run->calls % 16 != 0) return false;
  // Hundredths of a second, the unit of the limit: with a limit of 100, 1,009 ms gives 100 and
  // goes on, 1,010 ms stops.
  std::uint32_t elapsed = (ntsume_clock_ms() - ktsume_state.run->start_ms) / 10;
  if (elapsed <= static_cast<std::uint32_t>(ktsume_state.ktsume_time_limit.load(std::memory_order_relaxed)))
    return false;
  --ktsume_state.run->calls;
  return true;
}

ktsume_result ktsume_root(kyokumen* k, te* first) {
  ktsume_state.ktsume_attacker = k->teban;
  ktsume_state.ktsume_defender = 1 - k->teban;
  ktsume_state.run->calls = 0;
  ktsume_state.run->start_ms = ntsume_clock_ms();
  tsume_key key;
  ktsume_key(k, &key);
  ktsume_node n;
  n.pn = 2;
  n.dn = 1;
  n.key = &key;
  for (;;) {
    // An unsolved number at the cap of 32,764 becomes 32,765 below and ends the loop here.
    if (n.pn < 1 || n.pn > ROOT_THRESHOLD_MAX) return ktsume_result::threshold_limit;
    n.dn = 1;
    ktsume_search(k, &n);
    // Tested before the numbers are read, because a stopped search hands back its threshold, not a
    // result.
    if (ktsume_clock_passed()) return ktsume_result::time_limit;
    if (n.pn == 0 || n.pn > ROOT_DISPROVEN) {
      ktsume_hash_best_te(k, key, first);
      return n.pn == 0 ? ktsume_result::mate : ktsume_result::no_mate;
    }
    // The next pass must ask for more than the number just returned, or ktsume_search would answer
    // from the table without searching: 5 leads to a threshold of 6.
    n.pn += 1;
  }
}

ktsume_result ktsume_solve(kyokumen* k) {
  te first{};
  ktsume_result result = ktsume_root(k, &first);
  if (result != ktsume_result::mate) return result;
  tsume_key key;
  ktsume_key(k, &key);
  ktsume_state.run->best_length = 0;
  ktsume_state.run->best_empty_hand = 0;
  ktsume_extract_solution(k, 0, 0, &key);
  // Running out of time here turns a proven mate into time_limit, so ktsume_run copies no
  // unfinished line.
  if (ktsume_clock_passed()) return ktsume_result::time_limit;
  return ktsume_result::mate;
}

ktsume_result ktsume_run(kyokumen* position, te* solution, int* count, long long size_kb, int time_cs) {
  *count = 0;
  ktsume_state.last_call_count = 0;
  if (king_attacked(position, 1 - position->teban)) return ktsume_result::opponent_in_check;
  // Without the defender's king there is nothing to mate.
  const koma_record& king = position->koma[1 - position->teban];
  if (!on_board(king.x, king.y)) return ktsume_result::no_mate;
  run_memory memory;
  if (!memory.acquire(size_kb)) return ktsume_result::no_memory;
  // The search routines reach the move stack and the clock through this pointer, so it is set
  // before the solve starts.
  ktsume_state.run = memory.state.get();
  init_hash_keys();
  ktsume_hash_clear();
  ktsume_state.ktsume_time_limit.store(time_cs, std::memory_order_relaxed);
  ktsume_result result = ktsume_solve(position);
  // Saved now because the run's state is freed on return, while ktsume_call_count can be asked
  // later.
  ktsume_state.last_call_count = ktsume_state.run->calls;
  if (result == ktsume_result::mate) {
    *count = std::min(ktsume_state.run->best_length, KTSUME_SOLUTION_CAPACITY);
    std::copy_n(ktsume_state.run->best, *count, solution);
  }
  return result;
}

unsigned ktsume_call_count() { return ktsume_state.last_call_count; }
