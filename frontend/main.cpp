// Entry point of korvane2. The board window is not built yet: the program
// says what this build holds and where its data folder is.
#include <cstdio>

int main() {
  std::printf("Korvane2: built the key table and the test and benchmark tools.\n");
  std::printf("The board window is not part of this build yet.\n");
  return 0;
}
