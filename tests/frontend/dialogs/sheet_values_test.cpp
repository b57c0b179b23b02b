// The settings sheet without windows: options copied into the pages and
// back with the conversions and limits, and the pages' own rules.
#include "frontend/dialogs/sheet_values.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "model/taikyoku.h"

namespace {

constexpr uint64_t kMb = uint64_t{1} << 20;

TEST(SheetValuesTest, CopiesTheOptionsIntoThePages) {
  Taikyoku game;
  game.sound[Taikyoku::kSoundOn] = 1;
  game.sound[Taikyoku::kSoundWaitReading] = 0;
  // A value other than 0 or 1 passes into the page unchanged; the reduction to 1 happens on the
  // way out.
  game.sound[Taikyoku::kSoundGreeting] = 7;
  game.replay_interval = 500;
  game.koma_set = 1;
  game.design = 2;
  game.tsume_memory = 100;
  const SheetValues v = CopyOptionsIn(game, 3, 512 * kMb);
  EXPECT_EQ(v.sound.switches[kPageSoundOn], 1);
  EXPECT_EQ(v.sound.switches[kPageWaitReading], 0);
  EXPECT_EQ(v.sound.switches[kPageGreeting], 7);
  EXPECT_EQ(v.other.replay_speed, 2);  // 500 ms shows 2
  EXPECT_EQ(v.design.piece_set, 1);
  EXPECT_EQ(v.design.design, 2);
  EXPECT_EQ(v.computer.memory_mb, 100u);
  EXPECT_EQ(v.computer.memory_max_mb, 480u);
}

TEST(SheetValuesTest, MemoryMaximumAndPieceSetLimits) {
  // The limit is the whole megabytes less 32, but at least 8. One byte under 40 MB counts as 39,
  // which would give 7 and is raised to 8; 40 gives 8 exactly; the 5 spare bytes over 1024 MB are
  // dropped, giving 992.
  EXPECT_EQ(TsumeMemoryMaximum(40 * kMb - 1), 8u);
  EXPECT_EQ(TsumeMemoryMaximum(40 * kMb), 8u);
  EXPECT_EQ(TsumeMemoryMaximum(1024 * kMb + 5), 992u);
  Taikyoku game;
  // With three sets the valid numbers are 0 to 2, so 3 is the first one past the end. Each of
  // these shows the first set.
  for (int stored : {-1, 3, 5}) {
    game.koma_set = stored;
    EXPECT_EQ(CopyOptionsIn(game, 3, 0).design.piece_set, 0) << stored;
  }
}

// A slider step is worth 200 ms, except that speed 0 stores 50 ms. The division on the way in
// loses the remainder, so writing the shown speed back unconditionally would alter intervals such
// as 500.
TEST(SheetValuesTest, ReplayIntervalRoundTrip) {
  struct Case {
    int stored_ms;
    int new_speed;  // -1: the slider was not moved
    int expected_ms;
  } cases[] = {
      {500, -1, 500},  // untouched keeps the value (not 400)
      {500, 0, 50},    // speed 0 gives 50 ms, not 0
      {500, 3, 600},
      {2600, -1, 2600},
      {50, 10, 2000},
  };
  for (const Case& c : cases) {
    Taikyoku game;
    game.replay_interval = c.stored_ms;
    const SheetValues shown = CopyOptionsIn(game, 2, 256 * kMb);
    // CopyOptionsOut receives both sets of values and compares them: an equal replay speed means
    // the slider was left alone. A test that edited `shown` itself would hide that difference.
    SheetValues edited = shown;
    if (c.new_speed >= 0) edited.other.replay_speed = c.new_speed;
    CopyOptionsOut(true, shown, edited, game);
    EXPECT_EQ(game.replay_interval, c.expected_ms) << c.stored_ms << " " << c.new_speed;
  }
}

// The dojo speed is kept on cancel because it comes from a measurement, which stays valid whatever
// becomes of the other edits.
TEST(SheetValuesTest, OkStoresEverythingCancelOnlyTheDojoSpeed) {
  Taikyoku game;
  game.koma_set = 9;  // beyond the list: shown as 0
  const SheetValues shown = CopyOptionsIn(game, 2, 256 * kMb);
  SheetValues edited = shown;
  edited.computer.dojo_speed = 1234;
  edited.computer.book_size = 1;
  edited.sound.switches[kPageKoma] = 5;
  edited.user.user_name = "名人";

  // A second game with the same out-of-range piece set takes the cancel, so the OK further down
  // starts from an unmodified one.
  Taikyoku cancelled;
  cancelled.koma_set = 9;
  CopyOptionsOut(false, shown, edited, cancelled);
  EXPECT_EQ(cancelled.dojo_speed, 1234);
  EXPECT_EQ(cancelled.book_size, Taikyoku().book_size);
  // The page showed 0 for the stored 9, but cancelling must not write that correction back.
  EXPECT_EQ(cancelled.koma_set, 9);
  EXPECT_EQ(cancelled.user_name, "");

  CopyOptionsOut(true, shown, edited, game);
  EXPECT_EQ(game.dojo_speed, 1234);
  EXPECT_EQ(game.book_size, 1);
  EXPECT_EQ(game.sound[Taikyoku::kSoundKoma], 1);  // any non-zero switch stores 1
  EXPECT_EQ(game.koma_set, 0);                     // saved as 0: a change for the view
  EXPECT_EQ(game.user_name, "名人");
}

// The limit is counted in CP932 bytes, where a kanji takes two, and not by the string's own
// size(). A character that would straddle the limit is dropped whole, since half of one would be
// unreadable.
TEST(SheetValuesTest, UserNameIsCutAt63BytesBetweenCharacters) {
  Taikyoku game;
  const SheetValues shown = CopyOptionsIn(game, 1, 0);
  SheetValues edited = shown;
  // 62 one-byte characters and a two-byte one: 64 bytes, the last character goes.
  edited.user.user_name = std::string(62, 'a') + "名";
  CopyOptionsOut(true, shown, edited, game);
  EXPECT_EQ(game.user_name, std::string(62, 'a'));
  // 61 + 2 + 2 is 65 bytes: the first kanji ends exactly at 63 and stays, the second goes.
  edited.user.user_name = std::string(61, 'a') + "名人";
  CopyOptionsOut(true, shown, edited, game);
  EXPECT_EQ(game.user_name, std::string(61, 'a') + "名");
  EXPECT_EQ(cp932_length(game.user_name), 63u);
}

// Sound on unlocks the other switches, and waiting also needs reading on. The sound switch depends
// on the player alone, otherwise sound could not be turned on again once off. Without a player
// everything is disabled.
TEST(SheetValuesTest, SoundSwitchEnablingRules) {
  struct Case {
    bool player;
    int sound_on, read_moves;
    std::array<bool, kPageSwitchCount> enabled;  // page order
  } cases[] = {
      // byoyomi, greeting, koma, replay, sound on, read moves, wait
      {true, 1, 1, {true, true, true, true, true, true, true}},
      {true, 1, 0, {true, true, true, true, true, true, false}},
      {true, 0, 1, {false, false, false, false, true, false, false}},
      {false, 1, 1, {false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SoundPageValues v;
    v.switches[kPageSoundOn] = c.sound_on;
    v.switches[kPageReadMoves] = c.read_moves;
    EXPECT_EQ(SoundSwitchEnables(v, c.player), c.enabled) << c.player << c.sound_on << c.read_moves;
  }
}

TEST(SheetValuesTest, ListSelectionFallsBack) {
  EXPECT_EQ(ListSelection(5, 3), 0);  // piece set 5 of three: the first
  EXPECT_EQ(ListSelection(2, 3), 2);
  // The third argument is the entry to use when the first is out of range. It is checked too: 7 is
  // no entry of three, so the next case ends at 0.
  EXPECT_EQ(ListSelection(-1, 3, 1), 1);
  EXPECT_EQ(ListSelection(4, 3, 7), 0);
}

// Spaces around a number are accepted; signs, fractions, empty text and numbers too large for an
// int are not. The dojo speed may be 0, as the last three rows fail on the memory field and not on
// it. In the accepted rows the field column is not compared.
TEST(SheetValuesTest, ComputerFieldsAreCheckedBeforeTheyAreTaken) {
  struct Case {
    const char* dojo;
    const char* memory;
    bool accepted;
    FieldError::Field field;
    const char* message;
  } cases[] = {
      {"1500", "8", true, FieldError::kMemory, ""},
      {" 1500 ", "480", true, FieldError::kMemory, ""},
      {"abc", "100", false, FieldError::kDojoSpeed, "正の整数を入力してください。"},
      {"-5", "100", false, FieldError::kDojoSpeed, "正の整数を入力してください。"},
      {"", "100", false, FieldError::kDojoSpeed, "正の整数を入力してください。"},
      {"99999999999", "100", false, FieldError::kDojoSpeed, "正の整数を入力してください。"},
      {"0", "1.5", false, FieldError::kMemory, "正の整数を入力してください。"},
      {"0", "7", false, FieldError::kMemory, "8 から 480 までの整数を入力してください。"},
      {"0", "481", false, FieldError::kMemory, "8 から 480 までの整数を入力してください。"},
  };
  for (const Case& c : cases) {
    ComputerPageValues v;
    v.memory_max_mb = 480;
    // 50 differs from each memory text in the table, so finding it afterwards shows that a refusal
    // left the values alone, even where the dojo speed had already passed its check.
    v.memory_mb = 50;
    const std::optional<FieldError> error = ReadComputerFields(c.dojo, c.memory, v);
    EXPECT_EQ(!error.has_value(), c.accepted) << c.dojo << " " << c.memory;
    if (error) {
      EXPECT_EQ(error->field, c.field) << c.dojo << " " << c.memory;
      EXPECT_EQ(error->message, c.message);
      EXPECT_EQ(v.memory_mb, 50u);  // nothing taken
    }
  }
}

}  // namespace
