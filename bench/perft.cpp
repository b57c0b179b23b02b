// perft SFEN DEPTH [--bulk]: the leaf count of the legal move tree of a
// position, for comparison with other shogi programs. Figures are printed one
// per line; the last line holds the leaf count alone. With --bulk the last ply
// is counted without making its moves.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/engine_perft.h"
#include "tests/support/engine_sfen.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr, "perft: %s\nusage: perft SFEN DEPTH [--bulk]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool bulk = false;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--bulk")
      bulk = true;
    else
      words.push_back(arg);
  }
  if (words.size() < 2) return usage("a position and a depth are needed");
  char* end = nullptr;
  long depth = std::strtol(words.back().c_str(), &end, 10);
  if (*end != '\0' || depth < 0 || depth > 20) return usage("DEPTH must be a number from 0 to 20");
  words.pop_back();
  std::string sfen;
  for (const std::string& w : words) sfen += (sfen.empty() ? "" : " ") + w;
  if (sfen == "startpos") sfen = SFEN_HIRATE;
  kyokumen k;
  std::string error;
  if (!sfen_to_kyokumen(sfen, &k, &error)) {
    std::fprintf(stderr, "perft: cannot read the position \"%s\": %s\n", sfen.c_str(), error.c_str());
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  std::uint64_t leaves = perft(&k, static_cast<int>(depth), bulk);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sfen %s\n", sfen.c_str());
  std::printf("depth %ld%s\n", depth, bulk ? " (last ply counted without making)" : "");
  std::printf("ms %.0f\n", seconds * 1000.0);
  std::printf("nodes per second %.0f\n", seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
  std::printf("%llu\n", static_cast<unsigned long long>(leaves));
  return 0;
}
