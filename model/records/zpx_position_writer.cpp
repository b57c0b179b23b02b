// The ZPX position tags: side to move, the second player's hand, the board
// and the first player's hand.
#include <cctype>
#include <string>

#include "model/banmen.h"
#include "model/records/csa_pieces.h"
#include "model/records/hand_order.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"

namespace {

// Upper case for the first player, lower case for the second, "--" empty.
std::string zpx_cell(int code) {
  const char* letters = code >= 0 && code < 0x20 ? CsaPieceCode(code & 0x0F) : nullptr;
  if (letters == nullptr) return "--";
  std::string token = letters;
  if (code & 0x10) {
    for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return token;
}

std::string hand_tag(const Banmen& position, int side) {
  const char* tag = side == 0 ? "mochi-sente" : "mochi-gote";
  std::string line = std::string("<") + tag + ">";
  for (int type : kHandOrderRookFirst) {
    int count = position.Hand(side, type);
    if (count > 0) line += std::string(" ") + CsaPieceCode(type) + " " + std::to_string(count);
  }
  return line + " </" + tag + ">";
}

}  // namespace

int WriteZpx(const Banmen& position, TextWriter& writer) {
  WriteLine(writer, std::string("<teban>") + (position.teban ? "gote" : "sente") + "</teban>");
  WriteLine(writer, hand_tag(position, 1));
  WriteLine(writer, "<ban>");
  for (int rank = 1; rank <= 9; ++rank) {
    std::string line;
    for (int file = 9; file >= 1; --file) line += " " + zpx_cell(position.At(file, rank));
    WriteLine(writer, line);
  }
  WriteLine(writer, "</ban>");
  WriteLine(writer, hand_tag(position, 0));
  return 1;
}
