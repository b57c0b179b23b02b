// The command object's life and its synchronous commands: start, exit, game
// start and end, the speed test.
#include "computer/comp_call.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "computer/engine_state.h"

CompCall::CompCall(CompEngine& engine, MessagePoster& poster, Clock& clock)
    : engine_(engine), poster_(poster), clock_(clock) {
  engine_state.store(kEngineIdle);
}

CompCall::~CompCall() { Exit(); }

// Calling it again while the thread runs does nothing and answers true. The wait takes up the
// thread's ready signal, so that it is not left for the first synchronous command.
bool CompCall::Start() {
  if (started_) return true;
  if (!thread_.Start([this] { CompThread(*this); }, kComputerThreadStackBytes)) return false;
  started_ = true;
  slot_.WaitDone();
  return true;
}

// Running searches are stopped first, because the thread takes one command at a time and kExit has
// to wait its turn. started_ makes a second call, such as the destructor's, do nothing.
void CompCall::Exit() {
  if (!started_) return;
  Stop();
  StopTsume();
  RunSync(CompCommand::kExit);
  thread_.Join();
  started_ = false;
}

CompCompletion CompCall::RunSync(CompCommand command) {
  return static_cast<CompCompletion>(slot_.Run(static_cast<int>(command)));
}

void CompCall::Send(CompCommand command) { slot_.Send(static_cast<int>(command)); }

// The yield gives other threads a turn even when the clock passed to the constructor returns at
// once.
void CompCall::SleepStep() {
  clock_.SleepMs(20);
  std::this_thread::yield();
}

bool CompCall::GameInit(const std::string& install_folder, const std::string& book_base, int teaiwari,
                        int rough_senkei, int mate_hash) {
  ChangeOrder([&](Order& order) {
    order.game = {install_folder, book_base, teaiwari, rough_senkei, mate_hash ? 1 : 0};
  });
  // Done before the new game loads, so that a move from the previous game can no longer be taken.
  WithdrawAnswer();
  RunSync(CompCommand::kGameInit);
  engine_state.store(kEngineIdle);
  return true;
}

bool CompCall::GameExit() {
  Stop();
  WithdrawAnswer();
  RunSync(CompCommand::kGameExit);
  int expected = kEnginePonderDone;
  // Only a finished ponder is reset to idle; any other state is left as it is.
  engine_state.compare_exchange_strong(expected, kEngineIdle);
  return true;
}

bool CompCall::StopTsume() {
  // Goes straight to the engine, not through the slot, so it does not wait for the thread to
  // finish its current command.
  engine_.TsumeStop();
  return true;
}

bool CompCall::MeasureSpeed(MessageTarget window, const std::string& install_folder) {
  GameInit(install_folder, "dmy", 0, 0, 0);
  // The window must be in the order before the command is sent, since the thread reads it from
  // there.
  ChangeOrder([&](Order& order) { order.window = window; });
  Send(CompCommand::kSpeedTest);
  return true;
}

// Copies field by field, so a new member of Order must be added here or the thread will not see
// it. answer_record stays a pointer to the caller's own record.
void CompCall::CopyOrder(Order* copy) const {
  std::lock_guard<std::mutex> hold(order_mutex_);
  copy->window = order_.window;
  copy->position.CopyFrom(order_.position);
  copy->record.CopyFrom(order_.record);
  copy->request = order_.request;
  copy->tsume_memory_mb = order_.tsume_memory_mb;
  copy->answer_record = order_.answer_record;
  copy->game = order_.game;
}

CompRequest CompCall::RequestWithBoard(const Order& order) {
  CompRequest request = order.request;
  copy_board_to_request(request, order.position);
  return request;
}

// Clearing the flag under the lock means an answer is handed out once; on false, *answer is
// untouched.
bool CompCall::TakeAnswer(CompAnswer* answer) {
  std::lock_guard<std::mutex> hold(engine_state_lock);
  if (!answer_ready_) return false;
  answer_ready_ = false;
  *answer = answer_;
  return true;
}

// Only the flag is cleared. A message already posted still arrives, and its receiver then gets
// false from TakeAnswer.
void CompCall::WithdrawAnswer() {
  std::lock_guard<std::mutex> hold(engine_state_lock);
  answer_ready_ = false;
}

// A move keeps its squares, while a resignation clears them; results not named here leave the
// answer unchanged.
void set_answer_kind(Sashite& result, ChubanResult rc) {
  if (rc == ChubanResult::kMove) {
    result.kind = kSashiteMove;
  } else if (rc == ChubanResult::kWin) {
    result.kind = kSashiteKachi;
  } else if (rc == ChubanResult::kNoMove || rc == ChubanResult::kNoStrategyData) {
    result.from_file = result.from_rank = result.to_file = result.to_rank = 0;
    result.promote = 0;
    result.kind = kSashiteToryo;
  }
}

std::string book_file_path(const std::string& install_folder, const std::string& book_base, int teaiwari) {
  // Only 0 and 0x400 have their own file: they give "000.jdb" and "400.jdb", and every other
  // handicap gives "001.jdb". install_folder must end in a separator, as "data/" is appended
  // directly.
  const int code = (teaiwari == 0 || teaiwari == 0x400) ? teaiwari : 1;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%03x.jdb", code);
  return install_folder + "data/" + book_base + suffix;
}

std::string strategy_file_path(const std::string& install_folder) { return install_folder + "data/k9_0.sdb"; }

void copy_board_to_request(CompRequest& request, const Banmen& position) {
  // A raw copy of the request board's size, so both boards must keep the same layout and ban must
  // be at least as large.
  std::memcpy(request.board, position.ban, sizeof request.board);
  request.teban = position.teban;
}
