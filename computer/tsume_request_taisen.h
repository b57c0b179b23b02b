// The versus-mate move search on an engine position (engine side only).
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The book move, else taisen_te within the depth limit: true with *out,
// false when there is none.
[[nodiscard]] bool taisen_search(kyokumen* position, te* out, int depth_limit);
