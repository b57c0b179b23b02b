// perft SFEN DEPTH [--make]: the leaf count of the legal move tree of a
// position (an SFEN or "startpos"), for comparison with other shogi programs.
// Figures are printed one per line, among them the counting method; the last
// line holds the leaf count alone. The last ply is counted without making its
// moves (bulk counting); --make makes every move, the slower check of the
// other. --bulk, the default, is still taken.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/tool_input.h"
#include "engine/kyokumen_sfen.h"
#include "engine/perft.h"

namespace {

int usage(const std::string& why) {
  std::fprintf(stderr, "perft: %s\nusage: perft SFEN|startpos DEPTH [--make]\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool bulk = true;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--bulk") bulk = true;
    else if (arg == "--make") bulk = false;
    else if (arg.rfind("--", 0) == 0) return usage("unknown option " + arg);
    else words.push_back(arg);
  }
  if (words.size() < 2) return usage("a position and a depth are needed");
  long depth = 0;
  std::string why;
  if (!tool_input::ReadNumber(words.back(), 0, 20, "DEPTH", depth, why)) return usage(why);
  words.pop_back();
  std::string sfen;
  for (const std::string& w : words) sfen += (sfen.empty() ? "" : " ") + w;
  kyokumen k;
  std::string error;
  if (!playable_sfen_to_kyokumen(sfen, &k, &error)) {
    std::fprintf(stderr, "perft: the position \"%s\" cannot be used: %s\n", sfen.c_str(), error.c_str());
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  std::uint64_t leaves = perft(&k, static_cast<int>(depth), bulk);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sfen %s\n", kyokumen_to_sfen(&k).c_str());
  std::printf("method %s\n", bulk ? "bulk (the last ply counted without making its moves)" : "make (every move made)");
  std::printf("depth %ld\n", depth);
  std::printf("ms %.0f\n", seconds * 1000.0);
  std::printf("nodes per second %.0f\n", seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
  std::printf("%llu\n", static_cast<unsigned long long>(leaves));
  return 0;
}
