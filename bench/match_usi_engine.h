// An outside shogi engine that speaks USI, run as a child process over two
// pipes, for the match tool: start it with its options, ask for a move on a
// position given as SFEN and moves, and stop it. Every read has a deadline,
// so an engine that never answers is reported instead of waited for.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class UsiEngine {
 public:
  UsiEngine() = default;
  ~UsiEngine();
  UsiEngine(const UsiEngine&) = delete;
  UsiEngine& operator=(const UsiEngine&) = delete;

  // Runs the program (split on spaces: a path and its arguments), waits for
  // "usiok", sets the options and waits for "readyok". False with *why when
  // it does not start or answer within timeout_ms.
  bool Start(const std::string& command, const std::vector<std::pair<std::string, std::string>>& options,
             int timeout_ms, std::string* why);
  // The engine's name as it reported it ("id name").
  const std::string& Name() const { return name_; }
  // "usinewgame" and a readiness check.
  bool NewGame(int timeout_ms);
  // The best move on the position (USI text: a move, "resign" or "win") with
  // the given time a move; false when no "bestmove" came within timeout_ms.
  bool BestMove(const std::string& position_command, int move_ms, int timeout_ms, std::string* move);
  // "quit", then the process is waited for (and killed when it lingers).
  void Stop();

 private:
  bool Send(const std::string& line);
  // The next line, or false at the deadline or the end of the pipe.
  bool ReadLine(int timeout_ms, std::string* line);
  // Reads until a line starting with the word; false at the deadline.
  bool WaitFor(const std::string& word, int timeout_ms, std::string* line = nullptr);

  pid_t pid_ = -1;
  int to_engine_ = -1;
  int from_engine_ = -1;
  std::string buffer_;
  std::string name_;
};
