// tsume_bench FILE [--solver ntsume|ttsume|ktsume] [--nodes N] [--time CS] [--no-replays] [--seed S]
//
// Solves every problem of a mate-problem file (SFEN, a tab, the expected
// result "mate N" or "nomate"), by default with ntsume at the in-game budget
// of 50,000 nodes and 500 centiseconds, checks every claimed mate move by
// move with the game model's rules, and prints one line per problem, the
// solved count per mate length, and last
//   solved S/N false F wrong W undecided U nodes K ms T
// A false mate is a mate claimed where the check or the expected result says
// there is none; wrong is a decided answer that contradicts the expected one.
// The tool exits non-zero when it counts any false or wrong answer, and when
// the file is missing, empty, a folder, holds no problem or a position that
// cannot be used.
// With --solver ttsume the deep mate search runs with the time limit alone
// (no length limit) and its polished line is judged whole; --nodes is not used.
// With --solver ktsume the proof-number search runs with a 16 MB table and the
// time limit, and its extracted line is judged whole; --nodes is not used.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/tool_input.h"
#include "bench/tsume_solvers.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/tsume_problems.h"

namespace {

struct options {
  std::string file;
  std::string solver = "ntsume";
  std::uint32_t nodes = 50000;
  std::uint32_t time_cs = 500;
  bool replays = true;
  std::uint32_t seed = 1;
};

int usage(const char* why) {
  std::fprintf(stderr, "tsume_bench: %s\n", why);
  std::fprintf(stderr,
               "usage: tsume_bench FILE [--solver ntsume|ttsume|ktsume] [--nodes N] [--time CS] [--no-replays] [--seed S]\n");
  return 2;
}

bool parse_options(int argc, char** argv, options* o, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](long min, std::uint32_t* out) {
      if (i + 1 >= argc) {
        *why = arg + " needs a number";
        return false;
      }
      long v = 0;
      if (!tool_input::ReadNumber(argv[++i], min, 0xffffffffL, arg, v, *why)) return false;
      *out = static_cast<std::uint32_t>(v);
      return true;
    };
    if (arg == "--nodes") {
      if (!value(1, &o->nodes)) return false;
    } else if (arg == "--time") {
      if (!value(1, &o->time_cs)) return false;
    } else if (arg == "--seed") {
      if (!value(0, &o->seed)) return false;
    } else if (arg == "--no-replays") {
      o->replays = false;
    } else if (arg == "--solver") {
      if (i + 1 >= argc) {
        *why = "--solver needs a name";
        return false;
      }
      o->solver = argv[++i];
      if (o->solver != "ntsume" && o->solver != "ttsume" && o->solver != "ktsume") {
        *why = "unknown solver '" + o->solver + "' (built: ntsume, ttsume, ktsume)";
        return false;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      *why = "unknown option " + arg;
      return false;
    } else if (o->file.empty()) {
      o->file = arg;
    } else {
      *why = "more than one file given";
      return false;
    }
  }
  if (o->file.empty()) {
    *why = "no problem file given";
    return false;
  }
  return true;
}

struct tally {
  int problems = 0;
  int solved = 0;
};

std::string expected_text(const mate_problem& p) {
  return p.expects_mate() ? "mate " + std::to_string(p.mate_length) : "nomate";
}


}  // namespace

int main(int argc, char** argv) {
  options opt;
  std::string why;
  if (!parse_options(argc, argv, &opt, &why)) return usage(why.c_str());
  std::vector<mate_problem> problems;
  if (!tool_input::CheckInputFile(opt.file, why) || !read_mate_problems(opt.file, &problems, &why)) {
    std::fprintf(stderr, "tsume_bench: %s\n", why.c_str());
    return 1;
  }
  if (problems.empty()) {
    std::fprintf(stderr, "tsume_bench: %s: holds no problem\n", opt.file.c_str());
    return 1;
  }
  for (const mate_problem& p : problems) {
    if (!tool_input::CheckPosition(p.sfen, why)) {
      std::fprintf(stderr, "tsume_bench: %s:%d: %s\n", opt.file.c_str(), p.line_number, why.c_str());
      return 1;
    }
  }
  tsume_solvers_setup(opt.seed, opt.replays);

  int solved = 0, false_mates = 0, wrong = 0, undecided = 0;
  long long total_nodes = 0;
  double total_ms = 0;
  std::map<int, tally> by_length;  // -1: nomate
  ntsume_counters met;
  for (const mate_problem& p : problems) {
    kyokumen k;
    if (!sfen_to_kyokumen(p.sfen, &k, &why)) {
      std::fprintf(stderr, "tsume_bench: %s:%d: bad SFEN: %s\n", opt.file.c_str(), p.line_number, why.c_str());
      return 1;
    }
    solve_answer a = solve_with(opt.solver, p, k, solver_budget{opt.nodes, opt.time_cs}, &met);
    total_ms += a.ms;
    total_nodes += a.nodes;
    tally& t = by_length[p.mate_length];
    ++t.problems;

    std::string answer = a.answer;
    std::string verdict;
    switch (judge_answer(p, a, &verdict)) {
      case answer_verdict::solved:
        ++solved;
        ++t.solved;
        break;
      case answer_verdict::false_mate: ++false_mates; break;
      case answer_verdict::wrong: ++wrong; break;
      case answer_verdict::undecided: ++undecided; break;
    }
    std::printf("line %d: %s -> %s nodes %u ms %.1f %s\n", p.line_number, expected_text(p).c_str(), answer.c_str(),
                a.nodes, a.ms, verdict.c_str());
  }
  for (const auto& [length, t] : by_length)
    std::printf("%s: solved %d/%d\n", length < 0 ? "nomate" : ("mate " + std::to_string(length)).c_str(), t.solved,
                t.problems);
  if (opt.solver == "ntsume")  // the quick search's own counters
    std::printf("met repetitions %u back-and-forth %u limits %u pawn-drop-mates %u futile-drops %u replayed %u\n",
                met.repetitions, met.back_and_forth, met.limit_disproofs, met.pawn_drop_mates, met.futile_drops,
                met.replayed_siblings);
  std::printf("solved %d/%zu false %d wrong %d undecided %d nodes %lld ms %.0f\n", solved, problems.size(),
              false_mates, wrong, undecided, total_nodes, total_ms);
  return false_mates > 0 || wrong > 0 ? 1 : 0;
}
