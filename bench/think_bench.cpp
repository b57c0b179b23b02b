// think_bench [--depth N] [--seed S] [--senkei FILE] (SFEN | startpos | FILE)...
//
// Runs one fixed-depth think (default depth 5) per position, each given as an
// SFEN or "startpos" on the command line or as a file of SFEN lines, and
// prints per position
//   sfen <the position>
//   move <USI>   (or "none")
//   score <first player's view>
//   depth <last iteration>
//   nodes <search nodes>
//   ms <milliseconds>
// one figure per line. The strategy data comes from --senkei, else from
// data/k9_0.sdb in the install folder, found as the program finds it
// (KORVANE2_HOME, else the tool's own folder).
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/tool_input.h"
#include "engine/kyokumen_sfen.h"
#include "platform/install_folder.h"
#include "search/think_setup.h"

namespace {

struct options {
  int depth = 5;
  std::uint32_t seed = 1;
  std::string senkei;
  std::vector<std::string> inputs;
};

int usage(const std::string& why) {
  std::fprintf(stderr, "think_bench: %s\n", why.c_str());
  std::fprintf(stderr, "usage: think_bench [--depth N] [--seed S] [--senkei FILE] (SFEN | startpos | FILE)...\n");
  return 2;
}

bool parse_options(int argc, char** argv, options* o, std::string* why) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long v = 0;
    if (arg == "--depth" || arg == "--seed") {
      if (i + 1 >= argc) return *why = arg + " needs a number", false;
      const bool depth = arg == "--depth";
      if (!tool_input::ReadNumber(argv[++i], depth ? 2 : 0, depth ? 20 : 0x7fffffffL, arg, v, *why)) return false;
      if (depth) o->depth = static_cast<int>(v);
      else o->seed = static_cast<std::uint32_t>(v);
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
    const auto home = find_install_folder();
    if (!home) return *why = "no install folder: set KORVANE2_HOME or give --senkei", false;
    o->senkei = *home + "data/k9_0.sdb";
  }
  return true;
}

// An input that names something on disk must be a file of positions; any
// other is one SFEN (or "startpos").
bool collect_positions(const std::vector<std::string>& inputs, std::vector<std::string>* sfens, std::string* why) {
  for (const std::string& input : inputs) {
    struct stat info;
    const bool on_disk = stat(input.c_str(), &info) == 0;
    if (!on_disk && input != "startpos" && input.find('/') == std::string::npos) {
      return *why = input + ": no such file", false;
    }
    if (!on_disk) {
      sfens->push_back(input);
    } else if (!tool_input::ReadPositionLines(input, *sfens, *why)) {
      return false;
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
  if (!collect_positions(o.inputs, &sfens, &why)) {
    std::fprintf(stderr, "think_bench: %s\n", why.c_str());
    return 1;
  }
  {
    std::ifstream data(o.senkei, std::ios::binary);
    if (!data) {
      std::fprintf(stderr, "think_bench: cannot read the strategy data %s\n", o.senkei.c_str());
      return 1;
    }
  }
  for (const std::string& sfen : sfens) {
    std::string error;
    if (kyokumen k; !playable_sfen_to_kyokumen(sfen, &k, &error)) {
      std::fprintf(stderr, "think_bench: the position \"%s\" cannot be used: %s\n", sfen.c_str(), error.c_str());
      return 1;
    }
  }
  for (const std::string& sfen : sfens) {
    kyokumen k;
    playable_sfen_to_kyokumen(sfen, &k, nullptr);
    const std::string read = kyokumen_to_sfen(&k);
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
    std::printf("sfen %s\nmove %s\nscore %d\ndepth %d\nnodes %u\nms %lld\n", read.c_str(), move.c_str(), a.score,
                a.depth, a.nodes, static_cast<long long>(ms));
  }
  return 0;
}
