// Result codes of the quick mate search, for its root and for each node: a
// node is proven (mate), disproven (no mate) or left open at its threshold
// or a limit (undecided); the root answers the same three.
#pragma once

enum class ntsume_result : int {
  mate = 0,
  undecided = 1,  // a node: threshold reached or a limit; the root: a limit or a give-up rule
  no_mate = 2,
};
