// match --engine COMMAND [--option NAME=VALUE]... [--games N] [--seed S]
//       [--ms MS] [--level L] [--opening-plies K] [--book BASE] [--max-plies P]
//       [--from-game G]
//
// Plays the computer player, through the computer thread as the game uses it
// (the real engine, the whole game record, the book of the install folder
// $KORVANE2_HOME), against an outside engine that speaks USI, for N games
// (default 6) at MS milliseconds a move (default 1000) and level L (default
// 6). Every pair of games starts from the same seeded random opening of K
// plies (default 4), the computer first player in one and second in the
// other. --from-game G plays only games G to N of the match (the openings
// are the same), to replay a game. Prints one line per game, then one figure
// a line:
//   games N
//   wins W
//   draws D
//   losses L
//   ms_per_move M        (the computer's, from request to answer)
//   faults F             (each then on a line "fault ...": an illegal move,
//                         no answer, a resignation or another move while a
//                         mate in one was on the board)
// The outside engine is only for measuring: nothing in the build needs one.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/match_game.h"
#include "bench/match_rules.h"
#include "computer/comp_call.h"
#include "platform/clock.h"
#include "model/banmen_sfen.h"

namespace {

struct options {
  std::string engine;
  std::vector<std::pair<std::string, std::string>> engine_options;
  int games = 6;
  int from_game = 1;
  unsigned seed = 1;
  int opening_plies = 4;
  std::string book = "k9n1";
  MatchSettings settings;
};

int usage(const std::string& why) {
  std::fprintf(stderr, "match: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: match --engine COMMAND [--option NAME=VALUE]... [--games N] [--seed S] [--ms MS]\n"
               "             [--level L] [--opening-plies K] [--book BASE] [--max-plies P] [--from-game G]\n");
  return 2;
}

bool parse_number(const char* text, long min, long max, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < min || v > max) return false;
  *out = v;
  return true;
}

bool parse_options(int argc, char** argv, options* o, std::string* why) {
  struct number_option {
    const char* name;
    long min, max;
    int* target;
  };
  int seed = 1;
  const number_option numbers[] = {
      {"--games", 1, 100000, &o->games},
      {"--seed", 0, 0x7fffffff, &seed},
      {"--ms", 10, 3600000, &o->settings.move_ms},
      {"--level", 0, 6, &o->settings.level},
      {"--opening-plies", 0, 60, &o->opening_plies},
      {"--max-plies", 1, 10000, &o->settings.max_plies},
      {"--from-game", 1, 100000, &o->from_game},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return *why = arg + " needs a value", false;
    const char* value = argv[++i];
    bool known = false;
    for (const number_option& n : numbers) {
      if (arg != n.name) continue;
      long v = 0;
      if (!parse_number(value, n.min, n.max, &v))
        return *why = arg + " needs a number from " + std::to_string(n.min) + " to " + std::to_string(n.max), false;
      *n.target = static_cast<int>(v);
      known = true;
    }
    if (known) continue;
    if (arg == "--engine") {
      o->engine = value;
    } else if (arg == "--book") {
      o->book = value;
    } else if (arg == "--option") {
      const std::string text = value;
      const std::size_t eq = text.find('=');
      if (eq == std::string::npos || eq == 0) return *why = "--option needs NAME=VALUE", false;
      o->engine_options.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    } else {
      return *why = "unknown argument " + arg, false;
    }
  }
  if (o->engine.empty()) return *why = "--engine is required", false;
  o->seed = static_cast<unsigned>(seed);
  return true;
}

// Random legal plies from the start position.
std::vector<std::string> random_opening(std::mt19937& random, int plies) {
  Banmen position;
  std::vector<std::string> moves;
  for (int i = 0; i < plies; ++i) {
    const std::vector<Sashite> legal = LegalMoves(position);
    if (legal.empty()) break;
    const Sashite& m = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
    moves.push_back(WriteUsiMove(m));
    position.DoMove(m, 1);
  }
  return moves;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "-" : text;
}

std::string install_folder() {
  const char* home = std::getenv("KORVANE2_HOME");
  return std::string(home && *home ? home : KORVANE2_HOME_DIR) + "/";
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  std::string why;
  if (!parse_options(argc, argv, &o, &why)) return usage(why);

  UsiEngine engine;
  if (!engine.Start(o.engine, o.engine_options, 30000, &why)) {
    std::fprintf(stderr, "match: %s\n", why.c_str());
    return 1;
  }
  FakeMessagePoster poster;
  const MessageTarget target = poster.AddTarget([](const PostedMessage&) {});
  CompCall call(computer_engine(), poster, system_clock());
  if (!call.Start()) {
    std::fprintf(stderr, "match: the computer thread did not start\n");
    return 1;
  }
  std::printf("opponent %s\n", engine.Name().c_str());

  std::mt19937 random(o.seed);
  int wins = 0, draws = 0, losses = 0, moves = 0;
  uint64_t ms = 0;
  std::vector<std::string> faults;
  std::vector<std::string> opening;
  bool stuck = false;
  for (int game = 0; game < o.games && !stuck; ++game) {
    if (game % 2 == 0) opening = random_opening(random, o.opening_plies);
    if (game + 1 < o.from_game) continue;
    const int computer_side = game % 2;
    if (call.GameInit(install_folder(), o.book, 0, 0, 0) != 1 || !engine.NewGame(30000)) {
      std::fprintf(stderr, "match: a game could not be started\n");
      return 1;
    }
    const GameOutcome out = PlayMatchGame({call, poster, target}, engine, opening, computer_side, o.settings);
    stuck = out.thread_stuck;
    if (!stuck) call.GameExit();
    (out.score > 0 ? wins : out.score < 0 ? losses : draws)++;
    moves += out.computer_moves;
    ms += out.computer_ms;
    for (const std::string& f : out.faults) faults.push_back("game " + std::to_string(game + 1) + ": " + f);
    std::printf("game %d computer %s opening %s result %s (%s) plies %d\n", game + 1,
                computer_side == 0 ? "first" : "second", joined(opening).c_str(),
                out.score > 0 ? "win" : out.score < 0 ? "loss" : "draw", out.reason.c_str(), out.plies);
    std::printf("moves %s\n", out.moves.c_str());
    std::fflush(stdout);
  }
  std::printf("games %d\nwins %d\ndraws %d\nlosses %d\nms_per_move %llu\nfaults %zu\n", wins + draws + losses,
              wins, draws, losses, static_cast<unsigned long long>(moves ? ms / static_cast<uint64_t>(moves) : 0),
              faults.size());
  for (const std::string& f : faults) std::printf("fault %s\n", f.c_str());
  std::fflush(stdout);
  engine.Stop();
  // A computer thread that never answered cannot be joined.
  if (stuck) std::_Exit(1);
  call.Exit();
  return 0;
}
