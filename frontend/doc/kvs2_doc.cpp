// Construction of the document, the routing of its commands, and the mode
// tests the board view and the command table ask of it.
#include "frontend/doc/kvs2_doc.h"

#include "frontend/doc/document_view.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"
#include "platform/message_box.h"

namespace {

// The low four bits of the mode are its number and the bits above are flags: 0x13 is mode 3 with
// flag 0x10 set.
constexpr int kModeMask = 0xF;
constexpr int kFlagThinking = 0x10 | 0x20;
constexpr int kFlagsBlockingEdit = 0x10 | 0x100 | 0x200 | 0x400 | 0x800;

// The handicap commands and the words they set up.
struct TeaiwariCommand {
  int id;
  int word;
};
// The words combine as bits: 0x200 with 0x001 gives the 0x201 of kCmdHiKyouOchi, and 0x100 with
// 0x200 gives the 0x300 of kCmdNimaiOchi.
constexpr TeaiwariCommand kTeaiwariCommands[] = {
    {kCmdHirate, 0x000},       {kCmdKyouOchi, 0x001},   {kCmdKakuOchi, 0x100},
    {kCmdHishaOchi, 0x200},    {kCmdHiKyouOchi, 0x201}, {kCmdNimaiOchi, 0x300},
    {kCmdYonmaiOchi, 0x303},   {kCmdRokumaiOchi, 0x30F}, {kCmdKatagyoku, 0x400},
};

// The stand commands: from the hands (else from the board) to the side's hand.
struct StandCommand {
  int id;
  bool from_hands;
  int side;
};
// The side is the hand that receives the pieces, so kCmdHand0ToHand1 carries 1.
constexpr StandCommand kStandCommands[] = {
    {kCmdBoardToHand0, false, 0},
    {kCmdBoardToHand1, false, 1},
    {kCmdHand0ToHand1, true, 1},
    {kCmdHand1ToHand0, true, 0},
};

}  // namespace

CKVS2Doc::CKVS2Doc(Taikyoku& game, const DocServices& services)
    : game_(game), services_(services), title_(kTextUntitled) {}

// Converting to DocumentView needs the full view class, which the document's header only
// forward-declares.
void CKVS2Doc::AttachView(CKVS2View* view) { view_ = view; }

void CKVS2Doc::AttachView(DocumentView* view) { view_ = view; }

void CKVS2Doc::UpdateAllViews(int hint) {
  if (view_) view_->OnUpdate(hint);
}

// Tries the two tables, then the switch. True means the id belongs to the document, even when the
// user refused the change; false means it was not recognised.
bool CKVS2Doc::OnCommand(int id) {
  for (const TeaiwariCommand& c : kTeaiwariCommands) {
    if (c.id != id) continue;
    // One king: every other piece of the second player goes to its hand.
    if (ApplyTeaiwari(c.word) && id == kCmdKatagyoku) MoveStandPieces(false, 1);
    return true;
  }
  for (const StandCommand& c : kStandCommands) {
    if (c.id != id) continue;
    MoveStandPieces(c.from_hands, c.side);
    return true;
  }
  switch (id) {
    case kCmdStartMenu: OnStartMenu(); return true;
    case kCmdFileOpen: OnFileOpen(); return true;
    case kCmdFileSave: OnFileSave(); return true;
    case kCmdSavePosition: OnSavePosition(); return true;
    case kCmdToggleTeban: OnToggleTeban(); return true;
    case kCmdFlipSides: OnFlipSides(); return true;
    case kCmdShortThink: game_.tsume_short = 1; return true;
    case kCmdLongThink: game_.tsume_short = 0; return true;
    default: return false;
  }
}

// Only modes 0, 1 and 3 pass, whatever flags are set; otherwise it returns 0 before any redraw.
// The record itself is not touched here.
int CKVS2Doc::OnNewDocument() {
  const int nibble = game_.mode & kModeMask;
  if (nibble != 0 && nibble != 1 && nibble != 3) return 0;
  UpdateAllViews(kHintAll);
  if (view_ && view_->IsShown()) view_->RequestStartMenu();
  return 1;
}

void CKVS2Doc::OnStartMenu() {
  if (!OnNewDocument()) show_exclamation(kTextMenuRefused);
}

// Bit n of the set stands for mode n: with set 0xA, mode 3 gives (0xA >> 3) & 1 = 1 and mode 2
// gives 0. A thinking flag makes the answer 0 for every set.
int CKVS2Doc::IsMode(int set) const {
  if (game_.mode & kFlagThinking) return 0;
  return (set >> (game_.mode & kModeMask)) & 1;
}

// Gives 1 in mode 1, or in mode 3 with no thinking flag; 2 in mode 2 when a human is to move and
// no blocking flag is set; otherwise 0.
int CKVS2Doc::EditState() const {
  const int nibble = game_.mode & kModeMask;
  if (nibble == 1 || (nibble == 3 && !(game_.mode & kFlagThinking))) return 1;
  if (nibble == 2 && game_.player_type[game_.banmen.teban & 1] == Taikyoku::kHuman &&
      !(game_.mode & kFlagsBlockingEdit))
    return 2;
  return 0;
}

std::string record_folder_of(const std::string& path) {
  // For "a/b.kif" the slash is at 1, so two characters, "a/", are kept.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
