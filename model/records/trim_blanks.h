// Cutting trailing blanks from a CP932 line: a record name or label must not
// keep the blanks, carriage return and line feed that end its line, while the
// second byte of a two-byte character is never taken for a blank.
#pragma once

#include <string>

// Cuts the run of single-byte blanks (bytes 32 or less, and 127) that ends the
// text; true when something was cut. Half-width katakana are single bytes.
bool TrimTrailingBlanks(std::string& text);
