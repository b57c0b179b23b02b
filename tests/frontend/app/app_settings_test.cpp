// The stored settings: defaults, the acceptance rules of each value, the
// range checks of numbers that pick a table entry, the round trip, the
// window placement and the recent files.
#include "frontend/app/app_settings.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "frontend/app/recent_files.h"
#include "frontend/app/window_placement.h"
#include "model/taikyoku.h"

namespace {

// Checks how settings text turns into game fields and back. The tests put strings into a
// MemorySettings, run load_app_settings on a new Taikyoku through load, and compare the outcome;
// formatting the loaded game as a User1 line lets one string show thirteen values. The store is
// the only link between a save and a later load. The last two tests treat the window placement and
// the recent files the same way.
constexpr SettingsLimits kLimits{3, 2};  // three designs, two piece sets

struct Loaded {
  std::unique_ptr<Taikyoku> game = std::make_unique<Taikyoku>();
  AppOptionFields fields;
};

Loaded load(MemorySettings& settings) {
  Loaded loaded;
  // Must be set before the call, because the loader takes it as both the fallback and the upper
  // bound of the mate memory: a stored 7 or 481 ends as 480.
  loaded.game->tsume_memory = 480;  // the default of a 512 MB machine
  // Differs from the default on purpose, so a 0 after loading proves that the loader wrote the
  // field.
  loaded.fields.last_record_format = 2;
  load_app_settings(settings, kLimits, *loaded.game, loaded.fields);
  return loaded;
}

Loaded load_user1(const std::string& user1) {
  MemorySettings settings;
  settings.Write("Settings", "User1", user1);
  return load(settings);
}

TEST(AppSettings, NothingStoredGivesTheDefaults) {
  MemorySettings settings;
  Loaded l = load(settings);
  EXPECT_EQ(format_user1(*l.game, l.fields), "4:0:0:1:1:1:1:500:1:0:3:0:480");
  EXPECT_EQ(l.fields.last_record_format, 0);
  const int sound[] = {1, 1, 0, 1, 1, 1, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(l.game->sound[i], sound[i]);
  EXPECT_EQ(l.game->user_name, "");
}

// The text must give thirteen numbers, or all values keep their defaults. After that each index is
// judged alone: in 7:2:3:2 the level, piece set and design are refused and stay 4, 0 and 0, while
// the hint level 2 beside them is taken.
TEST(AppSettings, User1IsTakenWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::string stored;
    std::string result;
  };
  const Case cases[] = {
      {"all thirteen", "6:1:2:2:0:0:0:1000:0:7:1:2:100", "6:1:2:2:0:0:0:1000:0:7:1:2:100"},
      {"twelve numbers", "6:1:2:2:0:0:0:1000:0:7:1:2", "4:0:0:1:1:1:1:500:1:0:3:0:480"},
      {"a word among them", "6:1:x:2:0:0:0:1000:0:7:1:2:100", "4:0:0:1:1:1:1:500:1:0:3:0:480"},
      {"empty", "", "4:0:0:1:1:1:1:500:1:0:3:0:480"},
      {"mate memory 7", "6:1:2:2:0:0:0:1000:0:7:1:2:7", "6:1:2:2:0:0:0:1000:0:7:1:2:480"},
      {"mate memory 8", "6:1:2:2:0:0:0:1000:0:7:1:2:8", "6:1:2:2:0:0:0:1000:0:7:1:2:8"},
      {"mate memory above the default", "6:1:2:2:0:0:0:1000:0:7:1:2:481",
       "6:1:2:2:0:0:0:1000:0:7:1:2:480"},
      // Numbers that pick a table entry keep their value when out of range.
      {"level 7, piece set 2, design 3", "7:2:3:2:0:0:0:1000:0:7:1:2:100",
       "4:0:0:2:0:0:0:1000:0:7:1:2:100"},
      {"hint 3, book 4, strategy 3", "6:1:2:3:0:0:0:1000:0:7:4:3:100",
       "6:1:2:1:0:0:0:1000:0:7:3:0:100"},
      {"negative indexes", "-1:-1:-1:-1:0:0:0:1000:0:7:-1:-1:100",
       "4:0:0:1:0:0:0:1000:0:7:3:0:100"},
  };
  for (const Case& c : cases) {
    Loaded l = load_user1(c.stored);
    EXPECT_EQ(format_user1(*l.game, l.fields), c.result) << c.name;
  }
}

TEST(AppSettings, SoundFormatAndNameRules) {
  MemorySettings settings;
  settings.Write("Settings", "Sound", "0:0:1:0:0:0:0");
  settings.Write("Settings", "User2", "1");
  Loaded l = load(settings);
  EXPECT_EQ(l.game->sound[0], 0);
  EXPECT_EQ(l.game->sound[2], 1);
  EXPECT_EQ(l.fields.last_record_format, 1);

  settings.Write("Settings", "Sound", "0:0:1:0:0:0");  // six switches: kept as they were
  settings.Write("Settings", "User2", "csa");          // set to 0 first
  // load builds a new game, so the refused text leaves sound[0] at the default 1, not at the 0 of
  // the first load.
  l = load(settings);
  EXPECT_EQ(l.game->sound[0], 1);
  EXPECT_EQ(l.fields.last_record_format, 0);
}

// The limit counts CP932 bytes, where 王 takes two. After 61 letters it ends at byte 63 and stays;
// after 62 a cut at 63 would split it, so the whole character goes and 62 bytes remain.
TEST(AppSettings, AUserNameIsCutAt63BytesBetweenCharacters) {
  struct Case {
    std::string stored;
    std::string kept;
  };
  const std::string ascii63(63, 'a');
  const Case cases[] = {
      {"", ""},
      {"名人", "名人"},
      {ascii63 + "b", ascii63},
      // 62 bytes, then a two-byte character that would end at byte 64.
      {std::string(62, 'a') + "王", std::string(62, 'a')},
      {std::string(61, 'a') + "王", std::string(61, 'a') + "王"},
  };
  for (const Case& c : cases) {
    MemorySettings settings;
    settings.Write("Settings", "UserName", c.stored);
    Loaded l = load(settings);
    EXPECT_EQ(l.game->user_name, c.kept);
    EXPECT_LE(cp932_length(l.game->user_name), 63u);
  }
}

// The 162 characters are 81 problems times two courses: the one at problem * 2 + course goes to
// nintei_result[course][problem], so index 3 is problem 1, course 1. One character too few or too
// many and the whole text is refused.
TEST(AppSettings, MeasureRankOnlyAtItsExactLength) {
  std::string rank(162, '0');
  rank[0] = '2';    // problem 0, course 0 correct
  rank[3] = '1';    // problem 1, course 1 wrong
  rank[4] = '3';    // problem 2, course 0: not a result
  struct Case {
    std::string stored;
    int p0c0, p1c1, p2c0;
  };
  const Case cases[] = {
      {rank, 2, 1, 0},
      {rank.substr(0, 161), 0, 0, 0},
      {rank + "0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    MemorySettings settings;
    settings.Write("Battle", "MeasureRank", c.stored);
    Loaded l = load(settings);
    // Plants a result that the stored text does not hold. It must vanish for the refused lengths
    // too, so clearing cannot depend on the length check.
    l.game->nintei_result[1][5] = 2;
    load_app_settings(settings, kLimits, *l.game, l.fields);  // cleared before reading
    EXPECT_EQ(l.game->nintei_result[0][0], c.p0c0) << c.stored.size();
    EXPECT_EQ(l.game->nintei_result[1][1], c.p1c1);
    EXPECT_EQ(l.game->nintei_result[0][2], c.p2c0);
    EXPECT_EQ(l.game->nintei_result[1][5], 0);
  }
}

TEST(AppSettings, WhatIsSavedReadsBackTheSame) {
  Taikyoku game;
  game.max_level = 5;
  // Piece set 1 and design 2 are the highest indexes that kLimits accepts, so nothing is refused
  // on the way back.
  game.koma_set = 1;
  game.design = 2;
  game.hint_level = 2;
  game.ponder = 0;
  game.replay_interval = 800;
  game.book_size = 1;
  game.preferred_senkei = 2;
  game.tsume_memory = 64;
  game.sound[Taikyoku::kSoundOn] = 0;
  game.user_name = "羽生";
  // The last problem, stored at character 160; problem 40 of course 1 goes to character 81.
  game.nintei_result[0][80] = 2;
  game.nintei_result[1][40] = 1;
  AppOptionFields fields{0, 1};
  MemorySettings settings;
  save_app_settings(settings, game, fields);
  EXPECT_EQ(settings.Read("Settings", "User1"), "5:1:2:2:1:1:0:800:0:0:1:2:64");
  EXPECT_EQ(settings.Read("Settings", "Sound"), "0:1:0:1:1:1:1");
  EXPECT_EQ(settings.Read("Battle", "MeasureRank")->size(), 162u);

  Loaded l = load(settings);
  EXPECT_EQ(format_user1(*l.game, l.fields), format_user1(game, fields));
  EXPECT_EQ(l.fields.last_record_format, 1);
  EXPECT_EQ(l.game->sound[0], 0);
  EXPECT_EQ(l.game->user_name, "羽生");
  EXPECT_EQ(l.game->nintei_result[0][80], 2);
  EXPECT_EQ(l.game->nintei_result[1][40], 1);
}

// The second number is the show command at closing, the ninth the right edge. Nine numbers count
// as nothing stored: right edge 640 and a maximise after start. A stored 3 asks for the maximise
// as well, unless the program is started minimised. The placement itself takes start_show in place
// of the stored command.
TEST(WindowPlacement, StoredPlacementAndTheMaximiseAfterStart) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    int start_show;
    bool maximize;
    int right;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, kShowNormal, true, 640},
      {"empty", "", kShowNormal, true, 640},
      {"ten numbers", "0:1:0:0:0:0:10:20:810:620", kShowNormal, false, 810},
      {"nine numbers only", "0:1:0:0:0:0:10:20:810", kShowNormal, true, 640},
      {"closed maximised, started normally", "2:3:0:0:0:0:10:20:810:620", kShowNormal, true, 810},
      {"closed maximised, started minimised", "2:3:0:0:0:0:10:20:810:620", kShowMinimized, false, 810},
  };
  for (const Case& c : cases) {
    const StartPlacement start = start_placement(c.stored, c.start_show);
    EXPECT_EQ(start.maximize_after_start, c.maximize) << c.name;
    EXPECT_EQ(start.placement.right, c.right) << c.name;
    EXPECT_EQ(start.placement.show_command, c.start_show) << c.name;
  }
  WindowPlacement p{2, 3, 1, 2, 3, 4, 5, 6, 7, 8};
  // Checked against a literal first, because a format and a parse that swapped the same two
  // numbers would still agree with each other.
  EXPECT_EQ(format_window_placement(p), "2:3:1:2:3:4:5:6:7:8");
  EXPECT_EQ(format_window_placement(*parse_window_placement("2:3:1:2:3:4:5:6:7:8")),
            "2:3:1:2:3:4:5:6:7:8");
}

TEST(RecentFiles, FourNewestFirstWithoutRepeats) {
  RecentFiles recent;
  for (const char* path : {"/a.kif", "/b.kif", "/c.csa", "/d.kif", "/e.kif", "/c.csa"}) recent.Add(path);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/c.csa", "/e.kif", "/d.kif", "/b.kif"}));
  MemorySettings settings;
  recent.Save(settings);
  recent.Remove(0);
  // Saves three entries over four. The old fourth must not survive in the store, or Load would
  // return it too.
  recent.Save(settings);
  RecentFiles read;
  read.Load(settings);
  EXPECT_EQ(read.Entries(), (std::vector<std::string>{"/e.kif", "/d.kif", "/b.kif"}));
}

}  // namespace
