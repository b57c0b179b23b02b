// The path rule shared by the deep and the proof-number mate searches: a check
// that only undoes or repeats what the attacker's previous move and the
// defender's reply did gains nothing, and is not searched.
#pragma once

#include "engine/te.h"

// True when the piece that d moved can go back to d's origin in one move.
bool tsume_can_return(const te* d);

// True when `check` is pruned against the two moves before it: the attacker's
// move before (`attacker_before`) and the defender's reply (`defender_last`).
bool tsume_pruned_by_path(const te* attacker_before, const te* defender_last, const te* check);
