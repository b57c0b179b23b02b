// The game object: construction, copy for printing, reset, and navigation
// through the record.
#include "model/taikyoku.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

// Members are built in declaration order, and kifu is declared before current_node, so the record
// exists when Head() is called on it.
Taikyoku::Taikyoku()
    : kifu(std::make_unique<Kifu>()),
      current_node(kifu->Head()),
      tsume_memory(DefaultTsumeMemory(PhysicalMemoryBytes())) {}

Taikyoku::~Taikyoku() = default;

void Taikyoku::CopyFrom(const Taikyoku& other) {
  if (&other == this) return;
  path = other.path;
  mode = other.mode;
  std::copy(std::begin(other.level), std::end(other.level), level);
  std::copy(std::begin(other.player_type), std::end(other.player_type), player_type);
  std::copy(std::begin(other.name), std::end(other.name), name);
  max_level = other.max_level;
  kifu->CopyFrom(*other.kifu);
  banmen = other.banmen;
  current_ply = other.current_ply;
  // The other game's current_node points into its own record, so the node is looked up again by
  // ply in the record copied here.
  current_node = kifu->At(current_ply);
  if (current_node == nullptr) {
    current_ply = 0;
    current_node = kifu->Head();
  }
  std::copy(std::begin(other.sound), std::end(other.sound), sound);
  show_movable = other.show_movable;
  announce_oute = other.announce_oute;
  ponder = other.ponder;
  koma_set = other.koma_set;
  design = other.design;
  hint_level = other.hint_level;
  replay_interval = other.replay_interval;
  dojo_speed = other.dojo_speed;
  user_name = other.user_name;
  std::memcpy(clock, other.clock, sizeof clock);
  undo_allowed = other.undo_allowed;
  fouls_left = other.fouls_left;
  problem_code = other.problem_code;
  book_size = other.book_size;
  preferred_senkei = other.preferred_senkei;
  tsume_short = other.tsume_short;
  tsume_memory = other.tsume_memory;
  std::memset(nintei_result, 0, sizeof nintei_result);
}

void Taikyoku::Reset() {
  path.clear();
  mode = 0;
  for (int side = 0; side < kSides; ++side) {
    level[side] = 0;
    player_type[side] = kHuman;
    name[side].clear();
  }
  // max_level stays: a level the user has earned is never taken away.
  ReplaceRecord(std::make_unique<Kifu>(), Banmen());
}

void Taikyoku::SetPath(const std::string& text) { path = text; }

// A null record leaves the game untouched. Otherwise the old Kifu is destroyed by the assignment,
// so node pointers kept from it must not be used afterwards.
void Taikyoku::ReplaceRecord(std::unique_ptr<Kifu> record, const Banmen& position_at_end) {
  if (!record) return;
  kifu = std::move(record);
  banmen = position_at_end;
  // Count() includes the head node: a head with three moves counts 4 and ends at ply 3.
  current_ply = kifu->Count() - 1;
  current_node = kifu->Tail();
}

// Walks the position from the current ply to `target` in one go; when a
// recorded move does not fit, everything is put back as it was.
int Taikyoku::WalkTo(int target) {
  const KifuNode* from = kifu->At(current_ply);
  KifuNode* to = kifu->At(target);
  if (from == nullptr || to == nullptr) return 0;
  // A walk can fail after some moves have already changed the board, so the whole position is kept
  // for putting back.
  const Banmen before = banmen;
  // From ply 10, target 7 undoes 3 moves and target 12 redoes 2. A target equal to the current ply
  // takes the redo branch with a count of 0.
  const int ok = target < current_ply ? UndoMoves(banmen, from, current_ply - target)
                                      : RedoMoves(banmen, from, target - current_ply);
  if (!ok) {
    banmen = before;
    return 0;
  }
  // Ply and node change only after the walk succeeded, so a failure has just the board to restore.
  current_ply = target;
  current_node = to;
  return 1;
}

int Taikyoku::GoStart() { return WalkTo(0); }

int Taikyoku::GoBack() { return current_ply > 0 ? WalkTo(current_ply - 1) : 0; }

int Taikyoku::GoTo(int n) {
  if (n < 0 || n >= kifu->Count() || n == current_ply) return 0;
  return WalkTo(n);
}

int Taikyoku::GoForward() { return current_ply < kifu->Count() - 1 ? WalkTo(current_ply + 1) : 0; }

int Taikyoku::GoEnd() { return WalkTo(kifu->Count() - 1); }

int32_t DefaultTsumeMemory(uint64_t physical_bytes) {
  // 0x2800000 is 40 MB, where the formula below also gives 40 - 32 = 8. The early return also
  // keeps the unsigned subtraction from wrapping below 32 MB, and covers 0 for an unknown size.
  if (physical_bytes < 0x2800000) return 8;
  const uint64_t megabytes = physical_bytes / (1024 * 1024) - 32;
  return int32_t(std::min<uint64_t>(megabytes, std::numeric_limits<int32_t>::max()));
}

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when a value is not available; the 0 returned here then leads to the 8 MB
  // default.
  if (pages <= 0 || page_size <= 0) return 0;
  return uint64_t(pages) * uint64_t(page_size);
}
