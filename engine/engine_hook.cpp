// The engine's empty hook.
#include "engine/engine_hook.h"

void engine_hook() {}
