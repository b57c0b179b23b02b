// The engine's consistency check of a te that comes from outside the engine
// against a position, with one error text per failure, and the filling of a
// te's piece ids from the position.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// 0 when the te fits the position (a pass always fits), else 1 after handing the
// error text to engine_log.
int check_te(const kyokumen* k, const te* t);
// Sets my_number and his_Number of t from the position.
void te_numbers(const kyokumen* k, te* t);
