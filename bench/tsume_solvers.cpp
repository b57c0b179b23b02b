// The problem-set tools' solver runs and verdicts.
#include "bench/tsume_solvers.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "computer/tsume_ktsume_check.h"
#include "computer/tsume_proof.h"
#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/kyokumen_sfen.h"
#include "model/tsume_ttsume_judge.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tsume/ttsume/ttsume_result.h"

namespace {

// Fractional milliseconds on the monotonic clock: 1500 microseconds give 1.5.
double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The deep search prints its unresolved iterations to standard output; the
// figures of the tools stay one per line by keeping them out.
class quiet_stdout {
 public:
  quiet_stdout() {
    // Text already buffered must reach the real output before the descriptor is switched, or it
    // would be lost in /dev/null.
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // When /dev/null cannot be opened, standard output stays as it was and the search's lines are
    // shown.
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  ~quiet_stdout() {
    // What the search left in the buffer is flushed while the descriptor still points to
    // /dev/null; flushed after the switch back, it would land among the figures.
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

}  // namespace

bool is_tsume_solver(const std::string& name) {
  for (const char* s : TSUME_SOLVER_NAMES)
    if (name == s) return true;
  return false;
}

// Run this before the first solve_with of a problem set. It is not repeated per problem:
// solve_with_ntsume does its own clearing.
void tsume_solvers_setup(std::uint32_t seed, bool replays) {
  seed_random(seed);
  init_hash_keys();
  ntsume_init_nodes();
  clear_te_index();
  ntsume_set_replays(replays);
}

// The search runs on k but the proof check starts from p.sfen, so both must hold the same
// position.
solve_answer solve_with_ntsume(const mate_problem& p, kyokumen& k, const solver_budget& b, ntsume_counters* met) {
  solve_answer a;
  // Both stores are emptied for each problem, so that entries from earlier problems cannot affect
  // this one's result or node count.
  ntsume_hash_clear();
  ntsume_cache_clear();
  ntsume_state.nMAX_TIME_PLY_TSUME = b.time_cs;
  ntsume_state.nMAX_NODE_PLY_TSUME = b.nodes;
  te move{};
  auto start = std::chrono::steady_clock::now();
  a.result = ntsume_root(&k, &move);
  a.ms = elapsed_ms(start);
  a.nodes = ntsume_node_count();
  // met is a running total over the problems; null leaves it out.
  if (met) {
    const ntsume_counters& c = ntsume_state.counters;
    met->repetitions += c.repetitions;
    met->back_and_forth += c.back_and_forth;
    met->limit_disproofs += c.limit_disproofs;
    met->pawn_drop_mates += c.pawn_drop_mates;
    met->futile_drops += c.futile_drops;
    met->replayed_siblings += c.replayed_siblings;
  }
  if (a.result == ntsume_result::no_mate) a.answer = "nomate";
  if (a.result != ntsume_result::mate) return a;
  // The search hands back only the first move, so the mate length comes from the check: a proven
  // 5-move mate reads "mate 5 (move)", a failed proof "mate ? (move)".
  proof_verdict proof = check_ntsume_proof(p.sfen, te_to_usi(move));
  a.answer = "mate " + (proof.ok ? std::to_string(proof.length) : std::string("?")) + " (" + te_to_usi(move) + ")";
  a.proof_ok = proof.ok;
  a.error = proof.error;
  return a;
}

solve_answer solve_with_ttsume(const mate_problem& p, const solver_budget& b) {
  solve_answer a;
  auto start = std::chrono::steady_clock::now();
  ttsume_outcome run;
  {
    // The inner block ends the redirection as soon as the search returns; run is declared outside
    // it to outlive it.
    quiet_stdout quiet;
    run = ttsume_solve(p.sfen, 0, 100, static_cast<std::int32_t>(b.time_cs));
  }
  a.ms = elapsed_ms(start);
  a.nodes = run.nodes;
  if (run.result == ttsume_result::no_mate) {
    a.result = ntsume_result::no_mate;
    a.answer = "nomate";
  }
  // Results other than mate and no_mate leave a.result at its initial value. The two decided ones
  // are translated to ntsume_result, the one type judge_answer reads.
  if (run.result != ttsume_result::mate) return a;
  a.result = ntsume_result::mate;
  ttsume_line_verdict v = judge_ttsume_line(p.sfen, run.line);
  // The length shown is the solver's own count; whether the line holds is recorded apart, in
  // proof_ok.
  a.answer = "mate " + std::to_string(run.count) + " (" + run.line_text() + ")";
  a.proof_ok = v.ok;
  a.error = v.error;
  return a;
}

// ktsume's results: 0 mate, 2 no mate; every other code is undecided here.
solve_answer solve_with_ktsume(const mate_problem& p, const solver_budget& b) {
  solve_answer a;
  auto start = std::chrono::steady_clock::now();
  ktsume_outcome run = ktsume_solve_sfen(p.sfen, KTSUME_TEST_TABLE_KB, static_cast<int>(b.time_cs));
  a.ms = elapsed_ms(start);
  a.nodes = run.calls;
  if (run.result == ktsume_result::no_mate) {
    a.result = ntsume_result::no_mate;
    a.answer = "nomate";
  }
  if (run.result != ktsume_result::mate) return a;
  a.result = ntsume_result::mate;
  ktsume_line_verdict v = ktsume_check_line(p.sfen, run.line);
  // Here the length is the number of moves in the extracted line.
  a.answer = "mate " + std::to_string(run.line.size()) + " (" + run.usi_line() + ")";
  a.proof_ok = v.ok;
  a.error = v.error;
  return a;
}

// Any name other than the two tested runs ntsume, so names must be checked beforehand, as with
// is_tsume_solver. Only ntsume uses k and met; for the others met stays unchanged.
solve_answer solve_with(const std::string& solver, const mate_problem& p, kyokumen& k, const solver_budget& b,
                        ntsume_counters* met) {
  if (solver == "ttsume") return solve_with_ttsume(p, b);
  if (solver == "ktsume") return solve_with_ktsume(p, b);
  return solve_with_ntsume(p, k, b, met);
}

// The proof is tested before the expected result, so a failed proof is a false mate even where a
// mate exists. Lengths are not compared: a proven mate in 7 counts as solved for a problem that
// expects 5.
answer_verdict judge_answer(const mate_problem& p, const solve_answer& a, std::string* text) {
  if (a.result == ntsume_result::mate) {
    if (!a.proof_ok) {
      *text = "FALSE MATE: " + a.error;
      return answer_verdict::false_mate;
    }
    if (!p.expects_mate()) {
      *text = "FALSE MATE: the problem has no mate";
      return answer_verdict::false_mate;
    }
    *text = "ok";
    return answer_verdict::solved;
  }
  if (a.result == ntsume_result::no_mate) {
    if (p.expects_mate()) {
      *text = "WRONG";
      return answer_verdict::wrong;
    }
    *text = "ok";
    return answer_verdict::solved;
  }
  *text = "-";
  return answer_verdict::undecided;
}
