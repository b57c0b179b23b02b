// An empty hook that the think driver calls after each iteration and the engine
// unload calls last.
#pragma once

void engine_hook();
