// Drawing the board into the back buffer: the frame with its coordinates,
// the squares with their pieces, the hands, the player names and the side to
// move; the hidden-pieces drawing.
#include "frontend/doc/kvs2_doc.h"
#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "frontend/view/view_render_palette.h"
#include "model/taikyoku.h"

// The condition for all drawing into the back buffer. CopyFromBoard, DrawPiece, DrawSquarePiece
// and DrawHandSlot use the images without testing them, so their callers have to ask this first.
bool CKVS2View::CanDraw() const { return Layout() && back_buffer_ && board_image_ && piece_sheet_; }

// Erases by restoring the board picture. The picture lies at k[3], k[4] in the back buffer, so
// with k[3] = 10 a rectangle starting at x 50 is taken from column 40 of the picture.
void CKVS2View::CopyFromBoard(const ViewRect& rect) {
  const auto& k = design_->current.k;
  back_buffer_->CopyRect(rect.left, rect.top, rect.Width(), rect.Height(), *board_image_,
                         rect.left - k[3], rect.top - k[4]);
}

void CKVS2View::CopyToWindow(const ViewRect& rect) {
  if (services_.host && rect.Width() > 0 && rect.Height() > 0) services_.host->RepaintRect(rect);
}

// The sheet has one column per kind and two rows, in cells of c by c: kind 3 in row 1 at c = 24 is
// taken from (72, 24).
void CKVS2View::DrawPiece(int x, int y, int kind, int row) {
  const int c = CellSize();
  back_buffer_->CopyRectTransparent(x, y, c, c, *piece_sheet_, kind * c, row * c);
}

// The row follows the direction a piece faces on screen, not its owner alone: side 0 uses row 0
// when orientation_ is set and row 1 when it is not.
int CKVS2View::PieceRow(Koma code) const {
  const int owner = koma_side(code);
  return orientation_ ? owner : 1 - owner;
}

bool CKVS2View::HiddenPieces() const {
  const Taikyoku* game = ShownGame();
  return game && (game->mode & kFlagHiddenPieces);
}

void CKVS2View::DrawBoardFrame() {
  if (!CanDraw()) return;
  // The squares start at k[7], k[8] and measure k[5] by k[6]. All four strips are restored
  // although only two carry labels, because turning the board moves the labels to the opposite
  // sides.
  const auto& k = design_->current.k;
  const int c = CellSize();
  // The strips around the squares.
  CopyFromBoard({k[7], k[8] - c, k[7] + 9 * k[5], k[8]});
  CopyFromBoard({k[7] - c, k[8], k[7], k[8] + 9 * k[6]});
  CopyFromBoard({k[7], k[8] + 9 * k[6], k[7] + 9 * k[5], k[8] + 9 * k[6] + c});
  CopyFromBoard({k[7] + 9 * k[5], k[8], k[7] + 9 * k[5] + c, k[8] + 9 * k[6]});

  // The labels, embossed in three of the board's own colours.
  const int v = c == 24 ? 0 : 2;
  // The margin v is taken off both sides of a half-cell box: c = 24 gives v 0 and t 12, c = 40
  // gives v 2 and t 16.
  const int t = c / 2 - 2 * v;
  // The order makes the relief: the two copies shifted by one pixel go first and the unshifted
  // text covers their middle.
  auto label = [&](int x, int y, const char* text) {
    const int format = kTextCenter | kTextVCenter | kTextSingleLine;
    DrawFittedText(*back_buffer_, {x + 1, y + 1, x + 1 + t, y + 1 + t}, true, text, format,
                   kCornerEntry);
    DrawFittedText(*back_buffer_, {x - 1, y - 1, x - 1 + t, y - 1 + t}, true, text, format,
                   kGridEntry);
    DrawFittedText(*back_buffer_, {x, y, x + t, y + t}, true, text, format, kSquareEntry);
  };
  for (int file = 1; file <= 9; ++file) {
    // With orientation_ set, file 1 is the rightmost column, 8; otherwise it is column 0.
    const int column = orientation_ ? 9 - file : file - 1;
    // Half a square less a quarter cell centres the half-cell box on the column.
    const int x = k[7] + k[5] / 2 - c / 4 + column * k[5] + v;
    const int y = orientation_ ? k[8] - c / 2 + v : k[8] + 9 * k[6] + v;
    label(x, y, kTextFileLabels[file - 1]);
  }
  for (int rank = 1; rank <= 9; ++rank) {
    const int row = orientation_ ? rank - 1 : 9 - rank;
    const int x = orientation_ ? k[7] + 9 * k[5] + v : k[7] - c / 2 + v;
    const int y = k[8] + k[6] / 2 - c / 4 + row * k[6] + v;
    label(x, y, kTextRankLabels[rank - 1]);
  }
}

void CKVS2View::DrawSquarePiece(int file, int rank) {
  const Taikyoku* game = ShownGame();
  if (!game) return;
  const Koma code = game->banmen.At(file, rank);
  if (!koma_is_piece(code)) return;
  // At any hidden level other than 0 the square stays empty; at level 0 a blank piece is drawn,
  // still facing its owner's way.
  if (HiddenPieces() && hidden_pieces_level_ != 0) return;
  const int kind = HiddenPieces() ? kBlankPieceKind : koma_type(code);
  const ViewRect square = SquareRect(file, rank);
  const int c = CellSize();
  DrawPiece(square.left + (square.Width() - c) / 2, square.top + (square.Height() - c) / 2, kind,
            PieceRow(code));
}

void CKVS2View::DrawHandSlot(int side, int kind) {
  const Taikyoku* game = ShownGame();
  if (!game) return;
  const ViewRect slot = HandRect(side, kind);
  // Restored before the count is tested, so a slot whose last piece was dropped is wiped too.
  CopyFromBoard(slot);
  int count = game->banmen.Hand(side, kind);
  // Every kind then shows exactly one piece, held or not, so the hand gives nothing away.
  if (HiddenPieces() && hidden_pieces_level_ > 0) count = 1;
  if (count <= 0) return;
  const int c = CellSize();
  const int row = (orientation_ ? side : 1 - side) == 0 ? 0 : 1;
  const int drawn_kind = HiddenPieces() && hidden_pieces_level_ == 0 ? kBlankPieceKind : kind;
  const int centre = slot.left + slot.Width() / 2;
  if (count == 1) {
    DrawPiece(centre - c / 2, slot.top, drawn_kind, row);
  } else if (count == 2 && kind == kFu) {
    // Two pawns stand side by side around the centre instead of being spread to the ends of the
    // slot.
    DrawPiece(centre - c, slot.top, drawn_kind, row);
    DrawPiece(centre, slot.top, drawn_kind, row);
  } else {
    // The count is at least 2 here, so the divisor is never 0. A slot 60 wide with c = 24 and 4
    // pieces gives step 12: they start at 0, 12, 24 and 36, and the last ends at the slot's edge.
    const int step = (slot.Width() - c) / (count - 1);
    for (int i = 0; i < count; ++i) DrawPiece(slot.left + i * step, slot.top, drawn_kind, row);
  }
}

// Changes the back buffer only; the caller brings it to the window, as RedrawAfterStep does with
// Repaint.
void CKVS2View::DrawBoardAndHands() {
  if (!CanDraw()) return;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      CopyFromBoard(SquareRect(file, rank));
      DrawSquarePiece(file, rank);
    }
  }
  for (int side = 0; side < 2; ++side) {
    CopyFromBoard(HandRect(side, 0));
    for (int kind = 1; kind <= 7; ++kind) DrawHandSlot(side, kind);
  }
}

// For a hand, x selects the side and y the kind, and highlight has no effect. Coordinates outside
// both ranges are ignored.
void CKVS2View::DrawSquare(int x, int y, bool highlight, bool copy) {
  if (!CanDraw()) return;
  if (x >= 1 && x <= 9 && y >= 1 && y <= 9) {
    const ViewRect square = SquareRect(x, y);
    if (highlight) {
      back_buffer_->FillRect(square.left, square.top, square.Width() - 1, square.Height() - 1,
                             kMarkEntry);
    } else {
      CopyFromBoard(square);
    }
    DrawSquarePiece(x, y);
    if (copy) {
      const int c = CellSize();
      const int left = square.left + (square.Width() - c) / 2;
      const int top = square.top + (square.Height() - c) / 2;
      CopyToWindow({left, top, left + c, top + c});
    }
  } else if ((x == kSenteHandFile || x == kGoteHandFile) && y >= 1 && y <= 7) {
    // Relies on the two hand files being consecutive numbers, so that the difference is side 0 or
    // 1.
    DrawHandSlot(x - kSenteHandFile, y);
    if (copy) CopyToWindow(HandRect(x - kSenteHandFile, y));
  }
}

void CKVS2View::DrawPlayerNames() {
  if (!CanDraw()) return;
  const Taikyoku* game = ShownGame();
  for (int side = 0; side < 2; ++side) {
    const ViewRect box = NameRect(side);
    // The box is wiped even without a game, so old names do not remain.
    CopyFromBoard(box);
    if (game) {
      DrawBoardText(game->name[side], {box.left, box.top, box.right, box.bottom}, false,
                    kTextCenter | kTextVCenter | kTextSingleLine, kBlackEntry);
    }
  }
}

void CKVS2View::DrawBoardText(std::string_view text, const TextBox& box, bool bold, int format,
                              int index) {
  if (!back_buffer_ || size_index_ < 0) return;
  // The font grows with the size index: 0 gives 12, 1 gives 16, 2 gives 20.
  StampText(*back_buffer_, box, GothicFont(4 * size_index_ + 12, bold, false), text, format, index);
}

void CKVS2View::ShowSideToMove() {
  const Taikyoku* game = ShownGame();
  if (!game || !services_.host) return;
  // Both 0 and 0x400 get the even-game wording; any other value names the sides as in a handicap
  // game.
  const bool handicap = game->banmen.Teaiwari != 0 && game->banmen.Teaiwari != 0x400;
  const bool first = game->banmen.teban == 0;
  const char* text = handicap ? (first ? kTextShitateToMove : kTextUwateToMove)
                              : (first ? kTextSenteToMove : kTextGoteToMove);
  services_.host->SetStatusPane(2, text);
}
