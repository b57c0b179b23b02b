// Construction, copying and the start positions of the handicap words.
#include "model/banmen.h"

#include <algorithm>
#include <array>

#include "model/teaiwari.h"

namespace {

using BoardImage = std::array<uint8_t, Banmen::kRows * Banmen::kColumns>;

// The even-game start: walls everywhere but on the squares, hand and box cells.
constexpr BoardImage make_hirate_template() {
  BoardImage image{};
  for (uint8_t& cell : image) cell = kWall;
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file) image[Banmen::Cell(file, rank)] = kKomaEmpty;
  for (int type = 1; type <= 8; ++type) {
    image[Banmen::Cell(kSenteHandFile, type)] = 0;
    image[Banmen::Cell(kGoteHandFile, type)] = 0;
    image[Banmen::Cell(kBoxFile, type)] = 0;
  }
  // Back rank from file 1 to file 9 for the second player; the first player's
  // is the same read from file 9 to file 1, which is the same row.
  constexpr uint8_t back_rank[9] = {kKyo, kKei, kGin, kKin, kGyoku, kKin, kGin, kKei, kKyo};
  for (int file = 1; file <= 9; ++file) {
    image[Banmen::Cell(file, 1)] = koma_of(back_rank[file - 1], 1);
    image[Banmen::Cell(file, 3)] = koma_of(kFu, 1);
    image[Banmen::Cell(file, 7)] = koma_of(kFu, 0);
    image[Banmen::Cell(file, 9)] = koma_of(back_rank[file - 1], 0);
  }
  image[Banmen::Cell(2, 2)] = koma_of(kKaku, 1);
  image[Banmen::Cell(8, 2)] = koma_of(kHisha, 1);
  image[Banmen::Cell(8, 8)] = koma_of(kKaku, 0);
  image[Banmen::Cell(2, 8)] = koma_of(kHisha, 0);
  return image;
}

constexpr BoardImage kHirateTemplate = make_hirate_template();

}  // namespace

Banmen::Banmen() { SetTeaiwari(kTeaiwariHirate); }

Banmen& Banmen::CopyFrom(const Banmen& other) {
  *this = other;
  return *this;
}

void Banmen::Assign(const Banmen& other) { *this = other; }

int Banmen::SetTeaiwari(int word) {
  Teaiwari = word;
  std::copy(kHirateTemplate.begin(), kHirateTemplate.end(), ban);
  teban = teaiwari_first_side(word);
  for (const TeaiwariBit& bit : teaiwari_bits()) {
    if (!(word & bit.bit)) continue;
    At(bit.file, bit.rank) = kNoKoma;
    ++Box(bit.type);
  }
  return 1;
}
