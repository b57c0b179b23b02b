// A game being read from a file, built aside from the game object: the new
// record, the position after its last node and the players. Only a reader that
// read its whole file puts it into the game, so a refused file changes nothing.
#pragma once

#include <memory>
#include <string>

#include "model/banmen.h"
#include "model/kifu.h"
#include "model/sashite.h"

class Taikyoku;

struct RecordDraft {
  std::unique_ptr<Kifu> kifu = std::make_unique<Kifu>();
  Banmen position;  // the position after the last node read
  std::string name[2];
  int player_type[2] = {0, 0};
  int level[2] = {0, 0};

  // Appends a move and plays it when it is legal on the position (strict
  // rules, the piece on its origin or in the mover's hand, the mover's king
  // not left in check, no king taken); false otherwise, nothing changed.
  bool PlayMove(const Sashite& move, int seconds);
  // Appends a marker; the position stays.
  void AppendMarker(const Sashite& marker, int seconds);

  // Puts record, position and players into the game.
  void InstallInto(Taikyoku& game);
};

// The game's start position: the current position with the nodes up to the
// current ply taken back; false when the record does not fit the position.
bool GameStartPosition(const Taikyoku& game, Banmen& start);
