// model_perft SFEN|startpos DEPTH: the leaf count of a perft through the game
// model's rules, alone on the last line, so that the rules can be compared
// with other shogi programs on any position.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/tool_input.h"
#include "model/banmen_perft.h"
#include "model/banmen_sfen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: model_perft SFEN|startpos DEPTH\n");
    return 2;
  }
  long depth = 0;
  std::string error;
  if (!tool_input::ReadNumber(argv[2], 0, 20, "DEPTH", depth, error)) {
    std::fprintf(stderr, "model_perft: %s\nusage: model_perft SFEN|startpos DEPTH\n", error.c_str());
    return 2;
  }
  Banmen position;
  if (!ReadPlayableSfen(argv[1], position, &error)) {
    std::fprintf(stderr, "model_perft: the position \"%s\" cannot be used: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(model_perft(position, int(depth))));
  return 0;
}
