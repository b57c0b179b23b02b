// Choosing the words that tell apart pieces of one kind going to one square.
// Relations are taken from the mover's side of the board, so one rule serves
// both players: 右 is the piece standing to the mover's right of the
// destination file, 上 a move toward the mover's front.
//
// The vertical word is used alone when no other piece moves the same way;
// else the horizontal word alone when no other piece stands on the same side;
// else both. A straight step forward is 直 and needs no vertical word. A horse
// or dragon is never 直: with two of them the one on the mover's right is 右,
// the other 左, wherever the destination lies.
#include "model/notation_words.h"

#include <algorithm>

#include "model/koma.h"

namespace {

enum Horizontal { kRightOf, kSameFile, kLeftOf };
enum Vertical { kForward, kSideways, kBackward };

constexpr const char* kHorizontalWord[] = {"右", "直", "左"};
constexpr const char* kVerticalWord[] = {"上", "寄", "引"};

// File distance toward the mover's left: the first player's left is the
// higher file, the second player's the lower one.
int LeftwardFiles(int side, int from_file, int to_file) {
  return side == 0 ? from_file - to_file : to_file - from_file;
}

// Rank distance toward the mover's back.
int BackwardRanks(int side, int from_rank, int to_rank) {
  return side == 0 ? to_rank - from_rank : from_rank - to_rank;
}

Horizontal HorizontalOf(int side, const NotationSquare& from, const NotationSquare& to) {
  const int d = LeftwardFiles(side, from.file, to.file);
  return d < 0 ? kRightOf : d == 0 ? kSameFile : kLeftOf;
}

Vertical VerticalOf(int side, const NotationSquare& from, const NotationSquare& to) {
  const int d = BackwardRanks(side, from.rank, to.rank);
  return d < 0 ? kForward : d == 0 ? kSideways : kBackward;
}

bool IsHorseOrDragon(int type) { return type == kUma || type == kRyu; }

// 右 or 左 for a horse or dragon on the destination's file: its place beside
// the other one, which stands to one side of that file.
const char* SideBesideOthers(int side, const NotationSquare& from,
                             std::span<const NotationSquare> others) {
  const bool rightmost = std::all_of(others.begin(), others.end(), [&](const NotationSquare& o) {
    return LeftwardFiles(side, from.file, o.file) < 0;
  });
  return rightmost ? "右" : "左";
}

}  // namespace

std::string DisambiguationWords(const Sashite& move, std::span<const NotationSquare> others) {
  const int side = move.Side();
  const NotationSquare from{move.from_file, move.from_rank};
  const NotationSquare to{move.to_file, move.to_rank};
  const Horizontal h = HorizontalOf(side, from, to);
  const Vertical v = VerticalOf(side, from, to);

  bool vertical_unique = true;
  bool horizontal_unique = true;
  for (const NotationSquare& other : others) {
    if (VerticalOf(side, other, to) == v) vertical_unique = false;
    if (HorizontalOf(side, other, to) == h) horizontal_unique = false;
  }
  if (vertical_unique) return kVerticalWord[v];

  // Only a step straight forward can share its vertical word from the
  // destination's file, and 直 alone names it.
  if (h == kSameFile && !IsHorseOrDragon(koma_type(move.piece))) return kHorizontalWord[kSameFile];
  std::string words = h == kSameFile ? SideBesideOthers(side, from, others) : kHorizontalWord[h];
  if (!horizontal_unique) words += kVerticalWord[v];
  return words;
}
