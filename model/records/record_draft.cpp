/*
 * Keeps a record and its board in step while moves are read, then hands both to a game;
 * GameStartPosition works the other way, taking a game's board back to its start.
 */
#include "model/records/record_draft.h"

#include "model/taikyoku.h"

bool RecordDraft::PlayMove(const Sashite& move, int seconds) {
  if (!move.IsMove() || koma_type(move.captured) == kGyoku) return false;
  Banmen after = position;
  if (!after.DoMove(move, 1) || after.IsOute(koma_side(move.piece))) return false;
  // Append comes before the assignment because it is given the position the move was played from.
  kifu->Append(move, position, seconds);
  position = after;
  return true;
}

void RecordDraft::AppendMarker(const Sashite& marker, int seconds) { kifu->Append(marker, position, seconds); }

void RecordDraft::InstallInto(Taikyoku& game) {
  game.ReplaceRecord(std::move(kifu), position);
  // The record was handed over above; a new one keeps the pointer valid for later appends.
  kifu = std::make_unique<Kifu>();
  for (int side = 0; side < 2; ++side) {
    game.name[side] = name[side];
    game.player_type[side] = player_type[side];
    game.level[side] = level[side];
  }
}

bool GameStartPosition(const Taikyoku& game, Banmen& start) {
  start = game.banmen;
  return UndoMoves(start, game.current_node, game.current_ply) != 0;
}
