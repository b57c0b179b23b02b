// One numbered line of a KIF record: a move with its time, or a marker that
// ends the game.
#pragma once

#include <string_view>

#include "model/banmen.h"
#include "model/sashite.h"

struct KifMoveLine {
  enum Result {
    kNotNumbered,  // not the line of the expected number: passed over
    kMove,         // a move (completed on the position, not yet checked)
    kMarker,       // a marker of the side to move
    kUnreadable,   // the expected number, but no move or marker this reader knows
  };
  Sashite move;
  int seconds = 0;
};

// Reads `line` as the record line numbered `number` on `position`; (to_file,
// to_rank) of the previous move read stand for 同 (0, 0 before the first).
// The move's piece is the named type of the side to move, its captured piece
// the destination's; whether it really fits is left to the rules.
KifMoveLine::Result ParseKifMoveLine(std::string_view line, int number, const Banmen& position, int prev_to_file,
                                     int prev_to_rank, KifMoveLine& out);
