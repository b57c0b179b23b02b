// The replays that reuse a proof or a refutation the search already has for
// a sibling line: the proof replay (a sibling evasion is mated the way the
// model evasion was), the hardness replay (a sibling check is at least as
// hard as the model check), and the escape-in-one test of a defender node.
// Both replays follow the model line in the current light position.
#pragma once

#include "engine/te.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_node.h"

// True when the sibling line at node n is shown mated by replaying the model
// line (stored in the table), false when not shown.
bool ntsume_restricted_or(ntsume_node* n, const ntsume_piece_list& list, const te* sibling);
// True when the sibling line at node n is shown to be at least as hard as the
// model line (its proof number is at least the model's), false when not shown.
bool ntsume_restricted_and(ntsume_node* n, bool with_model);

// Flags of the escape-in-one test.
inline constexpr int ESCAPE_TABLE = 2;
inline constexpr int ESCAPE_TRIAL = 4;
// True when the defender node (its evasions ready) has an evasion after which
// no mate is possible at once.
bool ntsume_escape_in_one(ntsume_node* n, int flags);
