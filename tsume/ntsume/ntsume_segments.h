// Which segment of a node's list a move belongs to, read from its flags.
//
// Evasion flags: 1 king move, 2 capture, 8 | (i - 1) interposing drop and
// 0x10 | (i - 1) interposing board move on the i-th line square. Check flags:
// 1 direct, 8 | (d - 1) distant drop, 0x40 (| 0x80) discovered. 0x20 marks a
// promotion twin: its non-promoting member is the deferred one.
#pragma once

#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/te.h"

// The twin bit, the same in both generators' flags.
inline constexpr std::uint16_t TE_FLAG_TWIN = OUTE_TWIN;
static_assert(OUTE_TWIN == NIGE_TWIN);
// The line distance - 1 in an interposition's or a distant drop's low bits.
inline constexpr std::uint16_t TE_FLAG_DISTANCE = 0x07;
// The check bit set only by a double check (direct and discovered).
inline constexpr std::uint16_t TE_FLAG_DOUBLE_CHECK = OUTE_DOUBLE & ~OUTE_DISCOVERED;

enum class and_segment { capture, king, aigoma, deferred };
enum class or_segment { main, distant, deferred };

inline bool is_deferred_twin(const te& t) { return (t.te_flags & TE_FLAG_TWIN) && !t.naru; }
inline bool is_promoting_twin(const te& t) { return (t.te_flags & TE_FLAG_TWIN) && t.naru; }

// The low bits of an interposition's flags hold the line distance - 1, so the
// interposition bits are tested first.
inline bool is_aigoma(const te& t) { return (t.te_flags & (NIGE_DROP | NIGE_MOVE)) != 0; }
inline bool is_aigoma_drop(const te& t) { return (t.te_flags & (NIGE_DROP | NIGE_MOVE)) == NIGE_DROP; }
inline int aigoma_distance(const te& t) { return (t.te_flags & TE_FLAG_DISTANCE) + 1; }

inline and_segment and_segment_of(const te& t) {
  if (is_aigoma(t)) return and_segment::aigoma;
  if (t.te_flags & NIGE_CAPTURE) return is_deferred_twin(t) ? and_segment::deferred : and_segment::capture;
  return and_segment::king;
}

inline or_segment or_segment_of(const te& t) {
  if (is_deferred_twin(t)) return or_segment::deferred;
  if ((t.te_flags & (OUTE_DISCOVERED | OUTE_DROP_FAR)) == OUTE_DROP_FAR) return or_segment::distant;
  return or_segment::main;
}
