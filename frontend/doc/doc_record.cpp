// What the board view and the board-edit commands do to the record and the
// position: appending a move or marker, taking the last one back, and the
// handicap, stand, side-to-move and flip commands.
#include "frontend/doc/kvs2_doc.h"
#include "model/taikyoku.h"

// Handles both real moves and markers. A marker is recorded with the current board but changes
// nothing on it, so it asks for a redraw of the record window alone.
void CKVS2Doc::AppendMove(const Sashite& move, int seconds, int senkei, uint32_t yosoku) {
  game_.GoEnd();
  int hint = kHintRecordWindow;
  if (!move.IsMove()) {
    game_.kifu->Append(move, game_.banmen, seconds);
    game_.current_ply += 1;
    game_.current_node = game_.kifu->Tail();
  } else {
    hint = kHintRecordWindow | kHintBoard;
    if (game_.banmen.CheckMove(move, 1) != Banmen::kIllegal) {
      // The move is tried on a copy, so a failing DoMove leaves the game's board and record
      // untouched. Append is given the board from before the move, so banmen may only be replaced
      // after it.
      Banmen after = game_.banmen;
      if (after.DoMove(move, 1)) {
        KifuNode* node = game_.kifu->Append(move, game_.banmen, seconds);
        node->senkei = senkei;
        node->yosoku = yosoku;
        game_.banmen = after;
        game_.current_ply += 1;
        game_.current_node = node;
      }
    }
  }
  UpdateAllViews(hint);
  modified_ = true;
}

int CKVS2Doc::TakeBack(bool redraw) {
  game_.GoEnd();
  int seconds = 0;
  if (game_.current_ply > 0) {
    std::unique_ptr<KifuNode> last = game_.kifu->PopLast();
    if (last) {
      // AppendMove leaves the board alone for a marker, so only a real move is undone on it.
      if (last->move.IsMove()) game_.banmen.UndoMove(last->move);
      // The popped node is destroyed at the end of this block, so its seconds are copied out
      // first.
      seconds = last->seconds;
      game_.current_ply -= 1;
      game_.current_node = game_.kifu->Tail();
    }
  }
  if (redraw) UpdateAllViews(kHintRecordWindow | kHintBoard);
  modified_ = true;
  return seconds;
}

// ConfirmBoardChange must run first, since it may save the old record. On 0 the board is
// unchanged, and OnCommand then skips its follow-up step.
int CKVS2Doc::ApplyTeaiwari(int word) {
  if (!ConfirmBoardChange()) return 0;
  game_.banmen.SetTeaiwari(word);
  UpdateAllViews(kHintAll);
  return 1;
}

void CKVS2Doc::MoveStandPieces(bool from_hands, int side) {
  if (!ConfirmBoardChange()) return;
  if (from_hands)
    game_.banmen.HandToHand(side);
  else
    game_.banmen.BoardToHand(side);
  UpdateAllViews(kHintAll);
}

void CKVS2Doc::OnToggleTeban() {
  if (!ConfirmBoardChange()) return;
  game_.banmen.teban = 1 - game_.banmen.teban;
  UpdateAllViews(kHintAll);
}

void CKVS2Doc::OnFlipSides() {
  if (!ConfirmBoardChange()) return;
  game_.banmen.Flip();
  UpdateAllViews(kHintAll);
}
