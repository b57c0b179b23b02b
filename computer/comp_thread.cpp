// The computer thread: it waits for a command, runs it, and answers by
// signalling the waiting caller or by posting a message. Each command starts
// by copying its order (position, record, request) under the order lock, so
// the caller may place the next order as soon as this one has been taken.
#include "computer/comp_call.h"
#include "computer/comp_messages.h"
#include "computer/engine_state.h"
#include "engine/engine_log.h"

namespace {

// With a 50 ms sleep after every failed attempt, 20 attempts give up after about one second.
inline constexpr int kPostAttempts = 20;
inline constexpr uint32_t kPostRetryMs = 50;

// The strategy id of the computer's previous move: the node before the last
// one, when both are moves.
int previous_computer_senkei(const Kifu& record) {
  const KifuNode* last = record.Tail();
  if (record.Count() < 3 || !last->move.IsMove() || !last->prev->move.IsMove()) return 0;
  return last->prev->senkei;
}

}  // namespace

// Commands with a Signal call here release a waiting caller; the others leave the answer to their
// Run method. kStarted follows Open, so a caller that waits for it finds the engine opened.
void CompThread(CompCall& call) {
  call.engine_.Open();
  call.Signal(CompCompletion::kStarted);
  for (;;) {
    switch (static_cast<CompCommand>(call.slot_.WaitCommand())) {
      case CompCommand::kExit:
        // loaded_ is false after a game exit or a speed test, which have already unloaded the
        // game's data.
        if (call.loaded_) call.engine_.Unload();
        call.engine_.Close();
        call.Signal(CompCompletion::kExited);
        return;
      case CompCommand::kGameInit:
        call.RunGameInit();
        call.Signal(CompCompletion::kGameInitDone);
        break;
      case CompCommand::kGameExit:
        call.engine_.Unload();
        call.loaded_ = false;
        call.Signal(CompCompletion::kGameExitDone);
        break;
      case CompCommand::kKTsumeAnswer:
        call.RunKTsumeAnswer();
        call.Signal(CompCompletion::kKTsumeAnswerDone);
        break;
      case CompCommand::kStop:
        // The thread gets here only between commands, so this signal also tells the caller that
        // the command before it has returned.
        call.Signal(CompCompletion::kStopped);
        break;
      case CompCommand::kChuban: call.RunChuban(); break;
      case CompCommand::kSakiyomi: call.RunSakiyomi(); break;
      case CompCommand::kTaisen: call.RunTaisen(); break;
      case CompCommand::kKTsume: call.RunKTsume(); break;
      case CompCommand::kSpeedTest: call.RunSpeedTest(); break;
      default: break;
    }
  }
}

void CompCall::RunGameInit() {
  Order order;
  CopyOrder(&order);
  const GameFiles& game = order.game;
  const std::string book = book_file_path(game.install_folder, game.book_base, game.teaiwari);
  // True from Load means the book lacked memory, not that the load failed: the game goes on
  // without a book, and loaded_ is set either way.
  if (engine_.Load(strategy_file_path(game.install_folder), book, game.rough_senkei, game.mate_hash))
    Report(CompCondition::kBookNoMemory);
  loaded_ = true;
}

void CompCall::RunChuban() {
  const uint32_t start = clock_.NowMs();
  Order order;
  CopyOrder(&order);
  const MessageTarget window = order.window;
  CompRequest request = RequestWithBoard(order);
  request.start = start;
  request.yosoku = 0;
  request.senkei = previous_computer_senkei(order.record);
  const ChubanResult rc = engine_.Chuban(request, order.record, nullptr);
  // The delay comes before the lock is taken, so other threads can change engine_state while this
  // one sleeps.
  PadToMinimum(start);
  if (rc == ChubanResult::kNoStrategyData) Report(CompCondition::kStrategyDataMissing);
  set_answer_kind(request.result, rc);

  std::lock_guard<std::mutex> hold(engine_state_lock);
  const int state = engine_state.load();
  // A state that is no longer one of the two think states means the think was given up meanwhile:
  // the answer is dropped and the state left as it was found.
  if (state != kEngineThinkSetUp && state != kEngineThinkProper) return;
  if (rc != ChubanResult::kCancelled)
    PostAnswerLocked(window, CompAnswer{request.result, request.senkei, request.yosoku});
  engine_state.store(kEngineIdle);
}

// Ponders on the position after the predicted reply. The state found at the end decides what
// becomes of the answer: idle drops it, a think state means the ponder was taken over and the
// answer is posted at once, and otherwise a plain move is kept in answer_.
void CompCall::RunSakiyomi() {
  const uint32_t start = clock_.NowMs();
  Order order;
  CopyOrder(&order);
  const MessageTarget window = order.window;
  const Kifu& record = order.record;
  CompRequest request = order.request;
  Banmen& position = order.position;
  const KifuNode* last = record.Tail();
  Sashite reply = engine_.UnpackYosoku(last->yosoku);
  // The unpacked reply has squares and promotion only, so CompleteMove must fill in the rest
  // before DoMove; when it fails, DoMove is skipped.
  const bool playable = position.CompleteMove(reply) && position.DoMove(reply, 1);
  {
    std::lock_guard<std::mutex> hold(engine_state_lock);
    if (!playable) {
      if (engine_state.load() == kEnginePonderSetUp) engine_state.store(kEngineIdle);
      return;
    }
    ponder_position_.CopyFrom(position);
    ponder_accepted_ = true;
  }
  request.start = start;
  // Copied after DoMove, so that the board image already contains the reply, which Chuban also
  // gets as the newest history entry.
  copy_board_to_request(request, position);
  request.yosoku = 1;
  request.senkei = last->move.IsMove() ? last->senkei : 0;
  const ChubanResult rc = engine_.Chuban(request, record, &reply);
  if (rc == ChubanResult::kCancelled) return;
  if (rc == ChubanResult::kNoStrategyData) Report(CompCondition::kStrategyDataMissing);
  set_answer_kind(request.result, rc);

  std::lock_guard<std::mutex> hold(engine_state_lock);
  const int state = engine_state.load();
  const CompAnswer answer{request.result, request.senkei, request.yosoku};
  if (state == kEngineIdle) return;
  if (state == kEngineThinkSetUp || state == kEngineThinkProper) {
    PostAnswerLocked(window, answer);
    engine_state.store(kEngineIdle);
  } else if (request.result.kind == kSashiteMove) {
    answer_ = answer;
    engine_state.store(kEnginePonderDone);
  } else {
    engine_state.store(kEngineIdle);
  }
}

void CompCall::RunSpeedTest() {
  Order order;
  CopyOrder(&order);
  const int ms = engine_.SpeedTest();
  loaded_ = false;
  PostRepeat(order.window, kMsgSpeedResult, static_cast<uintptr_t>(ms));
}

void CompCall::PadToMinimum(uint32_t start) {
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10 is
  // 32 ms.
  const uint32_t elapsed = clock_.NowMs() - start;
  if (elapsed < kMinimumAnswerMs) clock_.SleepMs(kMinimumAnswerMs - elapsed);
}

// The caller holds engine_state_lock. The message itself carries no move, so answer_ must be
// filled before it is posted.
void CompCall::PostAnswerLocked(MessageTarget window, const CompAnswer& answer) {
  answer_ = answer;
  answer_ready_ = true;
  PostRepeat(window, kMsgComputerAnswer);
}

bool CompCall::PostRepeat(MessageTarget window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  for (int attempt = 0; attempt < kPostAttempts; ++attempt) {
    if (poster_.Post(window, message, wparam, lparam)) return true;
    engine_log("CompThread:PostMessage_Repeat() PostMessage Failed(err:%u)\n", 0u);
    clock_.SleepMs(kPostRetryMs);
  }
  Report(CompCondition::kAnswerNotPosted);
  return false;
}

// This can run with engine_state_lock held, when PostAnswerLocked fails to post, so the reporter
// must not take that lock itself.
void CompCall::Report(CompCondition condition) {
  engine_log("CompThread: condition %d reported\n", static_cast<int>(condition));
  if (reporter_) reporter_(condition);
}
