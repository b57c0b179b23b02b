// Comparing engine positions table by table, and rebuilding a position from
// scratch (by the set-up sequence) to check its incremental updates: what the
// mate-solver runs (tsume/tsume_*_run.h) and the tests report when a search
// does not give its position back as it was given.
#pragma once

#include <string>

#include "engine/kyokumen.h"

// Empty when a and b are equal in every meaningful field (hand stacks only up
// to their counts, hand pieces only by x); else a description of the first
// differences.
std::string kyokumen_difference(const kyokumen& a, const kyokumen& b);

// The position rebuilt by the set-up sequence from k's board pieces (same ids),
// hand counts and side to move.
kyokumen kyokumen_rebuilt(const kyokumen& k);

// Empty when k's incremental tables equal its rebuild and its hand stacks hold
// exactly the ids of the pieces in hand; else what differs.
std::string incremental_difference(const kyokumen& k);
