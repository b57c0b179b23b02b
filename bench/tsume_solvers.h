// The mate-solver runs shared by the problem-set tools (tsume_bench,
// tsume_compare): the engine's mate-search set-up, one problem solved by
// ntsume, ttsume or ktsume with every claimed mate checked move by move by
// the game model's rules, and the verdict of an answer against the expected
// result.
#pragma once

#include <cstdint>
#include <string>

#include "engine/kyokumen.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/tsume_problems.h"

// The solvers the tools can run.
inline constexpr const char* TSUME_SOLVER_NAMES[] = {"ntsume", "ttsume", "ktsume"};
bool is_tsume_solver(const std::string& name);

struct solver_budget {
  std::uint32_t nodes = 50000;   // ntsume only
  std::uint32_t time_cs = 500;   // centiseconds a problem
};

// One solver's answer to one problem: result in ntsume_result (mate,
// undecided, no mate), the answer text, and for a mate whether it stood
// the game model's check.
struct solve_answer {
  ntsume_result result = ntsume_result::undecided;
  std::string answer = "undecided";
  bool proof_ok = false;
  std::string error;
  std::uint32_t nodes = 0;
  double ms = 0;
};

// The engine's mate-search set-up at game start, as before a set of problems.
void tsume_solvers_setup(std::uint32_t seed, bool replays);

// k is the problem's position (ntsume searches on it). met collects
// ntsume's own counters and may be null.
solve_answer solve_with_ntsume(const mate_problem& p, kyokumen& k, const solver_budget& b, ntsume_counters* met);
solve_answer solve_with_ttsume(const mate_problem& p, const solver_budget& b);
solve_answer solve_with_ktsume(const mate_problem& p, const solver_budget& b);
solve_answer solve_with(const std::string& solver, const mate_problem& p, kyokumen& k, const solver_budget& b,
                        ntsume_counters* met);

enum class answer_verdict { solved, false_mate, wrong, undecided };
// Judges an answer against the expected result; *text gets the verdict's words.
answer_verdict judge_answer(const mate_problem& p, const solve_answer& a, std::string* text);
