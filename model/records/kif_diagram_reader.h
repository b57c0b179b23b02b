// Reading the board diagram and the hand lines of a KIF file.
#pragma once

#include <string>

#include "model/banmen.h"

class TextReader;

// The next line that does not begin with '#'; false at the end of the input.
bool ReadKifLine(TextReader& reader, std::string& line);

// Reads a diagram whose first line (the second player's hand) is in `line`:
// file numbers, border, nine rank lines, border, the first player's hand and
// an optional side-to-move line. On success `line` holds the next unread
// line; false when the diagram is cut short or a rank line is malformed.
bool ReadKifDiagram(TextReader& reader, std::string& line, Banmen& position);

// Sets the hand counts a hand line ("先手の持駒：飛　歩十一　") names.
void ReadKifHand(const std::string& line, Banmen& position, int side);
