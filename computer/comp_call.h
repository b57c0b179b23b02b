// The one bridge between the user-interface thread and the engine: the
// command object that owns the long-lived computer thread, hands it one
// command at a time through a command slot, and receives move answers as
// posted messages. Think, hint, ponder, speed test and the mate-problem
// solve return at once; game start and end, stop, the mate-problem answer
// and exit wait for the thread.
//
// Every request copies the game position and the record when it is made, so
// the thread never reads the view's live objects while the user moves. An
// answer that was posted and then withdrawn (a stop, a new request, game end)
// is not handed out: the receiver of the answer message asks TakeAnswer.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "computer/comp_call_engine.h"
#include "model/banmen.h"
#include "model/kifu.h"
#include "platform/clock.h"
#include "platform/command_slot.h"
#include "platform/message_post.h"
#include "platform/thread.h"

// Command codes the user-interface thread writes into the command slot.
enum class CompCommand : int {
  kExit = 10,
  kGameInit = 11,
  kGameExit = 12,
  kKTsumeAnswer = 13,
  kStop = 14,
  kChuban = 15,
  kSakiyomi = 16,
  kTaisen = 17,
  kKTsume = 18,
  kSpeedTest = 19,
};
// Completion codes the thread signals for the synchronous commands (kStarted:
// the thread is ready).
enum class CompCompletion : int {
  kStarted = 0,
  kExited = 1,
  kGameInitDone = 2,
  kGameExitDone = 3,
  kKTsumeAnswerDone = 4,
  kStopped = 5,
};

inline constexpr uint32_t kMinimumAnswerMs = 950;

// What the computer thread has to tell the user. The thread reports the
// condition; the front end words it and shows it (its texts live there).
enum class CompCondition {
  kBookNoMemory,         // the opening book could not be loaded for want of memory
  kStrategyDataMissing,  // the strategy data could not be read during a think
  kAnswerNotPosted,      // an answer message could not be posted after every retry
};
// Called on the computer thread; it must not wait for the user.
using CompReporter = std::function<void(CompCondition)>;

// The answer handed to the receiver of the answer message.
struct CompAnswer {
  Sashite move;
  int32_t senkei = 0;
  uint32_t yosoku = 0;
};

class CompCall {
 public:
  CompCall(CompEngine& engine, MessagePoster& poster, Clock& clock = system_clock());
  ~CompCall();
  CompCall(const CompCall&) = delete;
  CompCall& operator=(const CompCall&) = delete;

  // Where the thread reports what the user must be told; set before Start.
  // Without one the conditions are only logged.
  void SetReporter(CompReporter reporter) { reporter_ = std::move(reporter); }

  // Starts the computer thread (8 MB stack) and waits until it is ready;
  // false when it could not be created.
  [[nodiscard]] bool Start();
  bool HasThread() const { return started_; }
  // Stops everything, ends the thread and waits for it.
  void Exit();

  // The requests answer true when they were accepted. Game start and end,
  // the mate-search stop, the speed test, think, hint and the mate-problem
  // requests always are; a ponder is refused when the thread is busy or the
  // record predicts no reply, and the stops answer whether anything was
  // stopped.
  bool GameInit(const std::string& install_folder, const std::string& book_base, int teaiwari, int rough_senkei,
                int mate_hash);
  bool GameExit();
  bool StopTsume();
  bool MeasureSpeed(MessageTarget window, const std::string& install_folder);

  // Move requests (computer/ponder.cpp).
  bool Chuban(MessageTarget window, const Banmen& position, const Kifu& record, int mochi, int byou, int extra,
              int tesuu, int level);
  bool Hint(MessageTarget window, const Banmen& position, const Kifu& record, int think_cs, int tesuu);
  bool Sakiyomi(MessageTarget window, const Banmen& position, const Kifu& record);
  bool Stop();
  bool StopSakiyomi();

  // Mate-problem and versus-mate requests (computer/tsume_request.cpp).
  bool KTsume(MessageTarget window, const Banmen& position, int use_ttsume, int memory_mb);
  bool KTsumeAnswer(const Banmen& position, Kifu* record);
  bool Taisen(MessageTarget window, const Banmen& position, int depth);

  // For the receiver of the answer message: the answer, once; false when it
  // was withdrawn meanwhile or already taken (the move must not be played).
  [[nodiscard]] bool TakeAnswer(CompAnswer* answer);

 private:
  friend void CompThread(CompCall& call);

  // The game data a game start loads.
  struct GameFiles {
    std::string install_folder;
    std::string book_base;
    int teaiwari = 0;
    int rough_senkei = 0;
    int mate_hash = 0;  // 0 or 1
  };
  // What a request brings along, copied when it is made.
  struct Order {
    MessageTarget window = 0;
    Banmen position;
    Kifu record;
    CompRequest request;
    int tsume_memory_mb = 0;
    Kifu* answer_record = nullptr;  // KTsumeAnswer: the caller's record, while it waits
    GameFiles game;                 // GameInit's, kept until the next one
  };

  CompCompletion RunSync(CompCommand command);
  void Send(CompCommand command);
  // Thread side: tells the waiting caller that a synchronous command is done.
  void Signal(CompCompletion completion) { slot_.SignalDone(static_cast<int>(completion)); }
  // The user-interface thread: changes the order under its lock (every
  // request writes the order through here).
  template <typename Change>
  void ChangeOrder(Change change) {
    std::lock_guard<std::mutex> hold(order_mutex_);
    change(order_);
  }
  // Copies window, position and record (none: an empty record) into the
  // order for the thread, then lets `fill` set the request's own fields, all
  // under the one lock.
  template <typename Fill>
  void PlaceOrder(MessageTarget window, const Banmen& position, const Kifu* record, Fill fill) {
    ChangeOrder([&](Order& order) {
      order.window = window;
      order.position.CopyFrom(position);
      if (record) order.record.CopyFrom(*record);
      else order.record.Clear();
      fill(order);
    });
  }
  void PlaceOrder(MessageTarget window, const Banmen& position, const Kifu* record) {
    PlaceOrder(window, position, record, [](Order&) {});
  }
  // The computer thread: the whole order, copied under its lock, so that the
  // user-interface thread may place the next one while the command runs.
  // Every command takes its order through here.
  void CopyOrder(Order* copy) const;
  // The order's request with the order's board in it.
  static CompRequest RequestWithBoard(const Order& order);
  [[nodiscard]] bool PonderHit(const Banmen& position);
  [[nodiscard]] bool TakeOverPonder(MessageTarget window, int mochi, int byou, int extra, int tesuu);
  bool PlaceThink(MessageTarget window, const Banmen& position, const Kifu& record, int mochi, int byou, int extra,
                 int tesuu, int level);
  void WithdrawAnswer();
  void SleepStep();

  // Thread side (computer/comp_thread.cpp).
  void RunChuban();
  void RunSakiyomi();
  void RunSpeedTest();
  void RunGameInit();
  void RunKTsume();
  void RunKTsumeAnswer();
  void RunTaisen();
  // Posts with retries; a message box when it cannot.
  bool PostRepeat(MessageTarget window, unsigned message, uintptr_t wparam = 0, intptr_t lparam = 0);
  // Posts the answer of the current order and marks it ready (under the
  // engine_state lock, so a stop either sees it or prevents it).
  void PostAnswerLocked(MessageTarget window, const CompAnswer& answer);
  void PadToMinimum(uint32_t start);
  void Report(CompCondition condition);

  CompEngine& engine_;
  MessagePoster& poster_;
  Clock& clock_;
  Thread thread_;
  CommandSlot slot_;
  bool started_ = false;
  bool loaded_ = false;  // thread side: a game's engine data is loaded

  // The pondering position (the game position with the predicted reply
  // played) and whether the thread has played it yet; under engine_state_lock.
  Banmen ponder_position_;
  bool ponder_accepted_ = false;

  // Requests, under order_mutex_.
  mutable std::mutex order_mutex_;
  Order order_;
  CompReporter reporter_;
  // The last posted answer, handed out by TakeAnswer while ready; under
  // engine_state_lock.
  CompAnswer answer_;
  bool answer_ready_ = false;
};

// The computer thread's procedure.
void CompThread(CompCall& call);

// The result kind of a move answer from the decision's answer.
void set_answer_kind(Sashite& result, ChubanResult rc);
// The book file path of a game: install folder, book base name, handicap code.
std::string book_file_path(const std::string& install_folder, const std::string& book_base, int teaiwari);
std::string strategy_file_path(const std::string& install_folder);
// The request's board image and side to move from a position.
void copy_board_to_request(CompRequest& request, const Banmen& position);
