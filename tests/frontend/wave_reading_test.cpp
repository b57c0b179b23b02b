/*
 * Checks how a move's notation text becomes the list of clip numbers that reads it aloud. A table
 * pairs texts and handicap values with the expected lists, an empty list meaning that the text is
 * no move; a second test covers the length limit and a zero byte inside the text.
 */
#include "frontend/sound/wave_reading.h"

#include <gtest/gtest.h>

namespace {

// These values decide how the side marks are read: the first two give clips 61 and 62 for ▲ and △,
// kHandicap gives 64 and 63.
constexpr int kEven = 0;
constexpr int kOneKing = 0x400;
constexpr int kHandicap = 0x303;

TEST(MoveReading, WavesOfNotationTexts) {
  struct Case {
    const char* text;
    int teaiwari;
    std::vector<int> waves;
  };
  // A reading is side, square, piece, then modifiers. Squares run from 95 by file, then rank: ７六
  // is 95 + 6 * 9 + 5 = 154, while 同 takes the place of the square with 84. 成 before a piece picks
  // another piece clip (成銀 is 79), but after it adds clip 86.
  const Case cases[] = {
      {"▲７六歩", kEven, {61, 154, 76}},
      {"▲同　歩", kEven, {61, 84, 76}},
      {"▲同　歩", kHandicap, {64, 84, 76}},  // 下手
      {"△同　歩", kHandicap, {63, 84, 76}},  // 上手
      {"△５五角打", kEven, {62, 135, 69, 88}},
      {"△５五角打", kOneKing, {62, 135, 69, 88}},
      {"▲４三銀不成", kEven, {61, 124, 71, 87}},
      {"▲２三歩成", kEven, {61, 106, 76, 86}},
      {"△同　銀成", kEven, {62, 84, 71, 86}},
      {"▲５八金右", kEven, {61, 138, 70, 89}},
      {"▲５八金直", kEven, {61, 138, 70, 94}},
      {"▲６八銀左上", kEven, {61, 147, 71, 90, 91}},
      {"▲５二金打", kEven, {61, 132, 70, 88}},
      {"△３三成銀", kEven, {62, 115, 79}},
      {"△３三全", kEven, {62, 115, 79}},
      {"▲２二成桂寄", kEven, {61, 105, 80, 93}},
      {"▲１九成香", kEven, {61, 103, 81}},
      {"▲１一龍引", kEven, {61, 95, 77, 92}},
      {"▲１一竜", kEven, {61, 95, 77}},
      {"▲５五馬行", kEven, {61, 135, 78, 196}},
      {"▲５五と寄", kEven, {61, 135, 83, 93}},
      {"△９九玉", kEven, {62, 175, 66}},
      {"▲同歩", kEven, {61, 84, 76}},            // without the space after 同
      {"▲７六歩x寄", kEven, {61, 154, 76, 93}},  // unknown modifiers are passed over
      // Not moves: record markers and broken texts have no reading.
      {"△投了", kEven, {}},
      {"千日手", kEven, {}},
      {"▲王", kEven, {}},
      {"▲７六", kEven, {}},
      {"▲７歩", kEven, {}},
      {"▲７六成", kEven, {}},
      {"", kEven, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(move_reading_waves(c.text, c.teaiwari), c.waves) << c.text;
  }
}

TEST(MoveReading, StopsAtTheZeroByteAndAtSixteenWaves) {
  // The move gives 3 clips and the 20 modifiers would make 23; the limit of 16 keeps the first 13
  // modifiers, so the last clip is still 89.
  std::string long_text = "▲７六歩";
  for (int i = 0; i < 20; ++i) long_text += "右";
  std::vector<int> waves = move_reading_waves(long_text, kEven);
  ASSERT_EQ(waves.size(), static_cast<size_t>(kMaxReadingWaves));
  EXPECT_EQ(waves.back(), 89);

  // The length is passed explicitly because a string built from the bare literal would end at the
  // zero byte and leave nothing to test. The - 1 drops the literal's own terminator.
  std::string with_zero("▲７六歩\0右", sizeof("▲７六歩\0右") - 1);
  EXPECT_EQ(move_reading_waves(with_zero, kEven), (std::vector<int>{61, 154, 76}));
}

}  // namespace
