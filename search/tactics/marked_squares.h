// The marked squares of the game search: the change list of the last tracked
// move (the attack changes of the move just made), which the exchange logic
// extends with the squares along the lines an exchange opens.
#pragma once

#include "engine/kiki_change.h"

// The ply whose change list holds the marked squares (the last tracked
// move's); -1 when no tracked ply is in range.
int marked_ply();
// True when (x, y) is on the board and on the marked list.
bool is_marked(int x, int y);
// Appends (x, y) to the marked list (a record with zero changes) unless it is there.
void append_marked(int x, int y);
// The attack change record of (x, y) for the last tracked move; null when none is in range.
const kiki_change* marked_change(int x, int y);
