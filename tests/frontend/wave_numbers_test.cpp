/*
 * Pins the numbers that clock times, squares, phrases and piece sounds map to, by comparing
 * results with literal values. Single calls give one number, which may be absent; longer
 * announcements give a list whose order matters. An input outside the accepted range yields no
 * number or an empty list.
 */
#include "frontend/sound/wave_numbers.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNone = -1;
int or_none(std::optional<int> wave) { return wave.value_or(kNone); }

TEST(WaveNumbers, CountdownCallsOfAByoyomiPeriod) {
  struct Case {
    int elapsed, limit, extra, wave;
  };
  // The last seconds count upwards: 21 of 30 gives wave 2 and 29 of 30 gives 10. A limit of 10
  // starts only at 5 elapsed, with wave 6.
  const Case cases[] = {
      // Without extra minutes: every ten seconds, then the last ten counted.
      {10, 30, 0, 14}, {20, 30, 0, 17}, {21, 30, 0, 2}, {25, 30, 0, 6}, {29, 30, 0, 10},
      {10, 40, 0, kNone}, {20, 40, 0, 17}, {20, 50, 0, kNone}, {30, 60, 0, 20}, {40, 60, 0, 21},
      {50, 60, 0, 22}, {51, 60, 0, 2}, {5, 10, 0, 6}, {4, 10, 0, kNone}, {15, 30, 0, kNone},
      // Outside the ranges nothing is called.
      {0, 30, 0, kNone}, {30, 30, 0, kNone}, {5, 9, 0, kNone}, {50, 61, 0, kNone},
      // With extra minutes: the fixed pairs, and 50, 55, 58 of any period.
      {5, 10, 1, 12}, {8, 10, 1, 13}, {10, 20, 1, 14}, {18, 20, 1, 16}, {35, 40, 2, 35},
      {38, 40, 1, 191}, {45, 50, 1, 193}, {48, 50, 1, 194}, {50, 60, 1, 22}, {55, 60, 3, 23},
      {58, 60, 1, 24}, {9, 10, 1, kNone}, {20, 40, 1, kNone}, {25, 60, 1, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(or_none(countdown_wave(c.elapsed, c.limit, c.extra)), c.wave)
        << "t " << c.elapsed << " of " << c.limit << ", extra " << c.extra;
  }
}

TEST(WaveNumbers, TimeUpExtraMinuteAndRemainingCalls) {
  EXPECT_EQ(time_up_waves(30, 0), (std::vector<int>{45, 48}));
  // With extra minutes the list ends in 50 and then 50 plus their number, so 3 gives 53.
  EXPECT_EQ(time_up_waves(40, 3), (std::vector<int>{45, 192, 50, 53}));
  EXPECT_EQ(time_up_waves(60, 10), (std::vector<int>{45, 49, 50, 60}));
  EXPECT_EQ(time_up_waves(50, 1), (std::vector<int>{45, 195, 50, 51}));
  EXPECT_TRUE(time_up_waves(45, 0).empty());  // no byoyomi call for 45: nothing at all
  EXPECT_TRUE(time_up_waves(0, 2).empty());
  EXPECT_TRUE(time_up_waves(30, 11).empty());

  // One minute of ten is used, giving 24 + 1 = 25, and nine remain, giving 35 + 9 = 44.
  EXPECT_EQ(extra_minute_waves(9, 10, 0), (std::vector<int>{61, 25, 44}));  // first of ten
  EXPECT_EQ(extra_minute_waves(3, 5, 2), (std::vector<int>{63, 26, 38}));
  EXPECT_EQ(extra_minute_waves(0, 10, 1), (std::vector<int>{62, 34}));      // the last one
  EXPECT_TRUE(extra_minute_waves(10, 10, 0).empty());
  EXPECT_TRUE(extra_minute_waves(1, 11, 0).empty());
  EXPECT_TRUE(extra_minute_waves(1, 2, 4).empty());

  // Here the number follows the seconds left, so 9 gives 10, whereas countdown_wave gives 2 with 9
  // left.
  const std::pair<int, int> remaining[] = {{1, 2},   {9, 10},  {10, 14}, {20, 17}, {30, 20},
                                           {40, 21}, {50, 22}, {60, 36}, {0, kNone},
                                           {15, kNone}, {120, kNone}};
  for (auto [seconds, wave] : remaining) EXPECT_EQ(or_none(remaining_wave(seconds)), wave) << seconds;
}

TEST(WaveNumbers, SquaresPhrasesAndPieceSounds) {
  // Nine waves per first coordinate: (5, 5) is 95 + 4 * 9 + 4 = 135.
  EXPECT_EQ(square_wave(1, 1), 95);
  EXPECT_EQ(square_wave(1, 9), 103);
  EXPECT_EQ(square_wave(5, 5), 135);
  EXPECT_EQ(square_wave(9, 9), 175);
  EXPECT_EQ(or_none(phrase_wave(0)), 176);
  EXPECT_EQ(or_none(phrase_wave(14)), 190);
  EXPECT_EQ(or_none(phrase_wave(15)), kNone);
  EXPECT_EQ(piece_sound_wave(0), 0);
  EXPECT_EQ(piece_sound_wave(2), 1);
}

}  // namespace
