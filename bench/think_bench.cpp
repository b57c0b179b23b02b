// think_bench [--depth N] [--seed S] [--senkei FILE] (SFEN | FILE)...
//
// Runs one fixed-depth think (default depth 5) per position, each given as an
// SFEN on the command line or as a file of SFEN lines, and prints per position
//   sfen <the position>
//   move <USI>   (or "none")
//   score <first player's view>
//   depth <last iteration>
//   nodes <search nodes>
//   ms <milliseconds>
// one figure per line. The strategy data comes from --senkei, else from
// $KORVANE2_HOME/data/k9_0.sdb.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/search/think_setup.h"
#include "tests/support/engine_sfen.h"

namespace {

struct options {
  int depth = 5;
  std::uint32_t seed = 1;
  std::string senkei;
  std::vector<std::string> inputs;
};

int usage(const std::string& why) {
  std::fprintf(stderr, "think_bench: %s\n", why.c_str());
  std::fprintf(stderr, "usage: think_bench [--depth N] [--seed S] [--senkei FILE] (SFEN | FILE)...\n");
  return 2;
}

bool parse_number(const char* text, long max, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 0 || v > max) return false;
  *out = v;
  return true;
}

bool parse_options(int argc, char** argv, options* o, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long v = 0;
    if (arg == "--depth" || arg == "--seed") {
      if (i + 1 >= argc || !parse_number(argv[++i], arg == "--depth" ? 20 : 0x7fffffffL, &v)) {
        *why = arg + " needs a number";
        return false;
      }
      if (arg == "--depth") {
        if (v < 2) return *why = "--depth must be at least 2", false;
        o->depth = static_cast<int>(v);
      } else {
        o->seed = static_cast<std::uint32_t>(v);
      }
    } else if (arg == "--senkei") {
      if (i + 1 >= argc) return *why = "--senkei needs a file", false;
      o->senkei = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return *why = "unknown option " + arg, false;
    } else {
      o->inputs.push_back(arg);
    }
  }
  if (o->inputs.empty()) return *why = "no position given", false;
  if (o->senkei.empty()) {
    const char* home = std::getenv("KORVANE2_HOME");
    if (!home) return *why = "no strategy data: set KORVANE2_HOME or give --senkei", false;
    o->senkei = std::string(home) + "/data/k9_0.sdb";
  }
  return true;
}

// An input that names a readable file gives its non-empty lines; any other is one SFEN.
bool collect_positions(const std::vector<std::string>& inputs, std::vector<std::string>* sfens, std::string* why) {
  for (const std::string& input : inputs) {
    std::ifstream file(input);
    if (!file) {
      if (input.find('/') == std::string::npos || input.find(' ') == std::string::npos)
        return *why = "cannot read " + input, false;
      sfens->push_back(input);
      continue;
    }
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) line.resize(tab);
      if (!line.empty() && line[0] != '#') sfens->push_back(line);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  std::string why;
  if (!parse_options(argc, argv, &o, &why)) return usage(why);
  std::vector<std::string> sfens;
  if (!collect_positions(o.inputs, &sfens, &why)) return usage(why);
  {
    std::ifstream data(o.senkei, std::ios::binary);
    if (!data) return usage("cannot read the strategy data " + o.senkei);
  }
  for (const std::string& sfen : sfens) {
    kyokumen k;
    std::string error;
    if (!sfen_to_kyokumen(sfen, &k, &error)) {
      std::fprintf(stderr, "think_bench: %s: %s\n", sfen.c_str(), error.c_str());
      return 1;
    }
    set_up_think_engine(o.senkei, o.seed);
    const auto start = std::chrono::steady_clock::now();
    const think_answer a = think_on(&k, o.depth);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (a.abort) {
      std::fprintf(stderr, "think_bench: the strategy data %s could not be read\n", o.senkei.c_str());
      return 1;
    }
    std::string move = "none";
    if (a.pv_length > 0) {
      te t{};
      unpack_te(&k, a.pv[0], &t);
      move = te_to_usi(t);
    }
    std::printf("sfen %s\nmove %s\nscore %d\ndepth %d\nnodes %u\nms %lld\n", sfen.c_str(), move.c_str(), a.score,
                a.depth, a.nodes, static_cast<long long>(ms));
  }
  return 0;
}
