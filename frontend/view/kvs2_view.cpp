// Construction of the board view and the routing of its messages, commands
// and document updates to the handlers of each concern.
#include "frontend/view/kvs2_view.h"

#include "frontend/ui/messages.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/record_window.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"
#include "platform/window_timer.h"

// Registers the view with its poster and timer and routes what comes back: posted messages,
// command ids and document hints each reach the handler of their concern. Work that should run
// after its caller has returned goes through Post and arrives again in OnMessage. The handlers
// share the game object owned by the document, so Game() needs a document, while the other
// services used here may be null and are tested first.
CKVS2View::CKVS2View(const ViewServices& services) : services_(services) {
  if (services_.poster) {
    target_ = services_.poster->AddTarget([this](const PostedMessage& m) { OnMessage(m); });
  }
  if (services_.timer) services_.timer->SetTickHandler([this](int id) { OnTimer(id); });
  if (services_.doc) CheckOptionRanges();
}

// Both registered callbacks capture this, so they are taken back before the view goes away.
CKVS2View::~CKVS2View() {
  if (services_.timer) {
    // The timer is stopped only while it runs under the id this view started; current_timer_ 0
    // means the view has none running.
    if (services_.timer->CurrentId() == current_timer_ && current_timer_) services_.timer->Stop();
    services_.timer->SetTickHandler(nullptr);
  }
  if (services_.poster && target_) services_.poster->RemoveTarget(target_);
}

void CKVS2View::OnMessage(const PostedMessage& message) {
  switch (message.message) {
    case kMsgMaximizeFrame:
      if (services_.host) services_.host->MaximizeFrame();
      break;
    case kMsgOpenStartMenu:
      OnStartMenu();
      break;
    case kMsgStartMenuChoice:
      OnStartMenuChoice(static_cast<int>(message.wparam));
      break;
    case kMsgNextTurn:
      OnNextTurn();
      break;
    case kMsgComputerAnswer:
      OnComputerMove();
      break;
    case kMsgTsumeAnswer:
      // Assigning the bare mode drops every flag, kFlagThinking included, so OnSuspend no longer
      // takes the search for running. The status text stays as it is, because SetMode is bypassed.
      Game().mode = kModeTsume;
      break;
    case kMsgCloseQuestion:
      if (services_.notices) services_.notices->CloseOpen();
      break;
    default:  // 0x489 and anything else: received and ignored
      break;
  }
}

bool CKVS2View::OnCommand(int id) {
  switch (id) {
    case kCmdNormalGame: NewNormalGame(); return true;
    case kCmdSettings: ShowSettingsSheet(); return true;
    case kCmdReverseBoard: OnReverseBoard(); return true;
    case kCmdEndEdit: OnEndEdit(); return true;
    case kCmdMatta: OnMatta(); return true;
    case kCmdResign: OnResign(); return true;
    case kCmdHint: OnHint(); return true;
    case kCmdSuspend: OnSuspend(); return true;
    case kCmdResume: OnResume(); return true;
    case kCmdArrangeWindows:
      if (services_.host) services_.host->RedockToolBar();
      PlaceRecordWindow();
      return true;
    // Bound, but they do nothing.
    case kCmdDojo:
    case kCmdTaisenTsume:
    case kCmdTsumeAnswer:
    case kCmdTsume:
    case kCmdTsumeNoInit:
      return true;
    default:
      return false;
  }
}

// The hints are bits and combine: 3 refills the record list and redraws the board. The final
// repaint runs for every value, even 0.
void CKVS2View::OnUpdate(int hint) {
  Taikyoku& game = Game();
  if ((hint & kHintRecordWindow) && services_.record_window) {
    game.kifu->FillList(*services_.record_window);
    services_.record_window->SelectLine(game.current_ply);
  }
  if (hint & kHintBoard) {
    DrawBoardFrame();
    DrawBoardAndHands();
    DrawClocks();
    ShowSideToMove();
    DrawPlayerNames();
  }
  // Passing the mode its own value leaves the word unchanged and only writes the status text
  // again.
  if (hint & kHintModeText) SetMode(game.mode);
  if (services_.host) services_.host->Repaint();
}

void CKVS2View::RequestStartMenu() { Post(kMsgOpenStartMenu); }

void CKVS2View::Post(unsigned message, uintptr_t wparam) {
  if (services_.poster && target_) services_.poster->Post(target_, message, wparam);
}

Taikyoku& CKVS2View::Game() const { return services_.doc->Game(); }

bool CKVS2View::RecordWindowExists() const { return services_.record_window != nullptr; }

bool CKVS2View::RecordWindowVisible() const {
  return services_.record_window && services_.record_window->IsVisible();
}
