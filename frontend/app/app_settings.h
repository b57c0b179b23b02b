// The user's settings as the program keeps them: the game's options, the
// sound switches, the user name and the certification results, each a string
// value in the formats the program has always written ("User1", "User2",
// "Sound", "UserName", "MeasureRank"). Reading takes a value only when it
// scans completely, and numbers that pick a table entry (design, piece set,
// level, book, strategy, hint level) only when they are in range; anything
// else leaves the current value.
#pragma once

#include <string>

#include "platform/settings.h"

class Taikyoku;

inline constexpr char kSettingsGroup[] = "Settings";
inline constexpr char kBattleGroup[] = "Battle";

// What the application keeps besides the game's own options.
struct AppOptionFields {
  int start_menu_at_start_up = 1;
  int last_record_format = 0;  // 0 KIF, 1 CSA, 2 ZPX
};

// How many designs and piece sets the design configuration holds.
struct SettingsLimits {
  int design_count = 1;
  int piece_set_count = 1;
};

void load_app_settings(Settings& settings, const SettingsLimits& limits, Taikyoku& game,
                       AppOptionFields& fields);
void save_app_settings(Settings& settings, const Taikyoku& game, const AppOptionFields& fields);

// The "User1" text of the game's options.
std::string format_user1(const Taikyoku& game, const AppOptionFields& fields);
