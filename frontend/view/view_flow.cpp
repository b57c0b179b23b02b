// The game flow of the board view: the mode word and its text, the turn
// cycle, move application with its end-of-game tests, the computer's answer
// and hint, undo, resign, suspend and resume, the question box, the start
// menu and the wait for the move voice.
#include <cstdio>

#include "computer/comp_call.h"
#include "frontend/ui/messages.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/sound/wave_player.h"
#include "frontend/ui/game_dialogs.h"
#include "frontend/ui/notice_box.h"
#include "frontend/ui/record_window.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "model/notation.h"
#include "model/taikyoku.h"
#include "platform/message_box.h"

namespace {

// The think time per move of levels 0..6, centiseconds, for a game without
// a time limit.
constexpr int kLevelThinkCs[7] = {20, 100, 500, 1000, 2000, 3000, 6000};
// The hint's think by the hint option 0, 1, other; centiseconds.
constexpr int kHintThinkCs[3] = {500, 1500, 3000};

// Button numbers 0 to 12 are passed on as choices; any other result of the menu is dropped.
constexpr int kStartMenuButtons = 13;

// The format must hold exactly one %s. The result is cut to 255 bytes, the buffer less its
// terminating zero.
std::string format_text(const char* format, const std::string& value) {
  char text[256];
  std::snprintf(text, sizeof text, format, value.c_str());
  return text;
}

}  // namespace

// ---- mode word -------------------------------------------------------------

void CKVS2View::SetMode(int word) {
  Taikyoku& game = Game();
  game.mode = word;
  const int nibble = word & kModeMask;
  // The word is already stored here. A nibble above kModeTsume has no entry in the name table, so
  // the pane keeps its old text.
  if (nibble > kModeTsume || !services_.host) return;
  const char* text = kTextModeNames[nibble];
  // With both flags set, kFlagTaisenTsume decides the text.
  if (nibble == kModeGame && (word & kFlagTaisenTsume)) text = kTextModeTaisenTsume;
  else if (nibble == kModeGame && (word & kFlagNintei)) text = kTextModeNintei;
  services_.host->SetStatusPane(1, text);
}

int CKVS2View::Mode() const { return Game().mode; }

void CKVS2View::OnEndEdit() { SetMode(kModeBrowse); }

void CKVS2View::SetThinkingPane(bool thinking) {
  if (services_.host) services_.host->SetStatusPane(3, thinking ? kTextThinking : "");
}

void CKVS2View::ShowOk(const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  show_message_box(request);
}

int CKVS2View::AskYesNo(const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  request.buttons = MessageBoxButtons::kYesNo;
  request.default_button = MessageBoxResult::kYes;
  return show_message_box(request) == MessageBoxResult::kYes;
}

// ---- busy flag ---------------------------------------------------------------

bool CKVS2View::TakeBusy() { return !busy_.exchange(true, std::memory_order_acq_rel); }

// The release store pairs with the acquire in TakeBusy: whoever takes the flag next sees all that
// was written while it was held.
void CKVS2View::ReleaseBusy() { busy_.store(false, std::memory_order_release); }

// ---- turn cycle ---------------------------------------------------------------

void CKVS2View::OnNextTurn() {
  Taikyoku& game = Game();
  if ((game.mode & kModeMask) != kModeGame) return;  // a late request after the game
  const int side = game.banmen.teban & 1;
  int* c = game.clock[side];
  // A new turn counts its own seconds from 0. State 4 falls back to 3 before the counter is
  // cleared, so a side that moved 25 seconds into an extra minute starts again at state 3, counter
  // 0, with its remaining extra minutes untouched.
  c[kClockThisMove] = 0;
  if (c[kClockState] == 4) c[kClockState] = 3;
  if (c[kClockState] == 3) c[kClockCounter] = 0;

  const int type = game.player_type[side];
  if (type == Taikyoku::kComputer) {
    game.mode |= kFlagThinking;
    SetThinkingPane(true);
    int mochi = 0, byou = 0, extra = 0, level = game.level[side];
    if (c[kClockState] >= 2 && c[kClockState] <= 4) {
      // Seconds become centiseconds. The byoyomi is passed 80 short, so 30 seconds give 3000 - 80
      // = 2920, and a byoyomi of 0 is held at 0 instead of -80. In state 3 the counter was just
      // cleared, so no main time is passed.
      mochi = c[kClockCounter] * 100;
      byou = std::max(0, c[kClockByoyomi] * 100 - 80);
      extra = std::max(0, c[kClockExtraSet]);
    } else {
      // Without a running limit the level sets the think time. A level outside 0..6 becomes 6,
      // both for the table index and for the value handed to Chuban.
      if (level < 0 || level > 6) level = 6;
      byou = kLevelThinkCs[level];
    }
    if (services_.computer)
      services_.computer->Chuban(target_, game.banmen, *game.kifu, mochi, byou, extra, game.kifu->Count(),
                                 level);
  } else if (type == Taikyoku::kHuman) {
    game.mode &= ~kFlagThinking;
    const bool opponent_computer = game.player_type[1 - side] == Taikyoku::kComputer;
    // The computer thinks ahead on the human's turn only when it is the opponent, the game is not
    // a kFlagTaisenTsume one, and either the option or the mode word asks for it.
    if (opponent_computer && !(game.mode & kFlagTaisenTsume) &&
        (game.ponder || (game.mode & kMaskPonderAlways)) && services_.computer)
      services_.computer->Sakiyomi(target_, game.banmen, *game.kifu);
  } else {
    return;
  }
  DrawClock(side);
  BlitClocks();
  // ControlTimer refuses to start the clock while another timer runs, so callers must have stopped
  // theirs before the turn begins.
  ControlTimer(kTimerClockStart);
}

// ---- move application -------------------------------------------------------

int CKVS2View::ApplyMove(const Sashite& move, int senkei, uint32_t yosoku) {
  Taikyoku& game = Game();
  // Only a running game takes moves: a source that comes too late (a drop
  // after a time-out, say) never plays a second move for one turn.
  if ((game.mode & kModeMask) != kModeGame) return 0;
  // Taken before AppendMove, while teban still names the side that is moving.
  const int side = game.banmen.teban & 1;
  // An illegal move is refused before the clock is paused, so the player's time simply runs on.
  if (move.IsMove() && game.banmen.CheckMove(move, 1) == Banmen::kIllegal) return 0;
  ControlTimer(kTimerClockPause);
  // Read after the pause, so no further tick can add to the seconds stored with the move.
  const int seconds = game.clock[side][kClockThisMove];
  CKVS2Doc& doc = *services_.doc;

  if (!move.IsMove()) {
    switch (move.kind) {
      case kSashiteMatta: ShowOk(kTextNoMatta); return 0;
      case kSashiteChudan: ShowOk(kTextNoChudan); return 0;
      case kSashiteToryo:
      case kSashiteJikangire:
      case kSashiteHansokuMake:
      case kSashiteHansokuKachi:
      case kSashiteKachi:
        // An ending marker is recorded with the seconds spent on this turn; the markers added by
        // end_with below carry 0, since the side to move has not used any time.
        doc.AppendMove(move, seconds, 0, 0);
        AnnounceGameEnd(move.kind);
        return 1;
      default: ShowOk(kTextUnsupportedAction); return 0;
    }
  }

  CWavePlayer* wave = services_.wave;
  const bool sound = wave && game.sound[Taikyoku::kSoundOn];
  if (sound && game.sound[Taikyoku::kSoundKoma]) wave->PlayPieceSound(0);
  doc.AppendMove(move, seconds, senkei, yosoku);
  DrawSquare(move.to_file, move.to_rank, true);
  // The move is shown before the reading and the end tests, as those may open a box that holds up
  // this method.
  BlitAll();
  bool wait_reading = false;
  if (sound && game.sound[Taikyoku::kSoundReadMoves]) {
    wave->ReadMove(game.kifu->Tail()->text, game.banmen.Teaiwari);
    wait_reading = game.sound[Taikyoku::kSoundWaitReading] != 0;
  }

  // Read again because the appended move has passed the turn: from here on the tests concern the
  // opponent of the side that moved.
  const int to_move = game.banmen.teban & 1;
  // Records the ending for the side now to move and announces it. It returns 1 because the move
  // itself was played.
  auto end_with = [&](int kind) {
    doc.AppendMove(Sashite::Marker(kind, to_move), 0, 0, 0);
    AnnounceGameEnd(kind);
    return 1;
  };
  // The low four bits of a piece code are its kind, whichever side owns it. A captured king ends
  // the game before the repetition and check tests look at the position.
  if ((move.captured & 0xF) == kGyoku) return end_with(kSashiteMake);
  // Repetition comes before the check tests, so a repeated position reached by checks ends with
  // the code CheckSennichite returns.
  const int repetition = game.kifu->CheckSennichite(game.banmen);
  if (repetition == kSashiteSennichite || repetition == kSashiteSenteRenzokuOute ||
      repetition == kSashiteGoteRenzokuOute)
    return end_with(repetition);
  if (game.banmen.IsOute(to_move)) {
    // The marker belongs to the side that was given check, not to the one that dropped the piece.
    if (move.IsDrop() && game.banmen.IsUchifuzume(move)) return end_with(kSashiteHansokuKachi);
    // The search for a legal move is made for a human only. A computer without one is asked for
    // its move as usual and answers with a move or a marker.
    if (game.player_type[to_move] == Taikyoku::kHuman) {
      if (!game.banmen.HasLegalMove()) return end_with(kSashiteTsumi);
      if (game.announce_oute) ShowOk(kTextOute);
    }
  } else if ((game.mode & kFlagTaisenTsume) && to_move == 1) {
    // In this kind of game side 1 must be left in check after every move. Otherwise the move is
    // taken back and the same player tries again; resuming instead of starting keeps the time the
    // message stood open off the clock.
    ShowMessage(kTextTaisenTsumeTitle, kTextTaisenTsumeDemand, kTextOkButton);
    doc.TakeBack(true);
    ControlTimer(kTimerClockResume);
    return 0;
  }

  if (wait_reading)
    StartVoiceWait();
  else
    OnNextTurn();
  return 1;
}

// ---- the wait for the move voice ---------------------------------------------
// While the move is read aloud the clock is paused, so the one timer polls
// the wave player every 100 ms on this thread; the next turn begins once the
// player is quiet.

void CKVS2View::StartVoiceWait() {
  Taikyoku& game = Game();
  // The flag marks the gap between two turns. If the timer is refused, the flag is cleared again
  // and the next turn begins at once, so the game cannot stall.
  game.mode |= kFlagWaitVoice;
  if (ControlTimer(kTimerVoiceWaitStart) == 0) return;
  game.mode &= ~kFlagWaitVoice;
  OnNextTurn();
}

void CKVS2View::VoiceWaitTick() {
  if (services_.wave && services_.wave->IsBusy()) return;
  // The polling timer must stop before the next turn is posted, or OnNextTurn could not start the
  // clock.
  ControlTimer(kTimerVoiceWaitStop);
  Game().mode &= ~kFlagWaitVoice;
  Post(kMsgNextTurn);
}

// ---- the computer's answer and the hint ----------------------------------------

int CKVS2View::OnComputerMove() {
  CompAnswer answer;
  // Without an answer nothing has been touched yet: mode, clock and status pane stay as they are.
  if (!services_.computer || !services_.computer->TakeAnswer(&answer)) return -1;  // withdrawn
  Taikyoku& game = Game();
  const int entry = game.mode;
  const int side = game.banmen.teban & 1;
  Sashite move = answer.move;
  // The piece codes of the answer are not used: CompleteMove fills them in from the board, and a
  // marker gets the king of the side to move.
  move.piece = kNoKoma;
  move.captured = kNoKoma;
  bool completed = true;
  if (!move.IsMove())
    move.piece = koma_of(kGyoku, side);
  else
    completed = game.banmen.CompleteMove(move) != 0;

  // A hint is dealt with before the clock is paused and without the busy flag, since it only shows
  // text and leaves the position alone.
  if (entry & kFlagHintPending) {
    game.mode = entry & ~(kFlagHintPending | kFlagThinking);
    SetThinkingPane(false);
    ShowHintAnswer(move);
    return 0;
  }
  if ((entry & kModeMask) != kModeGame) return -1;
  ControlTimer(kTimerClockPause);
  if (!TakeBusy()) return -1;  // another move is being applied: the answer is dropped
  game.mode = entry & ~kFlagThinking;
  SetThinkingPane(false);
  if (move.IsMove() && (!completed || game.banmen.CheckMove(move, 1) == Banmen::kIllegal))
    EndAsComputerFoul(move);
  else
    ApplyMove(move, answer.senkei, answer.yosoku);
  // The flag is held through ApplyMove and the OnNextTurn it may call, so no other move can enter
  // before the next turn is set up.
  ReleaseBusy();
  return 0;
}

// A computer move the rules refuse would leave the computer to move for
// ever: it is logged and the game ends as the computer's foul.
void CKVS2View::EndAsComputerFoul(const Sashite& refused) {
  Taikyoku& game = Game();
  std::fprintf(stderr, "korvane2: the computer's move %d,%d to %d,%d%s was refused; the game ends as its foul\n",
               refused.from_file, refused.from_rank, refused.to_file, refused.to_rank,
               refused.promote ? "+" : "");
  // The marker skips the legality test for moves, so this call cannot be refused for the same
  // reason as the move. OnComputerMove holds the busy flag around it.
  ApplyMove(Sashite::Marker(kSashiteHansokuMake, game.banmen.teban & 1), 0, 0);
}

void CKVS2View::ShowHintAnswer(const Sashite& move) {
  Taikyoku& game = Game();
  std::string text;
  if (move.IsMove()) {
    const KifuNode* last = game.kifu->Tail();
    // The notation needs the square of the previous move. A tail that is still the head means no
    // move was made, and a marker has no square; both pass 0, 0.
    const bool previous = last && last != game.kifu->Head() && last->move.IsMove();
    text = format_text(kTextHintMoveFormat,
                       MakeNotationText(game.banmen, move, previous ? last->move.to_file : 0,
                                        previous ? last->move.to_rank : 0));
  } else if (move.kind == kSashiteToryo) {
    text = kTextHintResign;
  } else if (move.kind == kSashiteKachi) {
    text = kTextHintWinning;
  } else {
    text = kTextHintUnknown;
  }
  ShowOk(text);
}

void CKVS2View::OnHint() {
  Taikyoku& game = Game();
  // These flags must be set before the request: the answer arrives by the same message as a real
  // move, and only kFlagHintPending makes OnComputerMove show it instead of playing it.
  game.mode |= kFlagHintPending | kFlagThinking;
  SetThinkingPane(true);
  // Hint level 0 gives 5 seconds, 1 gives 15, and any other value 30.
  const int think = kHintThinkCs[game.hint_level == 0 ? 0 : game.hint_level == 1 ? 1 : 2];
  if (services_.computer)
    services_.computer->Hint(target_, game.banmen, *game.kifu, think, game.kifu->Count());
}

// ---- undo, resign, suspend, resume ---------------------------------------------

void CKVS2View::OnMatta() {
  Taikyoku& game = Game();
  const int side = game.banmen.teban & 1;
  const bool computer_to_move = game.player_type[side] == Taikyoku::kComputer;
  if (services_.computer) {
    // On a human's turn the computer can only be thinking ahead; on its own turn the real think
    // has to be stopped.
    if (!computer_to_move) {
      services_.computer->StopSakiyomi();
    } else if (!services_.computer->Stop()) {
      // The think had already ended: its answer was withdrawn by the stop,
      // so the computer is asked again.
      Post(kMsgNextTurn);
      return;
    }
  }
  if (services_.wave) services_.wave->Stop();
  ControlTimer(kTimerClockPause);
  game.mode &= ~kFlagLevelUp;

  int* own = game.clock[side];
  int* other = game.clock[1 - side];
  own[kClockCounter] -= own[kClockThisMove];
  own[kClockThisMove] = 0;
  other[kClockCounter] = std::max(0, other[kClockCounter] - services_.doc->TakeBack(false));
  // One ply goes back when the computer is to move and two when the human is, so against the
  // computer the human has the move again either way.
  if (!computer_to_move) own[kClockCounter] = std::max(0, own[kClockCounter] - services_.doc->TakeBack(false));

  OnUpdate(kHintRecordWindow | kHintBoard);
  // OnNextTurn restarts the clock paused above and, if needed, the computer.
  Post(kMsgNextTurn);
}

void CKVS2View::OnResign() {
  Taikyoku& game = Game();
  // Thinking ahead ends before the position gets its final marker.
  if (services_.computer) services_.computer->StopSakiyomi();
  ApplyMove(Sashite::Marker(kSashiteToryo, game.banmen.teban & 1), 0, 0);
}

void CKVS2View::OnSuspend() {
  Taikyoku& game = Game();
  const int nibble = game.mode & kModeMask;
  // During a mate search this command only stops the search; the mode is not changed here.
  if (nibble == kModeTsume && (game.mode & kFlagThinking)) {
    if (services_.computer) services_.computer->StopTsume();
    return;
  }
  // Only a human's turn can be suspended, and not while a bit of kMaskSuspendOff is set.
  if (nibble != kModeGame || (game.mode & kMaskSuspendOff) ||
      game.player_type[game.banmen.teban & 1] != Taikyoku::kHuman)
    return;
  ControlTimer(kTimerClockPause);
  // Clearing the mode bits is what halts the game: ApplyMove and OnNextTurn both return early
  // outside kModeGame. The other flags stay in the word for OnResume.
  SetMode((game.mode & ~kModeMask) | kFlagSuspended);
  if (services_.computer) services_.computer->Stop();
}

void CKVS2View::OnResume() {
  Taikyoku& game = Game();
  if (!(game.mode & kFlagSuspended)) return;
  // A replay started while suspended ends here: the clock is the one timer.
  if (current_timer_ == kTimerIdReplay) ControlTimer(kTimerReplayStop);
  if (current_timer_ == kTimerIdAnswerReplay) ControlTimer(kTimerAnswerReplayStop);
  // Stepping through the record may have left an earlier ply current, so the position returns to
  // the last move before play goes on.
  game.GoEnd();
  if (services_.record_window) services_.record_window->SelectLine(game.current_ply);
  SetMode((game.mode & ~(kFlagSuspended | kMaskModeBits)) | kModeGame);
  DrawBoardAndHands();
  DrawClocks();
  ShowSideToMove();
  if (services_.host) services_.host->Repaint();
  // The clock reference moves by the length of the pause. With the last second counted at 10000
  // ms, a pause at 10400 and a resume at 60400, it becomes 60000, and the 400 ms already used
  // still count.
  ControlTimer(kTimerClockResume);
}

// ---- question box ---------------------------------------------------------------

int CKVS2View::AskQuestion(const std::string& title, const std::string& text, const std::string& buttons,
                           int limit_ms, int x, int y) {
  // Only one box can be open; a second question gets -1 without being shown.
  if (!services_.notices || services_.notices->IsOpen()) return -1;
  // The limit is watched by OnTimer, so it takes effect only while some timer is ticking. It is
  // set before Ask, which does not return until the box is closed.
  if (limit_ms > 0 && services_.clock) {
    question_start_ = services_.clock->NowMs();
    question_limit_ = static_cast<uint32_t>(limit_ms);
    question_limit_active_ = true;
  }
  NoticeRequest request;
  request.caption = title;
  request.text = text;
  request.buttons = buttons;
  request.x_spec = x;
  request.y_spec = y;
  const int answer = services_.notices->Ask(request);
  // Cleared however the box was closed, so a later tick cannot close another one.
  question_limit_active_ = false;
  return answer;
}

int CKVS2View::ShowMessage(const std::string& title, const std::string& text, const std::string& buttons) {
  return AskQuestion(title, text, buttons, 0, -1, -1);
}

// ---- start menu and settings ---------------------------------------------

void CKVS2View::OnStartMenu() {
  // The menu is drawn with the board's design and colours, which exist only after the first paint.
  if (!shown_ || !services_.dialogs || !design_) return;
  int flag = services_.start_menu_at_start_up ? *services_.start_menu_at_start_up : 0;
  const int button = services_.dialogs->RunStartMenu(*design_, colors_, flag);
  if (services_.start_menu_at_start_up) *services_.start_menu_at_start_up = flag;
  // The choice is posted so that its handler runs after the menu call has returned.
  if (button >= 0 && button < kStartMenuButtons) Post(kMsgStartMenuChoice, static_cast<uintptr_t>(button));
}

void CKVS2View::OnStartMenuChoice(int choice) {
  // Only 0, 9, 10 and 11 act; the other button numbers do nothing here.
  switch (choice) {
    case 0: NewNormalGame(); break;
    case 9: SelectCertificationCourse(); break;
    case 10: ShowSettingsSheet(); break;
    case 11:
      if (services_.host) services_.host->CloseFrame();
      break;
    default: break;
  }
}

void CKVS2View::ShowSettingsSheet() {
  if (!services_.dialogs) return;
  Taikyoku& game = Game();
  // The sheet edits the game object directly, so the old values are kept to tell whether pictures
  // must be reloaded.
  const int design = game.design, pieces = game.koma_set;
  services_.dialogs->RunSettingsSheet(game);
  // Run before the comparison because it can put design and piece set back to their defaults.
  CheckOptionRanges();
  if (game.design == design && game.koma_set == pieces) return;
  // The back buffer is made anew only after the new pictures have loaded.
  if (LoadBoardBitmaps()) {
    CreateBackBuffer();
    if (services_.host) services_.host->Repaint();
  }
}
