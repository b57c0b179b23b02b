/*
 * Turns clock and game events into wave numbers by small tables and by arithmetic on runs of
 * consecutive waves. The functions keep no state, so the same arguments give the same numbers.
 * Arguments with no call give an empty result, except in the piece sound and square functions,
 * which have no such check.
 */
#include "frontend/sound/wave_numbers.h"

namespace {

struct SecondsWave {
  int seconds;
  int wave;
};

// "N seconds" calls.
constexpr SecondsWave kSecondsCalls[] = {
    {5, 12},  {8, 13},  {10, 14},  {15, 15}, {18, 16},  {20, 17},  {25, 18}, {28, 19}, {30, 20},
    {35, 35}, {38, 191}, {40, 21}, {45, 193}, {48, 194}, {50, 22}, {55, 23}, {58, 24}};

// "From now on, byoyomi of N seconds."
constexpr SecondsWave kByoyomiCalls[] = {{10, 46}, {20, 47}, {30, 48}, {40, 192}, {50, 195}, {60, 49}};

// Remaining main time in tens of seconds; 60 is "one minute left".
constexpr SecondsWave kRemainingCalls[] = {{10, 14}, {20, 17}, {30, 20}, {40, 21}, {50, 22}, {60, 36}};

// With extra minutes, the calls of a byoyomi period by (elapsed, limit).
struct CountdownCall {
  int elapsed, limit, wave;
};
// A pair must match exactly: 8 seconds is called when the limit is 10, but not when it is 20.
constexpr CountdownCall kExtraMinuteCountdown[] = {
    {5, 10, 12},  {8, 10, 13},  {10, 20, 14}, {15, 20, 15}, {18, 20, 16},  {20, 30, 17},  {25, 30, 18},
    {28, 30, 19}, {30, 40, 20}, {35, 40, 35}, {38, 40, 191}, {40, 50, 21}, {45, 50, 193}, {48, 50, 194}};

constexpr int kWaveTimeUp = 45;
constexpr int kWaveExtraMinutes = 50;
constexpr int kWaveSide = 61;
constexpr int kWaveLastExtraMinute = 34;

std::optional<int> lookup(const SecondsWave* begin, const SecondsWave* end, int seconds) {
  for (const SecondsWave* it = begin; it != end; ++it) {
    if (it->seconds == seconds) return it->wave;
  }
  return std::nullopt;
}

// The lookup result is used unchecked, so pass only seconds listed in kSecondsCalls.
int seconds_call(int seconds) {
  return *lookup(std::begin(kSecondsCalls), std::end(kSecondsCalls), seconds);
}

}  // namespace

int piece_sound_wave(int flag) { return flag == 0 ? 0 : 1; }

// File 7, rank 6 gives 95 + 54 + 5 = 154. The last square, 9 and 9, gives 175, just below the
// first phrase.
int square_wave(int file, int rank) { return kWaveFirstSquare + 9 * (file - 1) + (rank - 1); }

std::optional<int> phrase_wave(int k) {
  if (k < 0 || k > 14) return std::nullopt;
  return kWaveFirstPhrase + k;
}

std::optional<int> remaining_wave(int seconds) {
  // Counted seconds start at wave 2, so 1 gives 2 and 9 gives 10.
  if (seconds >= 1 && seconds <= 9) return seconds + 1;
  return lookup(std::begin(kRemainingCalls), std::end(kRemainingCalls), seconds);
}

std::vector<int> time_up_waves(int byoyomi_seconds, int extra_minutes) {
  std::optional<int> byoyomi =
      lookup(std::begin(kByoyomiCalls), std::end(kByoyomiCalls), byoyomi_seconds);
  if (!byoyomi || extra_minutes < 0 || extra_minutes > 10) return {};
  std::vector<int> waves = {kWaveTimeUp, *byoyomi};
  if (extra_minutes >= 1) {
    waves.push_back(kWaveExtraMinutes);
    // For 30 seconds and 3 extra minutes the list is 45, 48, 50, 53. Ten minutes gives 60, the
    // last number before kWaveSide.
    waves.push_back(kWaveExtraMinutes + extra_minutes);
  }
  return waves;
}

std::optional<int> countdown_wave(int t, int limit, int extra_minutes) {
  if (limit < 10 || limit > 60 || t <= 0 || t >= limit) return std::nullopt;
  if (extra_minutes <= 0) {
    // The last ten seconds are counted 1, 2, ... 9; before that, every ten.
    if (limit - t < 10 && t > 4) return (t - 1) % 10 + 2;
    // With a limit of 30, seconds 10 and 20 are called here, while 21 to 29 have already returned
    // waves 2 to 10 above.
    if ((t == 10 && limit <= 30) || (t == 20 && limit <= 40) || t == 30 || t == 40 || t == 50) {
      return seconds_call(t);
    }
    return std::nullopt;
  }
  for (const CountdownCall& call : kExtraMinuteCountdown) {
    if (call.elapsed == t && call.limit == limit) return call.wave;
  }
  // These seconds are not in the table. As t is below the limit, they are reached only with limits
  // above 50.
  if (t == 50 || t == 55 || t == 58) return seconds_call(t);
  return std::nullopt;
}

std::vector<int> extra_minute_waves(int left, int set, int side) {
  if (left < 0 || left > 9 || set < 1 || set > 10 || side < 0 || side > 3) return {};
  // The last minute has its own wave instead of an ordinal and a count. Otherwise, with 3 left of
  // 5, the second minute is being taken: waves 26 and 38.
  if (left == 0) return {kWaveSide + side, kWaveLastExtraMinute};
  // The ordinal of the minute being taken, then the minutes left.
  return {kWaveSide + side, set - left + 24, left + 35};
}
