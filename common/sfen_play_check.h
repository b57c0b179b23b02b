// The checks a tool makes before it plays from a position given by a user in
// SFEN (common/sfen_text.h): a position the rules could never reach, or one
// where the side not to move stands in check, is refused with its reason.
#pragma once

#include <string>
#include <string_view>

#include "common/sfen_text.h"

// Why a position may not be played from, or empty when it may: at most one
// king a side, no pawn or lance on its last rank and no knight on its last
// two, no two unpromoted pawns of one side in a file, and the side not to
// move not in check. A side may have no king (mate problems).
std::string SfenPlayProblem(const SfenSetup& s);

// ParseSfen, then SfenPlayProblem: false with the reason for a position a
// tool should not use.
bool ParsePlayableSfen(std::string_view text, SfenSetup& out, std::string* error = nullptr);
