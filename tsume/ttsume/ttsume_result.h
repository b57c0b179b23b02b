// Result codes of the deep mate search, returned by its nodes and its root,
// kept as table status and in the flags field of the checks being searched.
// The codes are ordered: a smaller one is nearer a mate, and the estimates
// between them add up as work left, so the numbers are fixed.
#pragma once

#include <algorithm>
#include <cstdint>

enum class ttsume_result : int {
  mate = 0,
  pawn_drop_only = 2,  // the only mates end with a pawn drop
  estimate_min = 3,    // 3..29997: estimated work left
  estimate_max = 29997,
  unresolved = 29998,  // cut at the horizon; also the skip mark of a check
  distance = 29999,    // undecided because far drops were pruned
  no_mate = 30000,
  aborted = 30001,  // time limit passed or move buffer full
};

// The code's number, for the sums of estimates.
inline constexpr long ttsume_value(ttsume_result r) { return static_cast<long>(r); }
// The estimate for work left, capped at estimate_max.
inline constexpr ttsume_result ttsume_estimate(long work) {
  return static_cast<ttsume_result>(std::min(work, ttsume_value(ttsume_result::estimate_max)));
}
inline constexpr bool ttsume_is_estimate(ttsume_result r) {
  return r >= ttsume_result::estimate_min && r <= ttsume_result::estimate_max;
}

// The code as kept in a check's flags field or a table entry, and back.
inline constexpr std::uint16_t ttsume_code_bits(ttsume_result r) { return static_cast<std::uint16_t>(r); }
inline constexpr ttsume_result ttsume_result_of(std::uint16_t bits) { return static_cast<ttsume_result>(bits); }
