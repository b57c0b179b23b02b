// The words of the move notation that tell apart pieces of one kind that can
// reach the same square (右, 左, 直, 上, 寄, 引). Internal to notation.cpp.
#pragma once

#include <span>
#include <string>

#include "model/sashite.h"

struct NotationSquare {
  int file;
  int rank;
};

// The words for `move`, a board move, given the origins of the other pieces of
// the same kind that could also go to its destination (`others`, not empty,
// the move's own origin not among them). The words single out the move's
// piece among all of them, from the mover's point of view.
std::string DisambiguationWords(const Sashite& move, std::span<const NotationSquare> others);
