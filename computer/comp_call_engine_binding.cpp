// The real engine behind the computer thread's interface: each call becomes
// the engine's command function, with the request turned into the engine's
// request record and the record's moves into its history entries.
#include <algorithm>
#include <vector>

#include "computer/comp_call_engine.h"
#include "computer/computer_load.h"
#include "computer/computer_request.h"
#include "computer/history_move.h"
#include "computer/ponder_continue.h"
#include "computer/tsume_request.h"
#include "search/think_clock.h"

namespace {

computer_request to_engine(const CompRequest& in, const std::vector<history_move>& history) {
  computer_request out{};
  out.start = in.start;
  out.mochi = in.mochi;
  out.byou = in.byou;
  out.extra = in.extra;
  out.tesuu = in.tesuu;
  out.teban = in.teban;
  out.level = in.level;
  out.tsume_index = in.tsume_index;
  out.senkei = in.senkei;
  out.yosoku = in.yosoku;
  out.history_count = history.empty() ? 0 : static_cast<int32_t>(history.size() - 1);
  out.history = history.empty() ? nullptr : history.data();
  std::copy(std::begin(in.board), std::end(in.board), out.board);
  out.result = in.result;
  return out;
}

void take_answer(CompRequest& into, const computer_request& from) {
  into.result = from.result;
  into.senkei = from.senkei;
  into.yosoku = from.yosoku;
}

// The record's moves newest first (after the reply of a ponder), then the
// entry that ends the array.
std::vector<history_move> history_of(const Kifu& record, const Sashite* reply) {
  const int first = reply ? 1 : 0;
  std::vector<history_move> history(record.Count() + first);
  if (reply) {
    KifuNode node;
    node.InitMove(*reply, 0);
    ToHistoryMove(&node, &history[0]);
  }
  history_from_kifu(record, history.data() + first, static_cast<int>(history.size()) - first);
  return history;
}

class EngineBinding final : public CompEngine {
 public:
  void Open() override { computer_open(nullptr, nullptr, -1); }
  void Close() override { computer_close(); }
  bool Load(const std::string& sdb_path, const std::string& book_path, int rough_senkei, int mate_hash) override {
    return computer_load(sdb_path.c_str(), book_path.c_str(), -1, rough_senkei, mate_hash);
  }
  void Unload() override { computer_unload(); }

  ChubanResult Chuban(CompRequest& request, const Kifu& record, const Sashite* reply) override {
    const std::vector<history_move> history = history_of(record, reply);
    computer_request engine_request = to_engine(request, history);
    // The engine measures the time used on its own clock, which need not be
    // the one the thread's answer delay reads.
    engine_request.start = think_clock_ms();
    const ChubanResult rc = computer_chuban(&engine_request);
    take_answer(request, engine_request);
    return rc;
  }
  Sashite UnpackYosoku(uint32_t yosoku) override { return unpack_yosoku(yosoku); }

  void Stop() override { computer_stop(); }
  void TsumeStop() override { computer_tsume_stop(); }
  void SakiyomiContinue(int mochi, int byou, int extra, int tesuu) override {
    computer_sakiyomi_continue(mochi, byou, extra, tesuu);
  }
  int SpeedTest() override { return computer_speed_test(); }

  int Tsume(CompRequest& request) override {
    computer_request engine_request = to_engine(request, {});
    const int rc = computer_tsume(&engine_request);
    request.result = engine_request.result;
    return rc;
  }
  TaisenResult Taisen(CompRequest& request) override {
    computer_request engine_request = to_engine(request, {});
    const TaisenResult rc = computer_taisen(&engine_request);
    request.result = engine_request.result;
    return rc;
  }
};

}  // namespace

CompEngine& computer_engine() {
  static EngineBinding binding;
  return binding;
}
