/*
 * Recodes CP932 text in one pass, choosing the form of each character from its first byte. Control
 * bytes and the blank become one byte, ASCII and half-width katakana a prefix and a byte, and
 * two-byte characters their JIS row and cell. One character without a code rejects the whole text.
 */
#include "tools/problem_text_encoder.h"

#include "common/cp932.h"
#include "frontend/data/problem_text_code.h"

namespace {

using namespace problem_text_code;

bool jis_lead(unsigned char lead) {
  return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
}

bool valid_trail(unsigned char trail) {
  return trail >= 0x40 && trail <= 0xFC && trail != kSkippedTrail;
}

// The JIS codes of a CP932 two-byte character; false when it has none.
bool jis_codes(unsigned char lead, unsigned char trail, std::string& out) {
  if (!jis_lead(lead) || !valid_trail(trail)) return false;
  const bool odd_row = trail < 0x9F;
  // Each lead byte covers two rows, split at trail 0x9F: 88 9F gives row 0x30, cell 0x21. The
  // second lead range continues at row 0x5F, right after 0x5E.
  const int row = ((lead - (lead <= 0x9F ? 0x70 : 0xB0)) << 1) - (odd_row ? 1 : 0);
  const int cell = odd_row ? trail - 0x1F - (trail > kSkippedTrail ? 1 : 0) : trail - 0x7E;
  const unsigned char first = static_cast<unsigned char>(row);
  // Rows taken by the single codes are empty in CP932.
  if (first == kSelfCode || first == kBlankCode || is_single_byte_code(first)) return false;
  out += static_cast<char>(row);
  out += static_cast<char>(cell);
  return true;
}

}  // namespace

std::optional<std::string> EncodeProblemText(std::string_view cp932) {
  std::string out;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (byte < kBlank || byte == kSelfCode) {
      out += static_cast<char>(byte);
    } else if (byte == kBlank) {
      out += static_cast<char>(kBlankCode);
    } else if (byte >= kJisFirst && byte <= kJisLast) {
      // The prefix is needed because JIS rows use the same byte range.
      out += static_cast<char>(kAsciiCode);
      out += static_cast<char>(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      out += static_cast<char>(kKatakanaCode);
      // For example, 0xB1 is stored as 0x31.
      out += static_cast<char>(byte - 0x80);
    } else if (!cp932_lead_byte(byte) || i + 1 >= cp932.size() ||
               !jis_codes(byte, static_cast<unsigned char>(cp932[i + 1]), out)) {
      return std::nullopt;
    } else {
      ++i;
    }
  }
  return out;
}
