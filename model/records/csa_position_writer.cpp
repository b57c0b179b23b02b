// The CSA position lines: nine rank rows, the hand lines and the side to move.
#include <string>

#include "model/banmen.h"
#include "model/records/csa_pieces.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"

namespace {

// Three characters for each cell keep the columns aligned: 0x1E gives "-UM", while empty, type 13
// and codes from 0x20 up give " * ".
std::string csa_cell(int code) {
  const char* letters = code >= 0 && code < 0x20 ? CsaPieceCode(code & 0x0F) : nullptr;
  if (letters == nullptr) return " * ";
  return std::string(code & 0x10 ? "-" : "+") + letters;
}

constexpr const char* kSign[2] = {"+", "-"};

}  // namespace

int WriteCsa(const Banmen& position, TextWriter& writer) {
  for (int rank = 1; rank <= 9; ++rank) {
    std::string line = "P" + std::to_string(rank);
    // Files run from 9 down to 1, so the row reads left to right as the first player sees it.
    for (int file = 9; file >= 1; --file) line += csa_cell(position.At(file, rank));
    WriteLine(writer, line);
  }
  for (int side = 0; side < 2; ++side) {
    for (int type = kFu; type <= kHisha; ++type) {
      int count = position.Hand(side, type);
      if (count == 0) continue;
      std::string line = std::string("P") + kSign[side];
      // Square 00 means the hand: three first-player pawns give "P+00FU00FU00FU".
      for (int i = 0; i < count; ++i) line += std::string("00") + CsaPieceCode(type);
      WriteLine(writer, line);
    }
  }
  // The mask keeps the index inside the two-entry table.
  WriteLine(writer, kSign[position.teban & 1]);
  return 1;
}
