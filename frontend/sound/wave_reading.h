// Reading a record move aloud: the notation text of a move ("▲７六歩",
// "△同　銀成", "▲５二金打") turned word by word into wave numbers: the side,
// the square or 同, the piece, then the words that tell pieces apart and 成,
// 不成 or 打. Text that is not a move (a record marker such as "△投了") has no
// reading.
#pragma once

#include <string_view>
#include <vector>

// At most this many waves make one reading; further words are dropped.
inline constexpr int kMaxReadingWaves = 16;

// The waves of one move's notation (UTF-8) for a game with this handicap word
// (0 even game, 0x400 one-king position: ▲ and △ read 先手 and 後手; any other
// word: 下手 and 上手). Empty when the text is not a move.
std::vector<int> move_reading_waves(std::string_view notation, int teaiwari);
