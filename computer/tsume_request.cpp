// The mate-problem and versus-mate requests: solve a mate problem on a
// position and keep the solution, copy the kept solution into a record, and
// choose a move in a versus-mate game.
#include "computer/comp_call.h"
#include "computer/comp_messages.h"
#include "computer/engine_state.h"

namespace {

inline constexpr int32_t kTsumeUnlimitedCs = 864000000;
inline constexpr int32_t kTtsumeMaxMoves = 99;
inline constexpr int32_t kTsumeSolve = -2;   // the request's tsume index that solves
inline constexpr int32_t kTsumeForget = -1;  // and the one that forgets the solution

}  // namespace

bool CompCall::KTsume(MessageTarget window, const Banmen& position, int use_ttsume, int memory_mb) {
  PlaceOrder(window, position, nullptr, [&](Order& order) {
    order.request.senkei = use_ttsume;
    order.tsume_memory_mb = memory_mb;
  });
  Send(CompCommand::kKTsume);
  return true;
}

bool CompCall::KTsumeAnswer(const Banmen& position, Kifu* record) {
  PlaceOrder(0, position, nullptr, [&](Order& order) { order.answer_record = record; });
  RunSync(CompCommand::kKTsumeAnswer);
  ChangeOrder([](Order& order) { order.answer_record = nullptr; });
  return true;
}

bool CompCall::Taisen(MessageTarget window, const Banmen& position, int depth) {
  PlaceOrder(window, position, nullptr, [&](Order& order) { order.request.tesuu = depth; });
  Send(CompCommand::kTaisen);
  return true;
}

void CompCall::RunKTsume() {
  Order order;
  CopyOrder(&order);
  const MessageTarget window = order.window;
  CompRequest request = RequestWithBoard(order);
  request.tesuu = request.senkei ? kTtsumeMaxMoves : order.tsume_memory_mb;
  request.start = clock_.NowMs();
  request.tsume_index = kTsumeSolve;
  request.mochi = kTsumeUnlimitedCs;
  const int result = engine_.Tsume(request);
  PostRepeat(window, kMsgTsumeAnswer, static_cast<uintptr_t>(static_cast<intptr_t>(result)));
}

// The caller waits for this command, so its record may be written here.
void CompCall::RunKTsumeAnswer() {
  Order order;
  CopyOrder(&order);
  Banmen& position = order.position;
  Kifu* record = order.answer_record;
  CompRequest request = order.request;
  for (int n = 0;; ++n) {
    copy_board_to_request(request, position);
    request.tsume_index = n;
    if (engine_.Tsume(request) != tsume_answer::kFetched) break;
    Sashite move = request.result;
    move.kind = kSashiteMove;
    if (!position.CompleteMove(move) || !record) break;
    record->Append(move, position, 0);
    if (!position.DoMove(move, 1)) break;
  }
  request.tsume_index = kTsumeForget;
  engine_.Tsume(request);
}

void CompCall::RunTaisen() {
  const uint32_t start = clock_.NowMs();
  Order order;
  CopyOrder(&order);
  const MessageTarget window = order.window;
  CompRequest request = RequestWithBoard(order);
  request.start = start;
  const TaisenResult rc = engine_.Taisen(request);
  PadToMinimum(start);
  set_answer_kind(request.result, rc == TaisenResult::kMove ? ChubanResult::kMove : ChubanResult::kNoMove);
  std::lock_guard<std::mutex> hold(engine_state_lock);
  PostAnswerLocked(window, CompAnswer{request.result, request.senkei, request.yosoku});
}
