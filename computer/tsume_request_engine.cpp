// Mate-problem solving with ttsume or ktsume, the kept solution, and the
// versus-mate move choice.
#include <vector>

#include "computer/computer_load.h"
#include "computer/move_decision.h"
#include "computer/convert.h"
#include "computer/time_allot.h"
#include "computer/tsume_request_taisen.h"
#include "computer/tsume_request.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_progress.h"
#include "engine/book/jouseki_select.h"
#include "search/think_clock.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/vs_tsume.h"

namespace {

// One more than the 99 moves that RunKTsume asks of ttsume.
inline constexpr int kTtsumeLineCapacity = 100;
inline constexpr int kAllSenkeiMask = 0x3FFFF;

// The kept solution of the last solve; empty after a forget.
std::vector<te> kept_solution;

// A mate answers its move count and the other cases a negative code, so a positive answer means a
// solution that can be kept.
int ttsume_code(int result, int count) {
  switch (result) {
    case TTSUME_MATE: return count;
    case TTSUME_NO_MATE: return tsume_answer::kNoMate;
    case TTSUME_ABORTED:
    case 30002: return tsume_answer::kTimeUp;
    default: return tsume_answer::kFailed;
  }
}

// Unlike ttsume, a proven absence of mate is 0 here, while meeting the threshold limit shares
// kNoMate with ttsume.
int ktsume_code(int result, int count) {
  switch (result) {
    case KTSUME_MATE: return count;
    case KTSUME_NO_MATE: return tsume_answer::kKtsumeNoMate;
    case KTSUME_OPPONENT_IN_CHECK: return tsume_answer::kOpponentInCheck;
    case KTSUME_THRESHOLD_LIMIT: return tsume_answer::kNoMate;
    case KTSUME_TIME_LIMIT: return tsume_answer::kTimeUp;
    default: return tsume_answer::kFailed;
  }
}

// The old solution goes first, so a solve that fails leaves nothing to fetch.
int solve(computer_request* request) {
  kept_solution.clear();
  request->start = think_clock_ms();
  kyokumen position;
  if (kyokumen_from_banmen(&position, request->board, request->teban) != 0) return tsume_answer::kFailed;
  int count = 0;
  // senkei picks the solver and with it the meaning of tesuu: a move limit for ttsume, a memory
  // size for ktsume.
  if (request->senkei) {
    std::vector<te> line(kTtsumeLineCapacity);
    ttsume_set_time_limit(request->mochi);
    const int result = ttsume_run(&position, &count, line.data(), kTtsumeLineCapacity, request->tesuu);
    const int code = ttsume_code(result, count);
    // line has its full capacity in size, so just the first count moves are kept.
    if (code > 0) kept_solution.assign(line.begin(), line.begin() + count);
    return code;
  }
  std::vector<te> line(KTSUME_SOLUTION_CAPACITY);
  // tesuu is scaled by 1024, so 16 becomes 16384. The cast comes before the product because from
  // 2097152 on it would no longer fit a 32-bit int.
  const int result = ktsume_run(&position, line.data(), &count, static_cast<long long>(request->tesuu) * 1024,
                                request->mochi);
  const int code = ktsume_code(result, count);
  if (code > 0) kept_solution.assign(line.begin(), line.begin() + count);
  return code;
}

}  // namespace

int computer_tsume(computer_request* request) {
  if (request->tsume_index == -1) {
    kept_solution.clear();
    return tsume_answer::kForgotten;
  }
  if (request->tsume_index >= 0) {
    // An index past the end is the normal finish of a fetch loop: with three moves kept, 0 to 2
    // are fetched and 3 answers kNoSuchMove.
    if (static_cast<size_t>(request->tsume_index) >= kept_solution.size()) return tsume_answer::kNoSuchMove;
    // The move is converted with the request's teban, so the caller has to bring the request up to
    // date between fetches, as RunKTsumeAnswer does.
    request->result = sashite_from_te(kept_solution[request->tsume_index], request->teban);
    request->result.kind = kSashiteMove;
    return tsume_answer::kFetched;
  }
  return solve(request);
}

TaisenResult computer_taisen(computer_request* request) {
  kyokumen position;
  if (kyokumen_from_banmen(&position, request->board, request->teban) != 0) return TaisenResult::kNoMove;
  const int no_senkei[2] = {0, 0};
  // time_allot is shared state outside the request, set from this position before the search
  // starts.
  time_allot.srate = calc_srate(&position, no_senkei);
  te move{};
  if (!taisen_search(&position, &move, request->tesuu + 1)) return TaisenResult::kNoMove;
  request->result = sashite_from_te(move, request->teban);
  request->result.kind = kSashiteMove;
  return TaisenResult::kMove;
}

bool taisen_search(kyokumen* position, te* out, int depth_limit) {
  // Indexed by the level in a book move's top two bits: level 1 weighs 10 and level 3 weighs 0.
  static const int kWeights[4] = {20, 10, 5, 0};
  std::uint32_t mask_out = 0;
  // Without a loaded book the search runs at once. A book move returns before the clock is read or
  // anything is logged.
  if (decision_state.computer_book &&
      jouseki_select(decision_state.computer_book, position, kWeights, out, &mask_out, kAllSenkeiMask))
    return true;
  const std::uint32_t start = think_clock_ms();
  taisen_te(position, out, depth_limit);
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x100
  // gives 512.
  const std::uint32_t elapsed = think_clock_ms() - start;
  const std::uint32_t nodes = ttsume_node_count();
  // 1234 ms prints as 1.23. The speed is in nodes per second, and an elapsed time of 0 prints 0
  // instead of dividing by it.
  engine_log("局面変更:%d 時間:%d.%02d (%8.2f)\n", static_cast<int>(nodes), static_cast<int>(elapsed / 1000),
             static_cast<int>(elapsed % 1000 / 10), elapsed ? nodes * 1000.0 / elapsed : 0.0);
  // A from_x of -1 stands for no move found.
  return out->from_x != -1;
}
