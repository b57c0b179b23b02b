// The two-letter piece codes of the CSA format ("FU" .. "RY"), which the ZPX
// format shares for its piece tokens.
#pragma once

#include <string_view>

// The code of a piece type 1..15 ("FU" .. "RY"), or nullptr for 0, 13 and
// anything else.
const char* CsaPieceCode(int type);

// The piece type of a two-letter code, 0 for any other text.
int CsaPieceType(std::string_view letters);
