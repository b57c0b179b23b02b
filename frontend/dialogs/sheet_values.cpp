/*
 * Converts between the game's options and the values of the pages, and holds the rules that need
 * no widget. CopyOptionsIn and CopyOptionsOut are a pair around one run of the sheet: the second
 * needs the result of the first to tell which replay speed was shown. The memory limit worked out
 * on the way in travels with the computer page's values and is what ReadComputerFields later
 * checks against.
 */
#include "frontend/dialogs/sheet_values.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "common/cp932.h"
#include "frontend/ui/texts.h"
#include "model/taikyoku.h"

namespace {

// The game object's sound switch behind each switch of the page.
constexpr std::array<int, kPageSwitchCount> kGameSwitch = {
    Taikyoku::kSoundByoyomi,    Taikyoku::kSoundGreeting,  Taikyoku::kSoundKoma,
    Taikyoku::kSoundReadReplay, Taikyoku::kSoundOn,        Taikyoku::kSoundReadMoves,
    Taikyoku::kSoundWaitReading};

constexpr uint64_t kSmallMemoryBytes = 41943040;  // 40 MB

// The text must contain both %1 and %2, since replace() throws when find() returns npos.
std::string range_message(unsigned low, unsigned high) {
  std::string text = kNumberOutOfRange;
  text.replace(text.find("%1"), 2, std::to_string(low));
  text.replace(text.find("%2"), 2, std::to_string(high));
  return text;
}

// Step 0 means the shortest interval, 50 ms, rather than no wait; step 3 gives 600 ms.
int replay_interval_of(int speed) {
  return speed == 0 ? kFastestReplayMs : speed * kReplayMsPerStep;
}

}  // namespace

unsigned TsumeMemoryMaximum(uint64_t physical_bytes) {
  // Also keeps the subtraction below from wrapping. The branches meet at 40 MB, where 40 - 32 is
  // again 8; 1024 MB gives 992.
  if (physical_bytes < kSmallMemoryBytes) return kMinTsumeMemoryMb;
  return static_cast<unsigned>((physical_bytes >> 20) - 32);
}

SheetValues CopyOptionsIn(const Taikyoku& game, int piece_set_count, uint64_t physical_bytes) {
  SheetValues v;
  for (int i = 0; i < kPageSwitchCount; ++i) v.sound.switches[i] = game.sound[kGameSwitch[i]];
  v.design.design = game.design;
  v.design.piece_set =
      (game.koma_set < 0 || game.koma_set >= piece_set_count) ? 0 : game.koma_set;
  v.computer.ponder = game.ponder;
  v.computer.book_size = game.book_size;
  v.computer.dojo_speed = static_cast<unsigned>(game.dojo_speed);
  v.computer.preferred_senkei = game.preferred_senkei;
  v.computer.memory_mb = static_cast<unsigned>(game.tsume_memory);
  v.computer.memory_max_mb = TsumeMemoryMaximum(physical_bytes);
  v.other.hint_level = game.hint_level;
  // Integer division drops the remainder: 500 ms shows as step 2, and 50 ms as step 0.
  v.other.replay_speed = game.replay_interval / kReplayMsPerStep;
  v.other.announce_check = game.announce_oute;
  v.other.show_movable = game.show_movable;
  v.user.user_name = game.user_name;
  return v;
}

void CopyOptionsOut(bool ok, const SheetValues& shown, const SheetValues& edited,
                    Taikyoku& game) {
  game.dojo_speed = static_cast<int32_t>(edited.computer.dojo_speed);
  if (!ok) return;
  for (int i = 0; i < kPageSwitchCount; ++i) {
    // Any nonzero switch is stored as 1.
    game.sound[kGameSwitch[i]] = edited.sound.switches[i] != 0 ? 1 : 0;
  }
  game.design = edited.design.design;
  game.koma_set = edited.design.piece_set;
  game.ponder = edited.computer.ponder;
  game.book_size = edited.computer.book_size;
  game.preferred_senkei = edited.computer.preferred_senkei;
  game.tsume_memory = static_cast<int32_t>(edited.computer.memory_mb);
  game.hint_level = edited.other.hint_level;
  // With 500 ms stored the slider shows 2. Converting that back would give 400, so only a moved
  // slider is converted.
  if (edited.other.replay_speed != shown.other.replay_speed) {
    game.replay_interval = replay_interval_of(edited.other.replay_speed);
  }
  game.announce_oute = edited.other.announce_check;
  game.show_movable = edited.other.show_movable;
  game.user_name = cp932_truncate(edited.user.user_name, Taikyoku::kNameMaxBytes);
}

std::array<bool, kPageSwitchCount> SoundSwitchEnables(const SoundPageValues& values,
                                                      bool has_wave_player) {
  std::array<bool, kPageSwitchCount> enabled{};
  if (!has_wave_player) return enabled;
  const bool on = values.switches[kPageSoundOn] != 0;
  // The main switch governs the others but stays changeable itself, or sound could not be turned
  // on again. Waiting for the reading also needs the reading of moves to be on.
  enabled.fill(on);
  enabled[kPageSoundOn] = true;
  enabled[kPageWaitReading] = on && values.switches[kPageReadMoves] != 0;
  return enabled;
}

// An index of 5 in a list of 3 with fallback 1 gives 1. An empty list gives 0 as well, so 0 does
// not prove that an entry exists.
int ListSelection(int index, int count, int fallback) {
  if (index >= 0 && index < count) return index;
  if (fallback >= 0 && fallback < count) return fallback;
  return 0;
}

std::optional<unsigned> ParseUnsignedField(std::string_view text) {
  // The cast is needed because isspace is undefined for negative char values.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so value is at most 4294967295 before the next multiplication and
    // the 64-bit sum cannot overflow. A sign or inner space has already been refused above.
    if (value > std::numeric_limits<unsigned>::max()) return std::nullopt;
  }
  return static_cast<unsigned>(value);
}

std::optional<FieldError> ReadComputerFields(std::string_view dojo_text,
                                             std::string_view memory_text,
                                             ComputerPageValues& values) {
  const std::optional<unsigned> dojo = ParseUnsignedField(dojo_text);
  if (!dojo) return FieldError{FieldError::kDojoSpeed, kNotUnsignedNumber};
  const std::optional<unsigned> memory = ParseUnsignedField(memory_text);
  if (!memory) return FieldError{FieldError::kMemory, kNotUnsignedNumber};
  // Both ends are accepted; with a maximum of 8, only 8 passes. The dojo speed has no range check
  // beyond fitting an unsigned.
  if (*memory < kMinTsumeMemoryMb || *memory > values.memory_max_mb) {
    return FieldError{FieldError::kMemory, range_message(kMinTsumeMemoryMb, values.memory_max_mb)};
  }
  // Stored only after both fields have passed, so a refusal never leaves one of them changed.
  values.dojo_speed = *dojo;
  values.memory_mb = *memory;
  return std::nullopt;
}
