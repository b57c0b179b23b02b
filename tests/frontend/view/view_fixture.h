// A board view over its fakes for the game-flow, clock and game tests: the
// document and the game object, the fake window timer and clock, the fake
// poster, the question boxes, dialogs, record window and host, and the
// computer player's real command object over a scripted engine (or the real
// engine), so whole games run without windows. No design is loaded: the
// drawing operations have nothing to draw into and do nothing.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "computer/comp_call.h"
#include "frontend/ui/messages.h"
#include "computer/engine_state.h"
#include "frontend/data/nintei_list.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/sound/wave_player.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"
#include "platform/fake_audio_output.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "platform/fake_window_timer.h"
#include "tests/frontend/ui_fakes.h"
#include "tests/frontend/wave_fixture.h"
#include "model/banmen_sfen.h"

// An engine that answers from a script: each think takes the next move
// (squares and promote flag) or, when the script is empty, resigns.
class ScriptedEngine final : public CompEngine {
 public:
  void Script(std::initializer_list<Sashite> moves, ChubanResult rc = ChubanResult::kMove) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Sashite& m : moves) answers_.push_back({m, rc});
  }
  void ScriptCode(ChubanResult rc) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back({Sashite(), rc});
  }
  std::vector<CompRequest> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  int Ponders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ponders_;
  }
  uint32_t predicted = 0;  // the prediction every answer carries

  void Open() override {}
  void Close() override {}
  bool Load(const std::string&, const std::string&, int, int) override { return false; }
  void Unload() override {}
  ChubanResult Chuban(CompRequest& request, const Kifu&, const Sashite* reply) override {
    if (reply) {
      // A ponder ends at once; the think for the real move comes as usual.
      std::lock_guard<std::mutex> state(engine_state_lock);
      engine_state.store(kEngineIdle);
      std::lock_guard<std::mutex> lock(mutex_);
      ++ponders_;
      return ChubanResult::kCancelled;
    }
    engine_state.store(kEngineThinkMate);
    engine_state.store(kEngineThinkProper);
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    Answer next{Sashite(), ChubanResult::kNoMove};
    if (!answers_.empty()) {
      next = answers_.front();
      answers_.pop_front();
    }
    request.result = next.move;
    request.senkei = 3;
    request.yosoku = predicted;
    return next.rc;
  }
  Sashite UnpackYosoku(uint32_t yosoku) override {
    return Sashite((yosoku >> 12) & 0xF, (yosoku >> 8) & 0xF, (yosoku >> 4) & 0xF, yosoku & 0xF);
  }
  void Stop() override {}
  void TsumeStop() override {}
  void SakiyomiContinue(int, int, int, int) override {}
  int SpeedTest() override { return 1000; }
  int Tsume(CompRequest&) override { return 0; }
  TaisenResult Taisen(CompRequest&) override { return TaisenResult::kMove; }

 private:
  struct Answer {
    Sashite move;
    ChubanResult rc;
  };
  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<CompRequest> requests_;
  int ponders_ = 0;
};

// The fake timer, counting every start made while another timer runs: the
// view keeps one timer at a time, so the count stays 0.
class OneTimerGuard final : public WindowTimer {
 public:
  explicit OneTimerGuard(FakeClock& clock) : inner_(clock) {}
  void SetTickHandler(TickHandler handler) override { inner_.SetTickHandler(std::move(handler)); }
  void Start(int id, uint32_t interval_ms) override {
    if (inner_.CurrentId() != 0) ++overlaps;
    ++starts;
    inner_.Start(id, interval_ms);
  }
  void Stop() override { inner_.Stop(); }
  int CurrentId() const override { return inner_.CurrentId(); }
  bool FireDue() { return inner_.FireDue(); }
  int overlaps = 0, starts = 0;

 private:
  FakeWindowTimer inner_;
};

class ViewBench {
 public:
  // With a device, the view has a wave player over the install folder's waves.
  // `print_jobs`, when given, serves the view's print commands.
  explicit ViewBench(CompEngine& engine, std::string install_folder = "/k2/", AudioOutput* device = nullptr,
                     RecordPrintJobs* print_jobs = nullptr)
      : call(engine, poster, computer_clock) {
    if (device) {
      wave = std::make_unique<CWavePlayer>(install_folder, poster, std::make_unique<LentDevice>(*device));
      wave->TestDevice();
    }
    game.ponder = 0;
    doc_services.notices = &notices;
    doc_services.files = &files;
    doc_services.last_record_format = &last_format;
    doc = std::make_unique<CKVS2Doc>(game, doc_services);
    EXPECT_TRUE(call.Start());
    ViewServices services;
    services.doc = doc.get();
    services.host = &host;
    services.notices = &notices;
    services.dialogs = &dialogs;
    services.record_window = &record_window;
    services.timer = &timer;
    services.clock = &clock;
    services.poster = &poster;
    services.computer = &call;
    services.wave = wave.get();
    services.start_menu_at_start_up = &start_menu_flag;
    services.print_jobs = print_jobs;
    services.nintei = &nintei;
    services.install_folder = std::move(install_folder);
    view = std::make_unique<CKVS2View>(services);
    doc->AttachView(view.get());
  }
  ~ViewBench() {
    EXPECT_EQ(timer.overlaps, 0) << "a second timer was started while one ran";
    call.Exit();
    view.reset();
    wave.reset();
  }

  // Delivers the posted messages, waiting for the computer while it thinks.
  void Settle() {
    for (int round = 0; round < 100000; ++round) {
      poster.DeliverAll();
      if (!(game.mode & kFlagThinking) || (game.mode & kModeMask) != kModeGame) return;
      WaitForPost();
    }
  }
  // Waits (in real time) until something has been posted.
  void WaitForPost() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (poster.Pending().empty() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  }
  // Lets `ms` pass on the game clock, ticking the timer as it falls due.
  void Pass(uint32_t ms, bool deliver = true) {
    for (uint32_t t = 0; t < ms; t += 50) {
      clock.Advance(50);
      timer.FireDue();
      if (deliver) poster.DeliverAll();
    }
  }
  // A game of the user (side `human`) against the computer from `sfen`,
  // set up as a game start leaves it, without the next turn delivered.
  void SetUpGame(int human, const char* sfen = nullptr, int mode = kModeGame) {
    if (sfen) game.banmen = SfenPosition(sfen);
    game.kifu->Clear();
    game.current_ply = 0;
    game.current_node = game.kifu->Head();
    game.player_type[human] = Taikyoku::kHuman;
    game.player_type[1 - human] = Taikyoku::kComputer;
    game.level[1 - human] = 0;
    for (auto& c : game.clock) {
      for (int& f : c) f = 0;
      c[kClockMain] = -1;
    }
    game.undo_allowed = 1;
    call.GameInit("/k2/", "k9n3", game.banmen.Teaiwari, 0, 0);
    view->SetMode(mode);
  }
  // The user's move as the input gives it: the busy flag, then ApplyMove.
  int UserMove(const char* usi) {
    Sashite move = UsiMove(game.banmen, usi);
    if (!view->TakeBusy()) return -1;
    const int result = view->ApplyMove(move, 0, 0);
    view->ReleaseBusy();
    return result;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.Boxes()) out.push_back(b.request.text);
    return out;
  }

  Taikyoku game;
  FakeClock clock{100000};
  FakeClock computer_clock{0};
  OneTimerGuard timer{clock};
  FakeMessagePoster poster;
  FakeMessageBoxes boxes;
  FakeNoticeBoxes notices;
  FakeFileDialogs files;
  FakeGameDialogs dialogs;
  FakeRecordWindow record_window;
  FakeViewHost host;
  int last_format = 0;
  int start_menu_flag = 1;
  NinteiProblems nintei;  // the certification lists the view reads; empty until a test fills them
  DocServices doc_services;
  std::unique_ptr<CKVS2Doc> doc;
  CompCall call;
  std::unique_ptr<CWavePlayer> wave;
  std::unique_ptr<CKVS2View> view;
};

// A test over a view bench with a scripted computer.
class ViewBenchTest : public ::testing::Test {
 protected:
  ScriptedEngine engine;
  ViewBench bench{engine};
  Taikyoku& game = bench.game;
  CKVS2View& view() { return *bench.view; }
};

// A board move by its USI squares ("2b5b", "4c4d+"), as the computer's
// scripts give them.
inline Sashite UsiBoardMove(const char* usi) {
  return Sashite(usi[0] - '0', usi[1] - 'a' + 1, usi[2] - '0', usi[3] - 'a' + 1, kNoKoma, kNoKoma, usi[4] == '+');
}
