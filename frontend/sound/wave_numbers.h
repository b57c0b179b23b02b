// Which numbered wave files say what. The program's voices are the files
// wave/00000.wav .. wave/00196.wav; these functions turn game events (piece
// sounds, clock calls, phrases, squares) into the numbers that voice them.
// An event with nothing to say gives no number (an empty list or nullopt).
#pragma once

#include <optional>
#include <vector>

inline constexpr int kWaveCount = 197;
// Waves 0 to 10 (piece sounds and counted seconds) are kept in memory.
inline constexpr int kWavesInMemory = 11;

inline constexpr int kWaveSameSquare = 84;     // 同
inline constexpr int kWaveFirstSquare = 95;    // １一; then 9 per file
inline constexpr int kWaveFirstPhrase = 176;   // phrase 0, the greeting

// Piece sound: 0 for flag 0, else 1.
int piece_sound_wave(int flag);
// The square of file f and rank r (1-9 each).
int square_wave(int file, int rank);
// Phrase k (0-14).
std::optional<int> phrase_wave(int k);

// Seconds remaining of main time: 1-9 and 10, 20, ..., 60.
std::optional<int> remaining_wave(int seconds);
// Main time used up, with byoyomi s (10, 20, ..., 60) and n extra minutes (0-10).
std::vector<int> time_up_waves(int byoyomi_seconds, int extra_minutes);
// The call at t seconds into a byoyomi period of L seconds, with a extra
// minutes left.
std::optional<int> countdown_wave(int elapsed, int limit, int extra_minutes);
// An extra minute taken by side c (0-3: ▲ △ in an even game, △ ▲ in a
// handicap game), a minutes left (0-9) of b set (1-10).
std::vector<int> extra_minute_waves(int left, int set, int side);
