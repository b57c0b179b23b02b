// Helpers for the doubly linked te lists the generators return.
#pragma once

#include "engine/te.h"

// Links array[0..count-1] in order; returns array, or null when count is 0.
te* link_te_array(te* array, int count);
// Takes t out of its chain (its neighbours are joined, t's own links stay) and
// returns the chain's head (t's next when t was the head). A null t changes nothing.
te* unlink_te(te* t, te* head);
