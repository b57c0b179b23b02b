#include "frontend/data/problem_text_code.h"

#include "common/cp932.h"

namespace {

constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kSelfCode = '~';
constexpr unsigned char kBlankCode = '}';
constexpr unsigned char kAsciiCode = 'u';
constexpr unsigned char kKatakanaCode = 'v';
constexpr unsigned char kJisFirst = 0x21, kJisLast = 0x7E;
// The last JIS row whose CP932 lead byte lies below 0xA0.
constexpr unsigned char kLowRowsLast = 0x5E;
constexpr unsigned char kSkippedTrail = 0x7F;

bool is_single_byte_code(unsigned char code) { return code == kAsciiCode || code == kKatakanaCode; }

unsigned char single_byte(unsigned char code, unsigned char x) {
  return static_cast<unsigned char>(code == kKatakanaCode ? x + 0x80 : x);
}

// JIS row and cell codes to the CP932 two-byte character.
void append_two_byte(std::string& out, unsigned char row, unsigned char cell) {
  const int lead = ((row + 1) >> 1) + (row <= kLowRowsLast ? 0x70 : 0xB0);
  int trail = (row & 1) ? cell + 0x1F : cell + 0x7E;
  if ((row & 1) && trail >= kSkippedTrail) ++trail;
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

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

std::optional<std::string> EncodeProblemText(std::string_view cp932) {
  std::string out;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (byte < kBlank || byte == kSelfCode) {
      out += static_cast<char>(byte);
    } else if (byte == kBlank) {
      out += static_cast<char>(kBlankCode);
    } else if (byte >= kJisFirst && byte <= kJisLast) {
      out += static_cast<char>(kAsciiCode);
      out += static_cast<char>(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      out += static_cast<char>(kKatakanaCode);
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
