// Move input on the board: drag and drop or click and click with the left
// button, cancel or change a piece with the right button, the keyboard
// cursor, the movable-square marks, the promotion question and the board
// editor's free placing. A carried piece is out of the position while it is
// carried and goes back before a move is checked or when the carry ends.
#include <algorithm>
#include <cstdio>
#include <set>

#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "frontend/view/view_render_palette.h"
#include "model/taikyoku.h"

namespace {

// Bit added to both coordinates of the promotion question; AskQuestion hands it on unchanged to
// the notice box.
constexpr int kQuestionCentred = 0x10000;
// A game takes no input while the computer thinks, a hint is pending, an
// answer is replayed or the move is read aloud.
constexpr int kGameInputBlocked = 0xF10;

bool is_square(int x, int y) { return x >= 1 && x <= 9 && y >= 1 && y <= 9; }
// The hands use two file numbers outside the board. Code below computes side as x -
// kSenteHandFile, so the two numbers must stay consecutive.
bool is_hand(int x) { return x == kSenteHandFile || x == kGoteHandFile; }

// What a key does: pick or drop, escape, or a step on the screen.
struct KeyAction {
  enum Kind { kNone, kAction, kEscape, kStep } kind = kNone;
  int right = 0;  // screen steps: +1 right
  int down = 0;   // +1 down
};

// A row holds up to six keys. The first row uses all six and has no closing 0, so a search must
// also stop at the end of the array.
struct KeyRow {
  int keys[6];
  KeyAction action;
};

// The key table: Windows key codes (0 ends a row's list).
constexpr KeyRow kKeyTable[] = {
    {{12, 13, 32, 53, 73, 101}, {KeyAction::kAction}},
    {{27, 0}, {KeyAction::kEscape}},
    {{33, 57, 105, 0}, {KeyAction::kStep, +1, -1}},
    {{34, 51, 76, 99, 0}, {KeyAction::kStep, +1, +1}},
    {{35, 49, 74, 97, 0}, {KeyAction::kStep, -1, +1}},
    {{36, 55, 103, 0}, {KeyAction::kStep, -1, -1}},
    {{37, 52, 85, 100, 0}, {KeyAction::kStep, -1, 0}},
    {{38, 56, 104, 0}, {KeyAction::kStep, 0, -1}},
    {{39, 54, 79, 102, 0}, {KeyAction::kStep, +1, 0}},
    {{40, 50, 75, 98, 0}, {KeyAction::kStep, 0, +1}},
};

KeyAction key_action(int vk) {
  for (const KeyRow& row : kKeyTable) {
    for (int key : row.keys) {
      if (key == 0) break;
      if (key == vk) return row.action;
    }
  }
  // The default kind is kNone, which makes OnKeyDown report the key as unused.
  return {};
}

// The keyboard grid in which the hands continue the board: side 0's hand in
// virtual files 0 and -1 on ranks 6-9, side 1's in files 10 and 11 on ranks
// 1-4; odd kinds next to the board.
struct GridPoint {
  int file, rank;
};

// Kind 5 of side 0 is odd, so it lies in file 0 on rank 9 - 5 / 2 = 7; kind 4 of side 1 lies in
// file 11 on rank 3. Kind 0, the hand as a whole, shares the point of kind 1.
GridPoint grid_of(int x, int y) {
  if (x == kSenteHandFile) {
    if (y <= 1) return {0, 9};
    return {y % 2 ? 0 : -1, 9 - y / 2};
  }
  if (x == kGoteHandFile) {
    if (y <= 1) return {10, 1};
    return {y % 2 ? 10 : 11, 1 + y / 2};
  }
  return {x, y};
}

// Reverses grid_of and pulls points beyond a hand back to its edge. Point (0, 7) gives 2 * (9 - 7)
// + 1 = kind 5. The end rank holds a single kind, so both of its files lead to kFu.
CKVS2View::BoardPlace place_of(GridPoint p) {
  if (p.file <= 0) {
    const int rank = std::max(p.rank, 6);
    const int file = std::max(p.file, -1);
    if (rank == 9) return {kSenteHandFile, kFu};
    return {kSenteHandFile, 2 * (9 - rank) + (file == 0 ? 1 : 0)};
  }
  if (p.file >= 10) {
    const int rank = std::min(p.rank, 4);
    const int file = std::min(p.file, 11);
    if (rank == 1) return {kGoteHandFile, kFu};
    return {kGoteHandFile, 2 * (rank - 1) + (file == 10 ? 1 : 0)};
  }
  return {p.file, p.rank};
}

}  // namespace

// ---- places ----

CKVS2View::BoardPlace CKVS2View::HitTest(int x, int y) const {
  const DesignSize* layout = Layout();
  if (!layout) return {};
  const auto& k = layout->k;
  // The right and bottom edges are excluded, which keeps column and row within 0 to 8.
  if (x >= k[7] && y >= k[8] && x < k[7] + 9 * k[5] && y < k[8] + 9 * k[6]) {
    const int column = (x - k[7]) / k[5];
    const int row = (y - k[8]) / k[6];
    // With orientation_ set, the top left cell is file 9, rank 1; without it, file 1, rank 9.
    // Column 2 is therefore file 7 or file 3.
    return {orientation_ ? 9 - column : column + 1, orientation_ ? row + 1 : 9 - row};
  }
  auto inside = [&](const ViewRect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  for (int side = 0; side < 2; ++side) {
    // Kind 0 is the rectangle of the whole hand, tested first. A point in it but on no kind gives
    // y = 0, which cannot be picked up but still counts as a place to drop.
    if (!inside(HandRect(side, 0))) continue;
    for (int kind = 1; kind <= 7; ++kind) {
      if (inside(HandRect(side, kind))) return {kSenteHandFile + side, kind};
    }
    return {kSenteHandFile + side, 0};
  }
  return {};
}

// Leads back from a place to its rectangle, and gives an empty one for a place that does not
// exist.
ViewRect CKVS2View::PlaceRect(int x, int y) const {
  if (is_square(x, y)) return SquareRect(x, y);
  if (is_hand(x) && y >= 0 && y <= 7) return HandRect(x - kSenteHandFile, y);
  return {};
}

int CKVS2View::InputEditState() const { return services_.doc ? services_.doc->EditState() : 0; }

bool CKVS2View::InputInGame() const {
  const Taikyoku* game = ShownGame();
  return game && (game->mode & kModeMask) == kModeGame;
}

// ---- the carried piece ----

void CKVS2View::TakeOutCarried() {
  Banmen& b = ShownGame()->banmen;
  // picked_x_, picked_y_ and carried_piece_ must be set before this, because afterwards they are
  // the only record of the piece.
  if (is_square(picked_x_, picked_y_)) {
    b.At(picked_x_, picked_y_) = kNoKoma;
  } else if (b.Hand(picked_x_ - kSenteHandFile, picked_y_) > 0) {
    --b.Hand(picked_x_ - kSenteHandFile, picked_y_);
  }
  piece_out_ = true;
}

// The flag makes a second call harmless: a hand count would otherwise grow by one each time. A
// drop that has placed the piece clears the flag itself, so a later cancel adds nothing.
void CKVS2View::PutBackCarried() {
  if (!piece_out_) return;
  piece_out_ = false;
  Banmen& b = ShownGame()->banmen;
  if (is_square(picked_x_, picked_y_)) {
    b.At(picked_x_, picked_y_) = Koma(carried_piece_);
  } else {
    ++b.Hand(picked_x_ - kSenteHandFile, picked_y_);
  }
}

// Draws into the back buffer only, so the caller has to blit. The moving piece must stand on its
// square, since the moves are generated from the position.
void CKVS2View::MarkMovableSquares(int file, int rank) {
  const Banmen& b = ShownGame()->banmen;
  Sashite moves[Banmen::kMaxMoves];
  const int count = b.GenMoves(moves, file, rank);
  // A move with and without promotion has the same target; the set marks that square once.
  std::set<std::pair<int, int>> targets;
  for (int i = 0; i < count; ++i) targets.insert({moves[i].to_file, moves[i].to_rank});
  // Size index 2 gives a mark of 20 pixels, which in a square 40 wide starts 10 from the left.
  const int size = 4 * size_index_ + 12;
  for (const auto& [to_file, to_rank] : targets) {
    const ViewRect square = SquareRect(to_file, to_rank);
    back_buffer_->FillRect(square.left + (square.Width() - size) / 2,
                           square.top + (square.Height() - size) / 2, size, size, kMarkEntry);
  }
}

// Starts a carry and gives 1, or gives 0 with the position unchanged. A negative point_x means
// that the keyboard picked the piece and there is no mouse point.
int CKVS2View::PickUpPiece(int x, int y, int point_x, int point_y) {
  Taikyoku* game = ShownGame();
  if (!game || !CanDraw()) return 0;
  Banmen& b = game->banmen;
  const bool playing = InputEditState() == 2;

  // Only the side to move's pieces in a game; nothing from an empty place.
  Koma code = kNoKoma;
  if (is_square(x, y)) {
    code = b.At(x, y);
    if (playing && koma_is_piece(code) && koma_side(code) != b.teban) return 0;
    // Codes that are not pieces are treated like an empty square.
    if (!koma_is_piece(code)) code = kNoKoma;
  } else if (is_hand(x) && y >= 1 && y <= 7) {
    const int side = x - kSenteHandFile;
    if (playing && side != b.teban) return 0;
    if (b.Hand(side, y) > 0) code = koma_of(y, side);
  }
  if (code == kNoKoma) {
    picked_x_ = picked_y_ = 0;
    carried_piece_ = kNoKoma;
    return 0;
  }

  // The movable squares are found while the piece is still in place.
  const bool marks =
      playing && is_square(x, y) &&
      (game->show_movable || ((game->mode & kFlagHiddenPieces) && hidden_pieces_level_ < 2));

  // Carried: out of the position, its place redrawn.
  drag_point_x_ = drag_point_y_ = -1;
  drag_image_shown_ = false;
  // State 1 is a carry with the button still down, 2 a carry with no button held, 3 the second
  // press of click and click, and 4 a drop in progress; 0 is no carry.
  drag_state_ = 1;
  picked_x_ = x;
  picked_y_ = y;
  carried_piece_ = code;
  TakeOutCarried();
  DrawSquare(x, y, false, true);
  if (marks) {
    // TakeOutCarried has emptied the square, so the piece is set back just for move generation and
    // removed again.
    b.At(x, y) = code;
    MarkMovableSquares(x, y);
    b.At(x, y) = kNoKoma;
    BlitAll();
  }

  // The carried piece at the mouse, or raised above its place for the keyboard.
  if (point_x < 0) {
    const ViewRect r = PlaceRect(x, y);
    point_x = (r.left + r.right) / 2;
    point_y = (r.top + r.bottom) / 2 - CellSize() / 4;
  }
  DrawDragImage(point_x, point_y);
  return 1;
}

// Gives 1 when the drop has been dealt with and 0 when the caller must end the carry. After a 0 in
// the editing modes the piece is still out of the position; in a game it is already back.
int CKVS2View::DropPiece(int x, int y) {
  // Saved before the image is erased, to show the piece at the same point during the promotion
  // question.
  const int last_x = drag_point_x_, last_y = drag_point_y_;
  DrawDragImage(-1, -1);
  drag_state_ = 0;
  Taikyoku& game = *ShownGame();
  Banmen& b = game.banmen;
  const int mode = game.mode & kModeMask;

  if (mode == kModeEdit || mode == kModeTsume) {
    // The document must see a complete position when it is asked about the change, so the piece
    // goes in for the call and out again afterwards.
    if (services_.doc->IsModified()) {
      PutBackCarried();
      const int go_on = services_.doc->ConfirmBoardChange();
      TakeOutCarried();
      if (!go_on) return 0;
    }
    const bool from_hand = is_hand(picked_x_);
    if (is_square(x, y)) {
      const Koma found = b.At(x, y);
      // A king cannot be held in hand, so a piece from the hand may not replace one.
      if (from_hand && koma_type(found) == kGyoku) return 0;
      // The piece found changes places with the carried one: it goes to the square that was left,
      // or into the hand it came from as its unpromoted kind. Dropping on the starting square
      // finds nothing, as that square is empty during the carry.
      if (found) {
        if (from_hand) {
          ++b.Hand(picked_x_ - kSenteHandFile, koma_base_type(koma_type(found)));
          DrawSquare(picked_x_, koma_base_type(koma_type(found)), false, true);
        } else {
          b.At(picked_x_, picked_y_) = found;
        }
      }
      b.At(x, y) = carried_piece_;
      // The piece has its new place, so PutBackCarried must not return it to the old one as well.
      piece_out_ = false;
      DrawSquare(x, y, false, true);
      DrawSquare(picked_x_, picked_y_, false, true);
      return 1;
    }
    if (is_hand(x)) {
      if (koma_type(carried_piece_) == kGyoku) return 0;
      // A promoted piece enters the hand as its base kind, and either hand may receive it whatever
      // side it belonged to.
      const int kind = koma_base_type(koma_type(carried_piece_));
      ++b.Hand(x - kSenteHandFile, kind);
      piece_out_ = false;
      DrawSquare(x, kind, false, true);
      DrawSquare(picked_x_, picked_y_, false, true);
      return 1;
    }
    return 0;
  }

  // A game.
  if (game.show_movable) {
    // Redraws the board to remove the marks that PickUpPiece drew.
    DrawBoardAndHands();
    BlitAll();
  }
  // Comes before the exits below, so that each refused move leaves the position whole.
  PutBackCarried();
  if (!is_square(x, y)) return 0;
  Sashite move(picked_x_, picked_y_, x, y);
  if (!b.CompleteMove(move)) return 0;
  switch (b.CheckMove(move, 0)) {
    case Banmen::kIllegal:
      return 0;
    case Banmen::kPromoteCompulsory:
      move.promote = 1;
      break;
    case Banmen::kPromoteOptional: {
      DrawDragImage(last_x, last_y);
      const int answer = AskPromotion(x);
      DrawDragImage(-1, -1);
      // A question that was not answered, or could not be opened, refuses the move instead of
      // choosing for the player.
      if (answer != 0 && answer != 1) return 0;
      // The first button, answer 0, means promote.
      move.promote = answer == 0 ? 1 : 0;
      break;
    }
    default:
      break;
  }
  // If another action holds the busy flag, the move is dropped without effect; the 1 keeps
  // DropWithFouls from counting it as a foul.
  if (!TakeBusy()) return 1;
  ApplyMove(move, 0, 0);
  ReleaseBusy();
  return 1;
}

// Places the question on the middle of the target file and halfway down the board. With k[8] = 20
// and k[6] = 40, the height is 20 + 360 / 2 = 200 below the window's top.
int CKVS2View::AskPromotion(int file) {
  const ViewRect column = SquareRect(file, 1);
  const auto& k = design_->current.k;
  const ViewRect screen = services_.host ? services_.host->ClientRectOnScreen() : ViewRect{};
  const int x = screen.left + (column.left + column.right) / 2;
  const int y = screen.top + k[8] + k[6] * 9 / 2;
  return AskQuestion(kTextPromoteTitle, kTextPromoteQuestion, kTextPromoteButtons, 0,
                     x | kQuestionCentred, y | kQuestionCentred);
}

// Ends a carry and decides what a refused drop costs. Outside a game the piece simply goes back;
// in a game DropPiece has returned it already, so only the drawing is reset.
void CKVS2View::DropWithFouls(int x, int y) {
  if (DropPiece(x, y)) return;
  if (!InputInGame()) {
    CancelDrag(true);
    return;
  }
  CancelDrag(false);
  // Putting the piece back where it came from is no foul; for a hand, any kind's place in that
  // hand will do.
  if (x == picked_x_ && (is_hand(x) || y == picked_y_)) return;
  Taikyoku& game = *ShownGame();
  if (!(game.mode & kFlagHiddenPieces) || hidden_pieces_level_ != 2) return;
  // -1 means fouls are not counted. With 1 left, this foul leaves 0 and shows the message, and the
  // next one loses the game.
  if (game.fouls_left == -1) {
    ShowMessage(kTextFoulTitle, kTextFoulMessage, kTextFoulButton);
  } else if (game.fouls_left <= 0) {
    ApplyMove(Sashite::Marker(kSashiteHansokuMake, game.banmen.teban), 0, 0);
  } else {
    --game.fouls_left;
    char text[160];
    std::snprintf(text, sizeof text, kTextFoulCountMessage, game.fouls_left);
    ShowMessage(kTextFoulTitle, text, kTextFoulButton);
  }
}

void CKVS2View::CancelDrag(bool put_back) {
  HideKeyCursor();
  DrawDragImage(-1, -1);
  drag_state_ = 0;
  if (put_back) PutBackCarried();
  // Follows the return of the piece, so the redrawn board shows it in its place again.
  DrawBoardAndHands();
  if (services_.host) services_.host->Repaint();
}

// ---- mouse ----

void CKVS2View::HideKeyCursor() {
  if (!key_cursor_shown_) return;
  DrawKeyCursor(false);
  key_cursor_shown_ = 0;
}

void CKVS2View::OnLButtonDown(int x, int y, unsigned flags) {
  (void)flags;
  HideKeyCursor();
  if (!CanDraw() || InputEditState() == 0) return;
  if (drag_state_ == 0) {
    const BoardPlace hit = HitTest(x, y);
    // Needs both numbers: y = 0 is the bare area of a hand, with nothing to pick up.
    if (hit.x && hit.y) PickUpPiece(hit.x, hit.y, x, y);
  } else if (drag_state_ == 2) {
    // The second click only arms the drop here; its release carries it out.
    drag_state_ = 3;
  }
}

void CKVS2View::OnLButtonUp(int x, int y, unsigned flags) {
  (void)flags;
  HideKeyCursor();
  if (drag_state_ == 0 || !CanDraw()) return;
  const BoardPlace hit = HitTest(x, y);
  // Letting go outside the board and hands cancels the carry, even one that was only waiting for
  // its second click.
  if (hit.x == 0) {
    CancelDrag(true);
  } else if (drag_state_ == 1 && hit.x == picked_x_ && hit.y == picked_y_) {
    // Release on the starting place turns the drag into a carry without a button, so a click picks
    // the piece up.
    drag_state_ = 2;
  } else if (drag_state_ == 1 || drag_state_ == 3) {
    drag_state_ = 4;
    DropWithFouls(hit.x, hit.y);
  }
}

void CKVS2View::OnMouseMove(int x, int y, unsigned flags) {
  (void)flags;
  if (drag_state_ == 0) return;
  HideKeyCursor();
  DrawDragImage(x, y);
}

void CKVS2View::OnRButtonDown(int x, int y, unsigned flags) {
  (void)flags;
  HideKeyCursor();
  // During a carry the right button cancels and does nothing else, even in the editor.
  if (drag_state_ != 0) {
    CancelDrag(true);
    return;
  }
  if (!CanDraw() || InputEditState() != 1) return;
  const BoardPlace hit = HitTest(x, y);
  if (!is_square(hit.x, hit.y)) return;
  Banmen& b = ShownGame()->banmen;
  if (!koma_is_piece(b.At(hit.x, hit.y))) return;
  if (!services_.doc->ConfirmBoardChange()) return;
  // Read again, because the confirmation above runs document code between the check and the
  // change.
  const Koma code = b.At(hit.x, hit.y);
  const int kind = koma_type(code);
  // Adding 8 steps through unpromoted and promoted for one side, then for the other: 1, 9, 17, 25
  // and back to 1. Gold and king have no promoted form, so 16 changes just their side.
  const int step = kind == kKin || kind == kGyoku ? 16 : 8;
  b.At(hit.x, hit.y) = Koma((code + step) & 0x1F);
  DrawSquare(hit.x, hit.y, false, true);
}

void CKVS2View::OnRButtonUp(int x, int y, unsigned flags) {
  (void)x;
  (void)y;
  (void)flags;
  HideKeyCursor();
}

void CKVS2View::OnActivateView(bool active) {
  // With the cursor hidden nothing happens, so a carry by mouse goes on; one by keyboard is
  // cancelled below.
  if (active || !key_cursor_shown_) return;
  DrawKeyCursor(false);
  if (drag_state_ != 0) CancelDrag(true);
  key_cursor_shown_ = 0;
}

// ---- keyboard ----

bool CKVS2View::KeyInputAllowed() const {
  const Taikyoku* game = ShownGame();
  if (!game) return false;
  const int mode = game->mode & kModeMask;
  if (mode == kModeEdit) return true;
  // This mode does not ask whose turn it is; it only waits while the thinking flag is set.
  if (mode == kModeTsume) return !(game->mode & kFlagThinking);
  return mode == kModeGame && game->player_type[game->banmen.teban] == Taikyoku::kHuman &&
         !(game->mode & kGameInputBlocked);
}

// Works on the current cursor place, so the frame has to be removed before key_cursor_x_ and
// key_cursor_y_ change.
void CKVS2View::DrawKeyCursor(bool show) {
  key_frame_on_window_ = show;
  CopyToWindow(PlaceRect(key_cursor_x_, key_cursor_y_));
}

// Gives true when the key was used. The first key only reveals a hidden cursor; its step or action
// is not carried out.
bool CKVS2View::OnKeyDown(int vk) {
  if (!KeyInputAllowed() || !CanDraw()) return false;
  const KeyAction action = key_action(vk);
  if (action.kind == KeyAction::kNone) return false;
  if (action.kind == KeyAction::kEscape) {
    DrawKeyCursor(false);
    key_cursor_shown_ = 0;
    if (drag_state_ != 0) CancelDrag(true);
    return true;
  }
  // A hidden cursor is only shown (not during a mouse carry).
  if (!key_cursor_shown_) {
    if (drag_state_ == 0) {
      key_cursor_shown_ = 1;
      DrawKeyCursor(true);
    }
    return true;
  }
  if (action.kind == KeyAction::kStep) {
    StepKeyCursor(action.right, action.down);
    return true;
  }
  // The action key drops a carried piece or picks one up.
  if (drag_state_ == 2) {
    drag_state_ = 4;
    // Cleared before the drop, so a cancel during it does not try to erase a frame that is not
    // shown.
    key_cursor_shown_ = 0;
    DropWithFouls(key_cursor_x_, key_cursor_y_);
  } else if (drag_state_ == 0) {
    DrawKeyCursor(false);
    if (PickUpPiece(key_cursor_x_, key_cursor_y_, -1, -1)) {
      // There is no button release to wait for, so the carry goes straight to state 2 and the next
      // action key drops the piece.
      drag_state_ = 2;
    } else {
      DrawKeyCursor(true);
    }
  }
  return true;
}

void CKVS2View::StepKeyCursor(int right, int down) {
  // Screen steps in board files and ranks.
  const int file_step = orientation_ ? -right : right;
  // With orientation 0 the ranks grow upwards on the screen, so one step down is rank - 1.
  const int rank_step = orientation_ ? down : -down;
  const GridPoint from = grid_of(key_cursor_x_, key_cursor_y_);
  GridPoint to{from.file + file_step, std::clamp(from.rank + rank_step, 1, 9)};
  // From file 1 the hand of side 0 is reached only at rank 5 or higher; nearer the other end the
  // cursor stays on the board. From (1, 5) the step gives (0, 5), which place_of moves to rank 6,
  // kind 7. The next line mirrors this for side 1.
  if (from.file == 1 && to.file == 0 && to.rank < 5) to.file = 1;
  if (from.file == 9 && to.file == 10 && to.rank > 5) to.file = 9;
  const BoardPlace place = place_of(to);

  // While carrying, the carried piece follows the cursor instead of the frame.
  if (drag_state_ != 0) {
    // The frame was removed at pick-up, so only the position and the image of the piece need to
    // move.
    key_cursor_x_ = place.x;
    key_cursor_y_ = place.y;
    const ViewRect r = PlaceRect(place.x, place.y);
    DrawDragImage((r.left + r.right) / 2, (r.top + r.bottom) / 2 - CellSize() / 4);
    return;
  }
  DrawKeyCursor(false);
  key_cursor_x_ = place.x;
  key_cursor_y_ = place.y;
  DrawKeyCursor(true);
}
