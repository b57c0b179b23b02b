// The text code of the explanations in the opening and middle-game problem
// list. The list keeps its explanations as printable ASCII so that a line's
// words and its explanations never mix:
//   - bytes below the blank and '~' stand for themselves;
//   - '}' is a blank (it separates the explanations of one problem);
//   - 'u' x is the single-byte character x (x = 0x21..0x7E), and 'v' x is the
//     half-width katakana x + 0x80;
//   - any other pair is a CP932 two-byte character written as its JIS row and
//     cell codes (0x21..0x7E each, as in ISO-2022-JP), e.g. "$\"" is あ.
// The JIS rows 85, 86, 93 and 94 that 'u', 'v', '}' and '~' take are empty in
// CP932. Characters outside the JIS rows (the IBM extensions from lead byte
// 0xFA, user-defined characters) have no code.
#pragma once

#include <string>
#include <string_view>

// The code's bytes, shared with the encoder of the tool that writes the list
// (tools/problem_text_encoder.h).
namespace problem_text_code {
inline constexpr unsigned char kBlank = 0x20;
inline constexpr unsigned char kSelfCode = '~';
inline constexpr unsigned char kBlankCode = '}';
inline constexpr unsigned char kAsciiCode = 'u';
inline constexpr unsigned char kKatakanaCode = 'v';
inline constexpr unsigned char kJisFirst = 0x21, kJisLast = 0x7E;
// The last JIS row whose CP932 lead byte lies below 0xA0.
inline constexpr unsigned char kLowRowsLast = 0x5E;
inline constexpr unsigned char kSkippedTrail = 0x7F;

inline constexpr bool is_single_byte_code(unsigned char code) { return code == kAsciiCode || code == kKatakanaCode; }
}  // namespace problem_text_code

// Coded text back to CP932 text, never longer than the code. A lead code at
// the very end, with no second byte, is dropped.
std::string DecodeProblemText(std::string_view coded);
