// The settings sheet's values without the windows: what each of the five
// option pages holds, how the game object's options are copied into them and
// back (with the conversions and limits on the way), and the pages' own
// rules: which sound switches may be changed, what the number fields accept
// and which entry a list shows for a stored index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Taikyoku;

// The sound switches in the page's order.
enum SoundPageSwitch : int {
  kPageByoyomi,
  kPageGreeting,
  kPageKoma,
  kPageReadReplay,
  kPageSoundOn,
  kPageReadMoves,
  kPageWaitReading,
  kPageSwitchCount
};

struct SoundPageValues {
  std::array<int, kPageSwitchCount> switches{};
};
struct DesignPageValues {
  int design = -1;
  int piece_set = -1;
};
struct ComputerPageValues {
  int ponder = 0;
  int book_size = -1;
  unsigned dojo_speed = 0;
  int preferred_senkei = -1;
  unsigned memory_mb = 0;
  unsigned memory_max_mb = 1024;
};
struct OtherPageValues {
  int hint_level = -1;
  int replay_speed = 0;  // replay interval / 200 ms, the slider 0..10
  int announce_check = 0;
  int show_movable = 0;
};
struct UserPageValues {
  std::string user_name;
};

struct SheetValues {
  SoundPageValues sound;
  DesignPageValues design;
  ComputerPageValues computer;
  OtherPageValues other;
  UserPageValues user;
};

inline constexpr unsigned kMinTsumeMemoryMb = 8;
inline constexpr int kReplaySpeedMax = 10;
inline constexpr int kReplayMsPerStep = 200;
inline constexpr int kFastestReplayMs = 50;

// The largest mate-search memory offered: 8 MB below 40 MB of physical
// memory, else the whole megabytes less 32.
unsigned TsumeMemoryMaximum(uint64_t physical_bytes);

// The game's options as the pages show them.
SheetValues CopyOptionsIn(const Taikyoku& game, int piece_set_count, uint64_t physical_bytes);

// What the sheet stores back: the dojo speed whatever closed it (the page's
// re-measure changes it at once), everything else only on OK. `shown` are
// the values the pages started with. The replay interval is kept as stored
// when the slider was not moved, so 500 ms stays 500 ms.
void CopyOptionsOut(bool ok, const SheetValues& shown, const SheetValues& edited,
                    Taikyoku& game);

// Which sound check boxes can be changed, in the page's order. Without a
// wave player (the program runs silent) none can.
std::array<bool, kPageSwitchCount> SoundSwitchEnables(const SoundPageValues& values,
                                                      bool has_wave_player);

// The entry a list box shows for a stored index: the index when it is in the
// list, else `fallback` when that is, else 0.
int ListSelection(int index, int count, int fallback = -1);

// A number field's text as an unsigned number; nullopt for anything else.
std::optional<unsigned> ParseUnsignedField(std::string_view text);

// A field refused by the computer page: its message and which field.
struct FieldError {
  enum Field { kDojoSpeed, kMemory } field;
  std::string message;
};
// Reads the computer page's two number fields into `values`: nullopt when
// both are accepted, else the first refusal (values then unchanged).
std::optional<FieldError> ReadComputerFields(std::string_view dojo_text,
                                             std::string_view memory_text,
                                             ComputerPageValues& values);
