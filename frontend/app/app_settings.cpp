/*
 * Moves the user's options between the settings store and the game's fields. Each load helper
 * reads one key and leaves the fields alone when the key is absent or does not scan, so the game
 * should hold its defaults before load_app_settings runs. The last record format and the rank
 * results are the exception: they are reset first. Saving writes the same five keys back in the
 * layout the loaders expect.
 */
#include "frontend/app/app_settings.h"

#include "common/cp932.h"
#include "frontend/app/settings_scan.h"
#include "model/taikyoku.h"

namespace {

// Must equal the count of values format_user1 joins and the indexes load_user1 reads.
constexpr int kUser1Numbers = 13;
constexpr int kMinimumTsumeMemory = 8;
constexpr size_t kMeasureRankLength = 2 * Taikyoku::kNinteiProblems;

// `field` := `value` when it lies in [low, high].
void take_in_range(int32_t& field, int value, int low, int high) {
  // A value out of range is ignored, not clamped, so the field keeps what it had.
  if (value >= low && value <= high) field = value;
}

void load_user1(Settings& settings, const SettingsLimits& limits, Taikyoku& game,
                AppOptionFields& fields) {
  const auto text = settings.Read(kSettingsGroup, "User1");
  if (!text) return;
  const auto n = scan_colon_ints(*text, kUser1Numbers);
  if (!n) return;
  const std::vector<int>& v = *n;
  take_in_range(game.max_level, v[0], 0, Taikyoku::kTopLevel);
  // The limits are counts, so the highest index is one less: with 4 piece sets, 0 to 3 are
  // accepted.
  take_in_range(game.koma_set, v[1], 0, limits.piece_set_count - 1);
  take_in_range(game.design, v[2], 0, limits.design_count - 1);
  take_in_range(game.hint_level, v[3], 0, 2);
  game.show_movable = v[4];
  game.announce_oute = v[5];
  game.ponder = v[6];
  game.replay_interval = v[7];
  fields.start_menu_at_start_up = v[8];
  game.dojo_speed = v[9];
  take_in_range(game.book_size, v[10], 0, 3);
  take_in_range(game.preferred_senkei, v[11], 0, 2);
  // The upper bound is the field's value on entry, so a saved number can lower the memory but not
  // raise it.
  take_in_range(game.tsume_memory, v[12], kMinimumTsumeMemory, game.tsume_memory);
}

void load_user2(Settings& settings, AppOptionFields& fields) {
  fields.last_record_format = 0;
  const auto text = settings.Read(kSettingsGroup, "User2");
  if (!text) return;
  if (const auto n = scan_colon_ints(*text, 1)) fields.last_record_format = (*n)[0];
}

void load_sound(Settings& settings, Taikyoku& game) {
  const auto text = settings.Read(kSettingsGroup, "Sound");
  if (!text) return;
  // The switches are taken all together or not at all.
  const auto n = scan_colon_ints(*text, Taikyoku::kSoundSwitches);
  if (!n) return;
  for (int i = 0; i < Taikyoku::kSoundSwitches; ++i) game.sound[i] = (*n)[i];
}

void load_user_name(Settings& settings, Taikyoku& game) {
  const auto text = settings.Read(kSettingsGroup, "UserName");
  if (!text || text->empty()) return;
  // The limit is in bytes, and CP932 characters may take two.
  game.user_name = cp932_truncate(*text, Taikyoku::kNameMaxBytes);
}

// Any character other than 1 or 2 counts as untried, so odd text cannot store an unknown result.
int result_of(char c) {
  if (c == '1') return Taikyoku::kNinteiWrong;
  if (c == '2') return Taikyoku::kNinteiCorrect;
  return Taikyoku::kNinteiUntried;
}

void load_measure_rank(Settings& settings, Taikyoku& game) {
  for (auto& course : game.nintei_result) {
    for (int32_t& result : course) result = Taikyoku::kNinteiUntried;
  }
  const auto text = settings.Read(kBattleGroup, "MeasureRank");
  // A text of any other length is refused whole, which also keeps the indexes below within it.
  if (!text || text->size() != kMeasureRankLength) return;
  for (int i = 0; i < Taikyoku::kNinteiProblems; ++i) {
    // The two courses alternate: problem 3 is at characters 6 and 7.
    game.nintei_result[0][i] = result_of((*text)[2 * i]);
    game.nintei_result[1][i] = result_of((*text)[2 * i + 1]);
  }
}

std::string format_measure_rank(const Taikyoku& game) {
  std::string text;
  for (int i = 0; i < Taikyoku::kNinteiProblems; ++i) {
    // Writes the constant's value as one digit. Reading it back through result_of gives the same
    // result only while wrong is 1 and correct is 2.
    text += static_cast<char>('0' + game.nintei_result[0][i]);
    text += static_cast<char>('0' + game.nintei_result[1][i]);
  }
  return text;
}

}  // namespace

// The order is the stored format: each position must match the index load_user1 uses, so a new
// value belongs at the same place in both.
std::string format_user1(const Taikyoku& game, const AppOptionFields& fields) {
  return join_colon_ints({game.max_level, game.koma_set, game.design, game.hint_level,
                          game.show_movable, game.announce_oute, game.ponder,
                          game.replay_interval, fields.start_menu_at_start_up, game.dojo_speed,
                          game.book_size, game.preferred_senkei, game.tsume_memory});
}

void load_app_settings(Settings& settings, const SettingsLimits& limits, Taikyoku& game,
                       AppOptionFields& fields) {
  load_user1(settings, limits, game, fields);
  load_user2(settings, fields);
  load_sound(settings, game);
  load_user_name(settings, game);
  load_measure_rank(settings, game);
}

void save_app_settings(Settings& settings, const Taikyoku& game, const AppOptionFields& fields) {
  settings.Write(kSettingsGroup, "User1", format_user1(game, fields));
  settings.Write(kSettingsGroup, "User2", std::to_string(fields.last_record_format));
  settings.Write(kSettingsGroup, "Sound",
                 join_colon_ints(std::vector<int>(std::begin(game.sound), std::end(game.sound))));
  settings.Write(kSettingsGroup, "UserName", game.user_name);
  settings.Write(kBattleGroup, "MeasureRank", format_measure_rank(game));
}
