// Japanese move notation: the short text of a move that the record window
// lists, printed records show and the wave player reads aloud word by word,
// e.g. "▲７六歩", "△同　銀", "▲５八金右", "▲４三銀不成", "▲５二金打",
// and the fixed texts of the record markers ("△投了", "千日手", ...).
//
// Texts are UTF-8. Their CP932 form is at most 31 bytes, so they fit the
// record files' fields; the UTF-8 form needs up to kNotationBufferSize bytes
// with its terminating zero, which is the room every char buffer handed to
// Banmen::MakeNotation, Banmen::MakeNodeNotation or Sashite::MakeText must have.
//
// The words that tell two pieces apart always name exactly one move: the
// vertical word (上 forward, 寄 sideways, 引 back) when it alone singles the
// piece out, else the horizontal word (右, 左, or 直 for a straight step
// forward), else both; a horse or dragon uses 右 or 左 where another piece
// would use 直. 打 marks a drop that a piece on the board could also make.
// Banmen::MakeNotation and Sashite::MakeText (declared in model/banmen.h and
// model/sashite.h) are defined with these functions in notation.cpp; the
// notation of a record node, which needs the record, is in model/kifu.h.
#pragma once

#include <string>

#include "model/banmen.h"
#include "model/sashite.h"

// Room for any notation or marker text in UTF-8, terminating zero included.
inline constexpr int kNotationBufferSize = 64;
// The CP932 length every notation text keeps within.
inline constexpr int kNotationMaxCp932Bytes = 31;

// The text of `move` played on `before` (the position before the move).
// (prev_to_file, prev_to_rank) is the previous move's destination, for 同;
// (0, 0) when there is none. A marker gives its marker text.
std::string MakeNotationText(const Banmen& before, const Sashite& move, int prev_to_file,
                             int prev_to_rank);

// The fixed text of a record marker (empty for kind 0).
std::string MakeMarkerText(const Sashite& marker);

// One piece of text appended to `text`; each returns the bytes appended, 0
// for a value outside its table.
int AppendFileDigit(std::string& text, int file);   // "０".."９"
int AppendRankKanji(std::string& text, int rank);   // "〇", "一".."九"
int AppendPieceName(std::string& text, int type);   // "歩".."龍" by piece type
