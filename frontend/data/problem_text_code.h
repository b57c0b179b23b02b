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

#include <optional>
#include <string>
#include <string_view>

// Coded text back to CP932 text, never longer than the code. A lead code at
// the very end, with no second byte, is dropped.
std::string DecodeProblemText(std::string_view coded);

// CP932 text to its code (for the tool that writes the list); nullopt when the
// text holds a byte or character that has no code.
std::optional<std::string> EncodeProblemText(std::string_view cp932);
