// The outside USI engine over pipes.
#include "bench/match_usi_engine.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>

namespace {

using steady = std::chrono::steady_clock;

// Runs the outside engine as a child process and talks to it in text lines over two pipes. Start
// has to succeed before the other calls are of use; it forks, does the USI handshake and sends the
// options. Replies pass from ReadLine, which cuts lines out of a shared buffer, to WaitFor, which
// drops lines until the wanted word comes. Timeouts are turned into fixed deadlines, so a
// talkative engine cannot stretch a wait.
int ms_left(steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<std::string> split_words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The word must end at a space or the line's end: "usiok" matches itself but not "usioks".
bool starts_with_word(const std::string& line, const std::string& word) {
  return line.compare(0, word.size(), word) == 0 && (line.size() == word.size() || line[word.size()] == ' ');
}

}  // namespace

UsiEngine::~UsiEngine() { Stop(); }

bool UsiEngine::Start(const std::string& command, const std::vector<std::pair<std::string, std::string>>& options,
                      int timeout_ms, std::string* why) {
  // Split at white space only, with no quoting, so a path containing a space becomes two
  // arguments.
  const std::vector<std::string> words = split_words(command);
  if (words.empty()) return *why = "no engine command", false;
  int in_pipe[2], out_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) return *why = "cannot make pipes", false;
  pid_ = fork();
  if (pid_ < 0) return *why = "cannot fork", false;
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    // The child drops its spare pipe ends; if it kept the write end of its own input, it would
    // never see end of file there.
    close(in_pipe[0]);
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(out_pipe[1]);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. The parent then reads end of file and reports that usi was
    // not answered.
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  to_engine_ = in_pipe[1];
  from_engine_ = out_pipe[0];
  // Writing to an engine that has died then makes write fail instead of killing this process. The
  // setting is process-wide, and coming after the fork it is not inherited by this child.
  signal(SIGPIPE, SIG_IGN);
  std::string line;
  if (!Send("usi")) return *why = "cannot write to " + words[0], false;
  const steady::time_point deadline = steady::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (!ReadLine(ms_left(deadline), &line)) return *why = words[0] + " did not answer usi", false;
    if (starts_with_word(line, "id") && line.compare(0, 8, "id name ") == 0) name_ = line.substr(8);
    if (starts_with_word(line, "usiok")) break;
  }
  for (const auto& [option, value] : options) Send("setoption name " + option + " value " + value);
  Send("isready");
  // This wait gets a fresh timeout, so Start can take up to about twice timeout_ms.
  if (!WaitFor("readyok", timeout_ms)) return *why = words[0] + " did not answer isready", false;
  return true;
}

bool UsiEngine::NewGame(int timeout_ms) {
  Send("usinewgame");
  Send("isready");
  return WaitFor("readyok", timeout_ms);
}

bool UsiEngine::BestMove(const std::string& position_command, int move_ms, int timeout_ms, std::string* move) {
  if (!Send(position_command)) return false;
  if (!Send("go btime 0 wtime 0 byoyomi " + std::to_string(move_ms))) return false;
  std::string line;
  if (!WaitFor("bestmove", timeout_ms, &line)) return false;
  // From "bestmove 7g7f ponder 3c3d" the second word is taken; a bare "bestmove" counts as no
  // answer.
  const std::vector<std::string> words = split_words(line);
  *move = words.size() > 1 ? words[1] : "";
  return !move->empty();
}

void UsiEngine::Stop() {
  // Makes a second call harmless, as when the destructor follows an explicit Stop.
  if (pid_ <= 0) return;
  Send("quit");
  close(to_engine_);
  to_engine_ = -1;
  // Allows about 2 seconds, 100 tries of 20 ms, for a willing exit before the kill.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    usleep(20000);
  }
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Waits without WNOHANG so the killed child is reaped and leaves no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  close(from_engine_);
  from_engine_ = -1;
}

bool UsiEngine::Send(const std::string& line) {
  if (to_engine_ < 0) return false;
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    // A pipe may accept only part of the text, so the rest is sent from where the last write
    // stopped.
    const ssize_t n = write(to_engine_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool UsiEngine::ReadLine(int timeout_ms, std::string* line) {
  const steady::time_point deadline = steady::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The buffer comes before the clock: one read can bring several lines, and those left over are
    // returned even with no time left.
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      *line = buffer_.substr(0, end);
      if (!line->empty() && line->back() == '\r') line->pop_back();
      buffer_.erase(0, end + 1);
      return true;
    }
    pollfd p{from_engine_, POLLIN, 0};
    const int left = ms_left(deadline);
    // Zero time left, a poll error and a timeout all give false; unfinished text stays in the
    // buffer for the next call.
    if (left == 0 || poll(&p, 1, left) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(from_engine_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool UsiEngine::WaitFor(const std::string& word, int timeout_ms, std::string* line) {
  const steady::time_point deadline = steady::now() + std::chrono::milliseconds(timeout_ms);
  std::string got;
  while (ReadLine(ms_left(deadline), &got))
    if (starts_with_word(got, word)) {
      if (line) *line = got;
      return true;
    }
  return false;
}
