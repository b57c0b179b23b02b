// Result codes of the deep mate search, returned by its nodes and its root,
// kept as table status and in the flags field of the checks being searched.
#pragma once

inline constexpr int TTSUME_MATE = 0;
inline constexpr int TTSUME_PAWN_DROP_ONLY = 2;  // the only mates end with a pawn drop
inline constexpr int TTSUME_ESTIMATE_MIN = 3;    // 3..29997: estimated work left
inline constexpr int TTSUME_ESTIMATE_MAX = 29997;
inline constexpr int TTSUME_UNRESOLVED = 29998;  // cut at the horizon; also the skip mark of a check
inline constexpr int TTSUME_DISTANCE = 29999;    // undecided because far drops were pruned
inline constexpr int TTSUME_NO_MATE = 30000;
inline constexpr int TTSUME_ABORTED = 30001;     // time limit passed or move buffer full
