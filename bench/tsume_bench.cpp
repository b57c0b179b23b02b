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
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "bench/tool_input.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/tsume_problems.h"
#include "tests/support/tsume_proof.h"
#include "tests/support/tsume_ktsume_run.h"
#include "tests/support/tsume_ttsume_judge.h"
#include "tests/support/tsume_ttsume_run.h"
#include "tsume/ntsume.h"
#include "tsume/ntsume_cache.h"
#include "tsume/ntsume_table.h"
#include "tsume/ttsume_result.h"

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


// One solver's answer to one problem: result in ntsume's codes (0 mate,
// 1 undecided, 2 no mate), the answer text, and for a mate whether it stood
// the game model's check.
struct solve_answer {
  int result = NTSUME_UNDECIDED;
  std::string answer = "undecided";
  bool proof_ok = false;
  std::string error;
  std::uint32_t nodes = 0;
  double ms = 0;
};

double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

solve_answer solve_with_ntsume(const mate_problem& p, kyokumen& k, const options& opt, ntsume_counters* met) {
  solve_answer a;
  ntsume_hash_clear();
  ntsume_cache_clear();
  nMAX_TIME_PLY_TSUME = opt.time_cs;
  nMAX_NODE_PLY_TSUME = opt.nodes;
  te move{};
  auto start = std::chrono::steady_clock::now();
  a.result = ntsume_root(&k, &move);
  a.ms = elapsed_ms(start);
  a.nodes = ntsume_node_count();
  const ntsume_counters& c = ntsume_state.counters;
  met->repetitions += c.repetitions;
  met->back_and_forth += c.back_and_forth;
  met->limit_disproofs += c.limit_disproofs;
  met->pawn_drop_mates += c.pawn_drop_mates;
  met->futile_drops += c.futile_drops;
  met->replayed_siblings += c.replayed_siblings;
  if (a.result == NTSUME_NO_MATE) a.answer = "nomate";
  if (a.result != NTSUME_MATE) return a;
  proof_verdict proof = check_ntsume_proof(p.sfen, te_to_usi(move));
  a.answer = "mate " + (proof.ok ? std::to_string(proof.length) : std::string("?")) + " (" + te_to_usi(move) + ")";
  a.proof_ok = proof.ok;
  a.error = proof.error;
  return a;
}

// The deep search prints its unresolved iterations to standard output; the
// figures of this tool stay one per line by keeping them out.
class quiet_stdout {
 public:
  quiet_stdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  ~quiet_stdout() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

solve_answer solve_with_ttsume(const mate_problem& p, const options& opt) {
  solve_answer a;
  auto start = std::chrono::steady_clock::now();
  ttsume_outcome run;
  {
    quiet_stdout quiet;
    run = ttsume_solve(p.sfen, 0, 100, static_cast<std::int32_t>(opt.time_cs));
  }
  a.ms = elapsed_ms(start);
  a.nodes = run.nodes;
  if (run.result == TTSUME_NO_MATE) {
    a.result = NTSUME_NO_MATE;
    a.answer = "nomate";
  }
  if (run.result != TTSUME_MATE) return a;
  a.result = NTSUME_MATE;
  ttsume_line_verdict v = judge_ttsume_line(p.sfen, run.line);
  a.answer = "mate " + std::to_string(run.count) + " (" + run.line_text() + ")";
  a.proof_ok = v.ok;
  a.error = v.error;
  return a;
}

// ktsume's results: 0 mate, 2 no mate; every other code is undecided here.
solve_answer solve_with_ktsume(const mate_problem& p, const options& opt) {
  solve_answer a;
  auto start = std::chrono::steady_clock::now();
  ktsume_result run = ktsume_solve_sfen(p.sfen, KTSUME_TEST_TABLE_KB, static_cast<int>(opt.time_cs));
  a.ms = elapsed_ms(start);
  a.nodes = run.calls;
  if (run.result == 2) {
    a.result = NTSUME_NO_MATE;
    a.answer = "nomate";
  }
  if (run.result != 0) return a;
  a.result = NTSUME_MATE;
  ktsume_line_verdict v = ktsume_check_line(p.sfen, run.line);
  a.answer = "mate " + std::to_string(run.line.size()) + " (" + run.usi_line() + ")";
  a.proof_ok = v.ok;
  a.error = v.error;
  return a;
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
  // The engine's mate-search set-up at game start.
  seed_random(opt.seed);
  init_hash_keys();
  ntsume_init_nodes();
  clear_te_index();
  ntsume_set_replays(opt.replays);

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
    solve_answer a = opt.solver == "ttsume"   ? solve_with_ttsume(p, opt)
                     : opt.solver == "ktsume" ? solve_with_ktsume(p, opt)
                                              : solve_with_ntsume(p, k, opt, &met);
    total_ms += a.ms;
    total_nodes += a.nodes;
    tally& t = by_length[p.mate_length];
    ++t.problems;

    std::string answer = a.answer;
    std::string verdict;
    if (a.result == NTSUME_MATE) {
      if (!a.proof_ok) {
        ++false_mates;
        verdict = "FALSE MATE: " + a.error;
      } else if (!p.expects_mate()) {
        ++false_mates;
        verdict = "FALSE MATE: the problem has no mate";
      } else {
        ++solved;
        ++t.solved;
        verdict = "ok";
      }
    } else if (a.result == NTSUME_NO_MATE) {
      if (p.expects_mate()) {
        ++wrong;
        verdict = "WRONG";
      } else {
        ++solved;
        ++t.solved;
        verdict = "ok";
      }
    } else {
      ++undecided;
      verdict = "-";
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
