// SFEN positions and USI move strings on the engine position, for the tools
// and the tests. An SFEN line ("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
// or "startpos") is read by the shared reader (common/sfen_text.h) and set up
// through the engine's set-up sequence; the shared writer makes the text.
#pragma once

#include <string>
#include <string_view>

#include "engine/kyokumen.h"
#include "engine/te.h"

inline constexpr const char* SFEN_HIRATE = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// Sets up k from an SFEN line; false (k unspecified, *error says why) on bad input.
bool sfen_to_kyokumen(std::string_view sfen, kyokumen* k, std::string* error = nullptr);
// The same for a position a tool may use: one the checks of SfenPlayProblem
// (common/sfen_play_check.h) pass.
bool playable_sfen_to_kyokumen(std::string_view sfen, kyokumen* k, std::string* error = nullptr);
// The SFEN of k (move number 1).
std::string kyokumen_to_sfen(const kyokumen* k);

// A move as a USI string ("7g7f", "8h2b+", "P*5e", "pass").
std::string te_to_usi(const te& t);
// Builds the te of a USI move on k (ids and codes from the position); false when
// the text does not name a piece of the side to move or a held piece.
bool usi_to_te(const kyokumen* k, std::string_view usi, te* t);
