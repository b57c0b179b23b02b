/*
 * Turns coded bytes back into CP932 text in one pass, consuming one byte or a pair at each step.
 * The one-byte codes are tested first, so only the remaining codes can begin a pair.
 */
#include "frontend/data/problem_text_code.h"

namespace {

using namespace problem_text_code;

unsigned char single_byte(unsigned char code, unsigned char x) {
  return static_cast<unsigned char>(code == kKatakanaCode ? x + 0x80 : x);
}

// JIS row and cell codes to the CP932 two-byte character.
void append_two_byte(std::string& out, unsigned char row, unsigned char cell) {
  // Two rows share a lead byte. Row 0x24, cell 0x22 gives lead 0x12 + 0x70 = 0x82 and trail 0x22 +
  // 0x7E = 0xA0.
  const int lead = ((row + 1) >> 1) + (row <= kLowRowsLast ? 0x70 : 0xB0);
  int trail = (row & 1) ? cell + 0x1F : cell + 0x7E;
  // In odd rows cell 0x60 lands on 0x7F and moves to 0x80, as do the cells after it by one.
  if ((row & 1) && trail >= kSkippedTrail) ++trail;
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

}  // namespace

std::string DecodeProblemText(std::string_view coded) {
  std::string out;
  out.reserve(coded.size());
  for (size_t i = 0; i < coded.size();) {
    const auto code = static_cast<unsigned char>(coded[i]);
    if (code < kBlank || code == kSelfCode) {
      out += static_cast<char>(code);
      ++i;
    } else if (code == kBlankCode) {
      out += ' ';
      ++i;
    } else if (i + 1 >= coded.size()) {
      break;  // a lead code without its second byte
    } else {
      const auto second = static_cast<unsigned char>(coded[i + 1]);
      if (is_single_byte_code(code)) {
        out += static_cast<char>(single_byte(code, second));
      } else {
        append_two_byte(out, code, second);
      }
      i += 2;
    }
  }
  return out;
}
