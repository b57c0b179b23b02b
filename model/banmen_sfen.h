// SFEN, the usual position notation of shogi software, read into and written
// from the game model's Banmen (through the shared reader and writer common/sfen_text.h),
// with USI moves, for the tools and the tests.
//   lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1
// Ranks from rank 1 down, each from file 9 to file 1; upper case is the first
// player (b), lower case the second (w); + marks a promoted piece.
#pragma once

#include <string>
#include <string_view>

#include "model/banmen.h"

// Sets up `out` from an SFEN (an optional leading "sfen " and the trailing
// move number are accepted). The box is recounted and the handicap word
// detected from it. On failure returns false, leaves `out` as it was and, when
// `error` is given, says why.
// "startpos" is the even game.
bool ReadSfen(std::string_view sfen, Banmen& out, std::string* error = nullptr);

// ReadSfen of a position a tool may use: one the checks of SfenPlayProblem
// (common/sfen_play_check.h) pass.
bool ReadPlayableSfen(std::string_view sfen, Banmen& out, std::string* error = nullptr);

// The SFEN of a position, with the given move number.
std::string WriteSfen(const Banmen& position, int move_number = 1);

// A move in USI notation ("7g7f", "8h2b+", "P*5e"; rank a is rank 1) on a
// position, completed from it. False when the text is no move or the origin
// holds nothing to move.
bool ReadUsiMove(const Banmen& position, std::string_view usi, Sashite& move);

// The USI text of a move, for test messages.
std::string WriteUsiMove(const Sashite& move);

// A move that the caller knows to be well formed; a bad one aborts.
Sashite UsiMove(const Banmen& position, std::string_view usi);

// The same position seen from the other side: board turned round, pieces
// and hands exchanged between the players, the other side to move. A rule
// result must not change under it.
Banmen MirroredPosition(const Banmen& position);
// The USI text of the mirrored move.
std::string MirroredUsi(std::string_view usi);

// A position from an SFEN that the caller knows to be good; a bad one aborts
// with its reason, so that a typo in a test's table fails loudly.
Banmen SfenPosition(std::string_view sfen);
