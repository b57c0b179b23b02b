// Stand-ins for the game flow and the document, minimal bodies of the
// operations that drawing and move input call, until the game flow's own
// code takes their place (this file goes then).
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/notice_box.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"

// Checks a board move against the shown position before the document stores it, and gives 0 if it
// is refused; a marker such as resignation skips both that check and the redraw.
int CKVS2View::ApplyMove(const Sashite& move, int senkei, uint32_t yosoku) {
  if (!services_.doc) return 0;
  Taikyoku& game = services_.doc->Game();
  if (move.IsMove() && !game.banmen.CheckMove(move, 1)) return 0;
  services_.doc->AppendMove(move, 0, senkei, yosoku);
  if (move.IsMove()) {
    DrawBoardAndHands();
    DrawSquare(move.to_file, move.to_rank, true);
    BlitAll();
  }
  return 1;
}

// The exchange returns the old value, so only the caller that turned false into true succeeds;
// that caller must call ReleaseBusy, and a refused one must not.
bool CKVS2View::TakeBusy() { return !busy_.exchange(true); }
void CKVS2View::ReleaseBusy() { busy_ = false; }

int CKVS2View::AskQuestion(const std::string& title, const std::string& text,
                           const std::string& buttons, int limit_ms, int x, int y) {
  (void)limit_ms;
  // A second question is refused while one is open. DropPiece takes this -1 as no answer.
  if (!services_.notices || services_.notices->IsOpen()) return -1;
  return services_.notices->Ask({title, text, buttons, x, y});
}

int CKVS2View::ShowMessage(const std::string& title, const std::string& text,
                           const std::string& buttons) {
  return AskQuestion(title, text, buttons, 0, -1, -1);
}

CKVS2Doc::CKVS2Doc(Taikyoku& game, const DocServices& services)
    : game_(game), services_(services) {}

void CKVS2Doc::AttachView(CKVS2View* view) { (void)view; }
bool CKVS2Doc::OnCommand(int id) {
  (void)id;
  return false;
}

// Gives 1 for free placing, 2 for a human's turn and 0 for no input. Mode 0x12 has nibble 2, but
// bit 0x10 blocks it, so the result is 0.
int CKVS2Doc::EditState() const {
  const int mode = game_.mode;
  const int nibble = mode & 0xF;
  if (nibble == 1 || (nibble == 3 && !(mode & 0x30))) return 1;
  if (nibble == 2 && game_.player_type[game_.banmen.teban] == Taikyoku::kHuman && !(mode & 0xF10)) {
    return 2;
  }
  return 0;
}

int CKVS2Doc::ConfirmBoardChange() {
  if (game_.kifu->Count() > 1) {
    game_.kifu->Clear();
    game_.current_ply = 0;
    game_.current_node = game_.kifu->Head();
  }
  modified_ = false;
  return 1;
}

void CKVS2Doc::AppendMove(const Sashite& move, int seconds, int senkei, uint32_t yosoku) {
  // Going to the end first makes the check, the stored position and the new node refer to the last
  // move.
  game_.GoEnd();
  if (!move.IsMove() || game_.banmen.CheckMove(move, 1)) {
    // The node is appended with the position before the move, so DoMove must come after it.
    KifuNode* node = game_.kifu->Append(move, game_.banmen, seconds);
    if (move.IsMove()) {
      game_.banmen.DoMove(move, 1);
      node->senkei = senkei;
      node->yosoku = yosoku;
    }
    ++game_.current_ply;
    game_.current_node = node;
  }
  modified_ = true;
}
