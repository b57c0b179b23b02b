// The one game object of the program: the record, the current position and
// the place in the record it corresponds to, the mode word, the two players,
// the clock records, the certification results and every user option kept in
// the settings. It walks the current position through the record.
//
// Invariant kept by navigation: `banmen` is the game's start position with the
// nodes 1 .. current_ply played on it, and `current_node` is the node of that
// ply. A navigation call that fails leaves the whole object as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/banmen.h"
#include "model/kifu.h"

class Taikyoku {
 public:
  static constexpr int kSides = 2;
  static constexpr int kSoundSwitches = 7;
  static constexpr int kClockFields = 7;
  static constexpr int kNinteiCourses = 2;
  static constexpr int kNinteiProblems = 81;
  // Levels 0..4 are open at first; 5 and then 6 are earned.
  static constexpr int kFirstUnlockedLevel = 4;
  static constexpr int kTopLevel = 6;
  // CP932 bytes a player or user name keeps within.
  static constexpr int kNameMaxBytes = 63;

  // Indexes of `sound`.
  enum SoundSwitch {
    kSoundOn,            // sound at all
    kSoundReadMoves,     // read moves aloud
    kSoundWaitReading,   // wait for the reading before the next turn
    kSoundReadReplay,    // read moves in replay
    kSoundByoyomi,       // byoyomi calls
    kSoundKoma,          // piece sound
    kSoundGreeting,      // greetings
  };

  // Player types.
  enum PlayerType { kHuman = 0, kComputer = 1 };

  // Certification results.
  enum NinteiResult { kNinteiUntried = 0, kNinteiWrong = 1, kNinteiCorrect = 2 };

  // Format indexes that LoadFile and SaveFile (model/records/record_files.h) report.
  enum RecordFormat { kFormatKif = 0, kFormatCsa = 1, kFormatZpx = 2, kFormatKvs = 3 };

  std::string path;  // the file last loaded or saved; empty when none
  int32_t mode = 0;  // mode word of the front end
  std::unique_ptr<Kifu> kifu;  // never null
  Banmen banmen;               // the current position
  int32_t current_ply = 0;
  KifuNode* current_node;      // the node of current_ply in *kifu

  int32_t level[kSides] = {0, 0};        // 0..6 per side
  int32_t player_type[kSides] = {kHuman, kHuman};
  std::string name[kSides];              // UTF-8

  int32_t sound[kSoundSwitches] = {1, 1, 0, 1, 1, 1, 1};
  int32_t show_movable = 1;    // show the squares a picked piece can reach
  int32_t announce_oute = 1;   // announce check
  int32_t ponder = 1;          // think on the opponent's time
  int32_t max_level = kFirstUnlockedLevel;  // highest unlocked level
  int32_t koma_set = 0;        // piece set
  int32_t design = 0;
  int32_t hint_level = 1;      // 0..2: hint think of 5, 15 or 30 seconds
  int32_t replay_interval = 500;  // milliseconds per move in replay
  int32_t dojo_speed = 0;      // edited and stored only
  std::string user_name;       // UTF-8
  int32_t book_size = 3;       // 0..3: digit of the opening book's name
  int32_t preferred_senkei = 0;  // 0 any, 1 static rook, 2 ranging rook
  int32_t tsume_memory;        // megabytes; edited and stored only

  int32_t nintei_result[kNinteiCourses][kNinteiProblems] = {};
  int32_t clock[kSides][kClockFields] = {};

  int32_t undo_allowed = 0;
  int32_t fouls_left = 0;      // remaining fouls
  int32_t problem_code = 0;
  int32_t game_senkei = 0;     // this game's rough strategy for the engine
  int32_t tsume_short = 0;     // mate-problem thinking: 1 short, 0 long

  Taikyoku();
  ~Taikyoku();
  Taikyoku(const Taikyoku&) = delete;
  Taikyoku& operator=(const Taikyoku&) = delete;

  // A deep copy for printing: everything but the certification results
  // (zero in the copy) and this game's strategy (kept).
  void CopyFrom(const Taikyoku& other);
  // Empties the game: path, mode, players, record and position. Options,
  // clocks, certification results and the highest unlocked level stay.
  void Reset();
  void SetPath(const std::string& text);

  // Puts a record built aside into the game together with the position after
  // its last node; the current ply becomes the last node. Record readers call
  // it only once the whole file was read, so a refused file changes nothing.
  void ReplaceRecord(std::unique_ptr<Kifu> record, const Banmen& position_at_end);

  // Navigation: 1 when the walk was made and every replayed move fitted
  // (GoStart and GoEnd also give 1 when already there), 0 otherwise, the
  // object then unchanged. GoTo to the current ply gives 0.
  int GoStart();
  int GoBack();
  int GoTo(int n);
  int GoForward();
  int GoEnd();

 private:
  int WalkTo(int target);
};

// Default mate-search memory in megabytes for a machine with this much
// physical memory: the megabytes minus 32, or 8 below 40 MB.
int32_t DefaultTsumeMemory(uint64_t physical_bytes);
// The physical memory of this machine in bytes (0 when unknown).
uint64_t PhysicalMemoryBytes();
