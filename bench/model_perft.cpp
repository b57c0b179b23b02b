// model_perft SFEN DEPTH: the leaf count of a perft through the game model's
// rules, alone on the last line, so that the rules can be compared with other
// shogi programs on any position.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/model_perft.h"
#include "tests/support/model_sfen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: model_perft SFEN DEPTH\n");
    return 2;
  }
  Banmen position;
  std::string error;
  if (!ReadSfen(argv[1], position, &error)) {
    std::fprintf(stderr, "model_perft: bad SFEN: %s\n", error.c_str());
    return 1;
  }
  char* end = nullptr;
  const long depth = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || depth < 0 || depth > 20) {
    std::fprintf(stderr, "model_perft: bad depth \"%s\" (a whole number 0 to 20)\n", argv[2]);
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(model_perft(position, int(depth))));
  return 0;
}
