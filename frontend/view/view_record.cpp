// Record navigation outside a game: the steps and jumps through the record,
// the replay commands on the view's one timer, the record window's selection
// and showing or hiding that window. Browsing moves only the current ply of
// the game object, never the record.
#include "frontend/ui/record_window.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"

namespace {

// The walks of StepRecord by code.
struct Step {
  int code;
  int (Taikyoku::*walk)();
};
constexpr Step kSteps[] = {
    {1, &Taikyoku::GoForward},
    {3, &Taikyoku::GoEnd},
    {-1, &Taikyoku::GoBack},
    {-3, &Taikyoku::GoStart},
};

// Browsing is for the record view, the board edit and a mate problem whose
// search is not running; never during a game.
bool browsing_mode(int mode) {
  const int nibble = mode & kModeMask;
  return nibble == kModeBrowse || nibble == kModeEdit || (nibble == kModeTsume && !(mode & kFlagThinking));
}

}  // namespace

bool CKVS2View::BrowsingAllowed() const {
  const Taikyoku& game = Game();
  return game.kifu->Count() > 1 && browsing_mode(game.mode);
}

void CKVS2View::RedrawAfterStep() {
  DrawBoardAndHands();
  ShowSideToMove();
  if (services_.host) services_.host->Repaint();
}

int CKVS2View::StepRecord(int code) {
  Taikyoku& game = Game();
  for (const Step& step : kSteps) {
    if (step.code != code) continue;
    const int before = game.current_ply;
    (game.*step.walk)();
    if (game.current_ply == before) return -1;
    if (services_.record_window) services_.record_window->SelectLine(game.current_ply);
    RedrawAfterStep();
    return 0;
  }
  return -1;
}

void CKVS2View::OnRecordFirst() {
  if (BrowsingAllowed()) StepRecord(-3);
}

void CKVS2View::OnRecordPrev() {
  if (BrowsingAllowed()) StepRecord(-1);
}

void CKVS2View::OnRecordNext() {
  if (BrowsingAllowed()) StepRecord(1);
}

void CKVS2View::OnRecordLast() {
  if (BrowsingAllowed()) StepRecord(3);
}

void CKVS2View::OnReplayBackward() {
  if (BrowsingAllowed()) ControlTimer(kTimerReplayBackward);
}

void CKVS2View::OnReplayForward() {
  if (BrowsingAllowed()) ControlTimer(kTimerReplayForward);
}

void CKVS2View::OnReplayStop() { ControlTimer(kTimerReplayStop); }

void CKVS2View::OnRecordWindow() {
  RecordWindow* window = services_.record_window;
  if (!window) return;
  if (window->IsVisible())
    window->Hide();
  else
    window->Show();
}

int RecordListCallback(CKVS2View* view, int status, int index) {
  if (status != 0 || !view) return status;
  Taikyoku& game = view->Game();
  RecordWindow* window = view->services_.record_window;
  if (!browsing_mode(game.mode)) {
    if (window) window->SelectLine(game.current_ply);
    return 0;
  }
  while (game.current_ply > index && game.GoBack()) {
  }
  while (game.current_ply < index && game.GoForward()) {
  }
  // A ply the record cannot reach (a move that no longer fits) leaves the
  // list on the ply the board shows.
  if (window && game.current_ply != index) window->SelectLine(game.current_ply);
  view->RedrawAfterStep();
  return 0;
}
