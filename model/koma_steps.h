// Side-relative geometry of the piece moves: the steps and slides in the order
// the move generator lists them, the promotion zone and the ranks from which a
// pawn, lance or knight could never move again.
#pragma once

#include <cstdint>

#include "model/koma.h"

// Rank step toward the front of a side: the first player moves toward rank 1.
constexpr int forward_step(int side) { return side == 0 ? -1 : 1; }

// Rank change of `back` ranks toward a side's back (negative: toward its front).
constexpr int rank_delta(int side, int back) { return side == 0 ? back : -back; }

// Rank counted from the side's far end: 1 is the last rank it can reach.
constexpr int relative_rank(int side, int rank) { return side == 0 ? rank : 10 - rank; }

constexpr bool in_promotion_zone(int side, int rank) { return relative_rank(side, rank) <= 3; }

// Whether an unpromoted pawn, lance or knight standing on `rank` could move
// again; every other piece always can.
constexpr bool can_move_from(int type, int side, int rank) {
  const int rel = relative_rank(side, rank);
  if (type == kFu || type == kKyo) return rel > 1;
  if (type == kKei) return rel > 2;
  return true;
}

// One step or one slide direction: file change, rank change toward the
// mover's front (negative is forward) and the movement bits that allow it.
struct KomaStep {
  int8_t file;
  int8_t back;
  uint16_t bits;
};

// Single steps and jumps in generation order: knight left, knight right,
// diagonal forward left, forward, diagonal forward right, left, right,
// diagonal back left, back, diagonal back right ("left" is file - 1 for both
// sides).
inline constexpr KomaStep kKomaSteps[10] = {
    {-1, -2, kMoveKnight},        {+1, -2, kMoveKnight},       {-1, -1, kMoveDiagonalForward},
    {0, -1, kMoveForward},        {+1, -1, kMoveDiagonalForward}, {-1, 0, kMoveSideways},
    {+1, 0, kMoveSideways},       {-1, +1, kMoveDiagonalBack}, {0, +1, kMoveBack},
    {+1, +1, kMoveDiagonalBack},
};

// Slides in generation order: forward left, forward, forward right, left,
// right, back left, back, back right.
inline constexpr KomaStep kKomaSlides[8] = {
    {-1, -1, kSlideDiagonal}, {0, -1, kSlideStraight | kSlideForward}, {+1, -1, kSlideDiagonal},
    {-1, 0, kSlideStraight},  {+1, 0, kSlideStraight},                 {-1, +1, kSlideDiagonal},
    {0, +1, kSlideStraight},  {+1, +1, kSlideDiagonal},
};
