// tsume_compare [--time CS] [--nodes N] [--solvers LIST] [--runs R] [--seed S] FILE...
//
// Runs every mate solver named in LIST (comma-separated; default
// ntsume,ttsume,ktsume) over every problem file at the same time a problem
// (default 100 centiseconds), with the same set-up and checks as tsume_bench
// (every claimed mate is verified by the game model's rules), and prints one
// line per solver, file and run:
//   SOLVER FILE: solved S/N mates M/MT nomates P/PT undecided U false F wrong W ms T
// then, per solver and run, the same figures over all files ("all"). The
// figures of one solver on one file are those of tsume_bench on that file.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/tool_input.h"
#include "bench/tsume_solvers.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/tsume_problems.h"

namespace {

struct options {
  std::vector<std::string> files;
  std::vector<std::string> solvers = {"ntsume", "ttsume", "ktsume"};
  solver_budget budget{50000, 100};
  std::uint32_t runs = 1;
  std::uint32_t seed = 1;
};

int usage(const std::string& why) {
  std::fprintf(stderr, "tsume_compare: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: tsume_compare [--time CS] [--nodes N] [--solvers ntsume,ttsume,ktsume] [--runs R] [--seed S] "
               "FILE...\n");
  return 2;
}

bool parse_solvers(const std::string& list, std::vector<std::string>* out, std::string* why) {
  out->clear();
  std::stringstream in(list);
  std::string name;
  while (std::getline(in, name, ',')) {
    if (!is_tsume_solver(name)) {
      *why = "unknown solver '" + name + "' (built: ntsume, ttsume, ktsume)";
      return false;
    }
    out->push_back(name);
  }
  if (out->empty()) *why = "--solvers needs at least one name";
  return !out->empty();
}

bool parse_options(int argc, char** argv, options* o, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    // The option's number, within the range its message names.
    auto number = [&](long min, long max, std::uint32_t* out) {
      long value = 0;
      if (!tool_input::ReadNumber(has_value ? argv[++i] : "", min, max, arg, value, *why)) return false;
      *out = static_cast<std::uint32_t>(value);
      return true;
    };
    if (arg == "--time") {
      if (!number(1, 0xffffffffL, &o->budget.time_cs)) return false;
    } else if (arg == "--nodes") {
      if (!number(1, 0xffffffffL, &o->budget.nodes)) return false;
    } else if (arg == "--runs") {
      if (!number(1, 100, &o->runs)) return false;
    } else if (arg == "--seed") {
      if (!number(0, 0xffffffffL, &o->seed)) return false;
    } else if (arg == "--solvers") {
      if (!has_value) {
        *why = "--solvers needs a list of names";
        return false;
      }
      if (!parse_solvers(argv[++i], &o->solvers, why)) return false;
    } else if (!arg.empty() && arg[0] == '-') {
      *why = "unknown option " + arg;
      return false;
    } else {
      o->files.push_back(arg);
    }
  }
  if (o->files.empty()) *why = "no problem file given";
  return !o->files.empty();
}

struct set_figures {
  int problems = 0, solved = 0, mates = 0, mates_solved = 0, nomates = 0, nomates_proven = 0;
  int undecided = 0, false_mates = 0, wrong = 0;
  double ms = 0;
  void add(const set_figures& o) {
    problems += o.problems;
    solved += o.solved;
    mates += o.mates;
    mates_solved += o.mates_solved;
    nomates += o.nomates;
    nomates_proven += o.nomates_proven;
    undecided += o.undecided;
    false_mates += o.false_mates;
    wrong += o.wrong;
    ms += o.ms;
  }
};

void print_figures(const std::string& solver, const std::string& set, const set_figures& f) {
  std::printf("%s %s: solved %d/%d mates %d/%d nomates %d/%d undecided %d false %d wrong %d ms %.0f\n",
              solver.c_str(), set.c_str(), f.solved, f.problems, f.mates_solved, f.mates, f.nomates_proven, f.nomates,
              f.undecided, f.false_mates, f.wrong, f.ms);
  std::fflush(stdout);
}

// One solver over one file, set up as tsume_bench sets up for its file. False
// (with *why) when the file or one of its positions cannot be read.
bool run_set(const std::string& solver, const std::string& file, const options& o, set_figures* f,
             std::string* why) {
  std::vector<mate_problem> problems;
  if (!read_mate_problems(file, &problems, why)) return false;
  tsume_solvers_setup(o.seed, true);
  for (const mate_problem& p : problems) {
    kyokumen k;
    if (!sfen_to_kyokumen(p.sfen, &k, why)) {
      *why = file + ":" + std::to_string(p.line_number) + ": bad SFEN: " + *why;
      return false;
    }
    solve_answer a = solve_with(solver, p, k, o.budget, nullptr);
    std::string text;
    answer_verdict v = judge_answer(p, a, &text);
    ++f->problems;
    (p.expects_mate() ? f->mates : f->nomates) += 1;
    f->ms += a.ms;
    switch (v) {
      case answer_verdict::solved:
        ++f->solved;
        (p.expects_mate() ? f->mates_solved : f->nomates_proven) += 1;
        break;
      case answer_verdict::false_mate: ++f->false_mates; break;
      case answer_verdict::wrong: ++f->wrong; break;
      case answer_verdict::undecided: ++f->undecided; break;
    }
  }
  return true;
}

std::string base_name(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  std::string why;
  if (!parse_options(argc, argv, &o, &why)) return usage(why);
  for (std::uint32_t run = 0; run < o.runs; ++run) {
    for (const std::string& solver : o.solvers) {
      set_figures all;
      for (const std::string& file : o.files) {
        set_figures f;
        if (!run_set(solver, file, o, &f, &why)) {
          std::fprintf(stderr, "tsume_compare: %s\n", why.c_str());
          return 1;
        }
        print_figures(solver, base_name(file), f);
        all.add(f);
      }
      if (o.files.size() > 1) print_figures(solver, "all", all);
    }
  }
  return 0;
}
