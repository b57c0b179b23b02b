// Helpers shared by the deep mate search's nodes: solver state, clock test,
// generation into the one move buffer, king and hand tests.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_state.h"

// Generation and the clock test work on one shared state, so two solves cannot overlap. Lists are
// written at move_buffer + used, but used is left alone: the caller adds the count while it needs
// the list and subtracts it afterwards, or deeper nodes would overwrite it. Elapsed time runs from
// start_ms, which the root sets.
ttsume_solver_state ttsume_state;

void ttsume_state_reset() {
  ttsume_solver_state& s = ttsume_state;
  // Reset field by field, since the atomic member makes the struct non-assignable.
  s.ttsume_time_limit_cs = 1000000;
  s.taisen_mode = 0;
  s.Gmaxdepth = 0;
  s.limitd = 0;
  s.last_status = ttsume_result::mate;
  s.extend = 0;
  s.ply = 0;
  s.used = 0;
  s.start_ms = 0;
  s.node_count = 0;
  std::fill(std::begin(s.move_stack), std::end(s.move_stack), te{});
  std::fill(std::begin(s.move_buffer), std::end(s.move_buffer), te{});
}

void ttsume_set_time_limit(std::int32_t centiseconds) { ttsume_state.ttsume_time_limit_cs.store(centiseconds); }
std::int32_t ttsume_time_limit() { return ttsume_state.ttsume_time_limit_cs.load(); }
std::uint32_t ttsume_node_count() { return ttsume_state.node_count; }

bool ttsume_clock_passed() {
  if (ttsume_state.node_count & 15) return false;
  std::int32_t limit = ttsume_state.ttsume_time_limit_cs.load(std::memory_order_relaxed);
  if (limit == TTSUME_NO_TIME_LIMIT) return false;
  // Whole centiseconds must exceed the limit: with 100, 1009 ms is still in time and 1010 ms is
  // not. A stop's 0 therefore acts from 10 ms on.
  std::uint32_t elapsed = (ntsume_clock_ms() - ttsume_state.start_ms) / 10;
  return elapsed > static_cast<std::uint32_t>(std::max<std::int32_t>(limit, 0));
}

int ttsume_hand_score(const kyokumen* k) {
  int attacker = 0, defender = 0;
  for (int kind = HI; kind <= FU; ++kind) {
    attacker += k->mochigoma[tsume_attacker][kind];
    defender += k->mochigoma[tsume_defender][kind];
  }
  // With 38 pieces besides the kings, the offset keeps the score from going negative, and the
  // maximum 5 * 38 + 38 = 228 fits the upper byte of a table value.
  return 5 * attacker - defender + 38;
}

namespace {

using generator = te* (*)(const kyokumen*, int*, te*, int);

// A generator drops what does not fit; a list that fills the space left is
// taken as cut short, so the caller aborts rather than miss a move.
bool gen_into_buffer(generator gen, const kyokumen* k, te** list, int* n) {
  int room = TTSUME_BUFFER_SIZE - ttsume_state.used;
  *list = room > 0 ? gen(k, n, ttsume_state.move_buffer + ttsume_state.used, room) : nullptr;
  if (room <= 0) *n = 0;
  return room > 0 && *n < room;
}

}  // namespace

bool ttsume_gen_checks(const kyokumen* k, te** list, int* n) {
  return gen_into_buffer(king_attacked(k, k->teban) ? gen_gyaku_oute : gen_oute, k, list, n);
}

bool ttsume_gen_evasions(const kyokumen* k, te** list, int* n) { return gen_into_buffer(gen_oute_nige, k, list, n); }

bool ttsume_futile_candidate(const kyokumen* k, const te& drop) {
  const kiki_record& r = kiki_at(k, drop.to_x, drop.to_y);
  int defender = k->teban, attacker = defender ^ 1;
  // Two attackers against one defender qualify only beside the king, where that one defence may be
  // the king's own; two against two never do.
  if (r.direct_count[attacker] <= r.direct_count[defender]) return false;
  if (r.direct_count[defender] == 0) return true;
  const koma_record& king = k->koma[defender];
  bool next_to_king = std::abs(king.x - drop.to_x) <= 1 && std::abs(king.y - drop.to_y) <= 1;
  return r.direct_count[defender] == 1 && next_to_king;
}
