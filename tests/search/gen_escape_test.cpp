// The escape generators on small positions: each piece kind's destinations in
// order, first_safe, the excluded square, the cross-diagonal and counter moves,
// and the EVADE stage's threatened-square test after a tracked move.
#include "search/gen/gen_escape.h"

#include <gtest/gtest.h>

#include "engine/gen_all_te.h"
#include "tests/search/gen_escape_checks.h"

namespace {

using moves = std::vector<std::string>;

// One call of gen_escape_te for the piece standing on x, y. The expected moves are compared in
// order, which matters most with first_safe, where the order decides which destination is kept.
struct escape_case {
  const char* name;
  const char* sfen;
  // Squares count from 1 to 9, so an excluded square of 0, 0 excludes nothing. For the gold on 5e
  // the full list begins 5f, 4e; first_safe cuts it to 5f, and with 5, 6 excluded as well the
  // answer becomes 4e.
  int x, y, depth, first_safe, excl_x, excl_y;
  moves expected;
};

// Kings on 9i and 1a keep out of the way in every position.
const escape_case escape_cases[] = {
    {"pawn steps forward", "8k/9/9/9/4P4/9/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0, {"5e5d"}},
    {"pawn never into the zone", "8k/9/9/4P4/9/9/9/9/K8 b - 1", 5, 4, 5, 0, 0, 0, {}},
    {"pawn never captures", "8k/9/9/4p4/4P4/9/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0, {}},
    {"lance alone on its cells at depth 3", "8k/9/9/9/9/9/4L4/9/K8 b - 1", 5, 7, 3, 0, 0, 0, {}},
    {"lance at depth 4, two cells at most", "8k/9/9/9/9/9/4L4/9/K8 b - 1", 5, 7, 4, 0, 0, 0, {"5g5f", "5g5e"}},
    {"gold on rank 4 steps to file + 1 first", "8k/9/9/4G4/9/9/9/9/K8 b - 1", 5, 4, 5, 0, 0, 0,
     {"5d5e", "5d6d", "5d4d", "5d5c", "5d6c", "5d4c"}},
    {"gold on rank 5 steps to file - 1 first", "8k/9/9/9/4G4/9/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0,
     {"5e5f", "5e4e", "5e6e", "5e5d", "5e4d", "5e6d"}},
    {"gold with first_safe", "8k/9/9/9/4G4/9/9/9/K8 b - 1", 5, 5, 5, 1, 0, 0, {"5e5f"}},
    {"gold skips the excluded square", "8k/9/9/9/4G4/9/9/9/K8 b - 1", 5, 5, 5, 1, 5, 6, {"5e4e"}},
    {"knight ignores the excluded square", "8k/9/9/9/9/9/4N4/9/K8 b - 1", 5, 7, 5, 0, 4, 5, {"5g4e", "5g6e"}},
    {"rook slides never capture", "8k/9/9/3sP4/3GRg3/4S4/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0, {}},
    {"dragon steps diagonally and captures", "8k/9/9/3sP4/3G+Rg3/4S4/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0,
     {"5e6f", "5e6d"}},
    {"rook retreat passes over its own pawn's file", "8k/9/9/9/4R4/9/5P3/9/K8 b - 1", 5, 5, 5, 1, 0, 0, {"5e3e"}},
    {"dragon retreat does not", "8k/9/9/9/4+R4/9/5P3/9/K8 b - 1", 5, 5, 5, 1, 0, 0, {"5e4e"}},
    {"not the side's piece", "8k/9/9/9/4p4/9/9/9/K8 b - 1", 5, 5, 5, 0, 0, 0, {}},
    {"gote's gold mirrors the order", "8k/9/9/9/4g4/9/9/9/K8 w - 1", 5, 5, 5, 0, 0, 0,
     {"5e5d", "5e4e", "5e6e", "5e5f", "5e4f", "5e6f"}},
};

// The cases run for both sides. Gote's gold on 5e has sente's list with the ranks turned round and
// the files kept: 5f, 4e, 6e, 5d becomes 5d, 4e, 6e, 5f.
TEST(GenEscapeTe, DestinationsByKindInOrder) {
  for (const escape_case& c : escape_cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    moves got = run_all_capacities(k, [&](const kyokumen* p, te* out, int cap) {
      return gen_escape_te(p, c.x, c.y, c.depth, c.first_safe, c.excl_x, c.excl_y, out, cap);
    });
    EXPECT_EQ(got, c.expected);
  }
}

TEST(GenCrossDiagonalTe, BishopLeavesTheAttackedDiagonal) {
  // The gote bishop on 3c attacks 5e through 4d, two files and two ranks away, so that diagonal is
  // no escape.
  kyokumen k = sfen_position("8k/9/6b2/9/4B4/9/9/9/K8 b - 1");
  moves got = run_all_capacities(
      k, [](const kyokumen* p, te* out, int cap) { return gen_cross_diagonal_te(p, 5, 5, 3, 3, out, cap); });
  // Only the other diagonal is left, first the arm towards 9a and then the one towards 1i, each
  // from the near cell outwards. Cells on ranks a to c appear only as promotions, so there is a
  // 5e7c+ but no plain 5e7c.
  EXPECT_EQ(got, (moves{"5e6d", "5e7c+", "5e8b+", "5e9a+", "5e4f", "5e3g", "5e2h", "5e1i"}));
  // An attacker that is not on a diagonal of the bishop gives nothing (and no division by zero).
  EXPECT_EQ(run_guarded(k, [](const kyokumen* p, te* out, int cap) { return gen_cross_diagonal_te(p, 5, 5, 3, 5, out, cap); }),
            moves{});
}

TEST(GenCounterTe, MovesOfTheNeighboursInLineOrder) {
  // Gold on 5e; own pawn on 5d (its first cell) and own silver on 6d (its second).
  kyokumen k = sfen_position("8k/9/9/3SP4/4G4/9/9/9/K8 b - 1");
  moves got = run_all_capacities(k, [](const kyokumen* p, te* out, int cap) { return gen_counter_te(p, 5, 5, out, cap); });
  // Shared by both calls below: the second overwrites the first one's moves, so each result is
  // turned into strings before the next call.
  te piece[64];
  // The expected list comes from the engine's own piece generator. The test therefore fixes which
  // neighbours are asked and in what order, and does not repeat how a pawn or a silver moves.
  moves expected = usi_moves(piece, gen_piece_te(&k, 5, 4, piece, 64));
  moves silver = usi_moves(piece, gen_piece_te(&k, 6, 4, piece, 64));
  // The pawn's moves must stay in front, as 5d comes before 6d among the gold's cells.
  expected.insert(expected.end(), silver.begin(), silver.end());
  EXPECT_EQ(got, expected);
  // A lance has no neighbours that count.
  kyokumen lance = sfen_position("8k/9/9/3SP4/4L4/9/9/9/K8 b - 1");
  EXPECT_EQ(run_guarded(lance, [](const kyokumen* p, te* out, int cap) { return gen_counter_te(p, 5, 5, out, cap); }),
            moves{});
}

// The excluded square works as in escape_case, with 0, 0 for none. The side that did not play the
// last move is the one that escapes.
struct evade_case {
  const char* name;
  const char* sfen;  // gote to move: the move below is the last one
  const char* last;
  int excl_x, excl_y;
  moves expected;
};

// From 5a the rook attacks the silver on 5e down the file. One escape is listed for it, 6d, and
// with 6d excluded that becomes 6f. In the third case the rook stood on 5a already and only the
// king moved, so the silver is attacked but not newly threatened. In the last one the gold on 5f
// guards the silver.
const evade_case evade_cases[] = {
    {"silver attacked by the rook's move escapes once", "1r6k/9/9/9/4S4/9/9/9/K8 w - 1", "8a5a", 0, 0, {"5e6d"}},
    {"the excluded square is left out", "1r6k/9/9/9/4S4/9/9/9/K8 w - 1", "8a5a", 6, 4, {"5e6f"}},
    {"an attack the last move did not change", "4r3k/9/9/9/4S4/9/9/9/K8 w - 1", "1a1b", 0, 0, {}},
    {"a threatened pawn does not escape here", "1r6k/9/9/9/4P4/9/9/9/K8 w - 1", "8a5a", 0, 0, {}},
    {"a defended silver is not threatened", "1r6k/9/9/9/4S4/4G4/9/9/K8 w - 1", "8a5a", 0, 0, {}},
};

TEST(GenEvadeTe, EscapesOfPiecesTheLastMoveThreatened) {
  for (const evade_case& c : evade_cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    // Plays the move and keeps its record for the generator, so it has to come before the runs and
    // live as long as they do.
    tracked_move last(&k, c.last);
    te* head = nullptr;
    int count = -1;
    std::vector<te> out(256);
    moves got = run_all_capacities(k, [&](const kyokumen* p, te* array, int cap) {
      head = gen_evade_te(p, &count, 5, c.excl_x, c.excl_y, array, cap);
      return count;
    });
    EXPECT_EQ(got, c.expected);
    // After the runs above head points into a buffer that no longer exists. This call gives it,
    // and count, values that belong to out.
    head = gen_evade_te(&k, &count, 5, c.excl_x, c.excl_y, out.data(), 256);
    expect_linked(head, out.data(), count);
  }
}

TEST(GenEvadeTe, NothingIsThreatenedBeforeAnyTrackedMove) {
  // The rook attacks the silver here just as in the third evade case, so an empty answer can only
  // come from the lack of a last move.
  kyokumen k = sfen_position("4r3k/9/9/9/4S4/9/9/9/K8 b - 1");
  // The marks are shared by the whole process, and those of a move tracked earlier must not count
  // here.
  init_mark_pools();
  te out[16];
  int count = -1;
  // An empty list has a null head, so callers have to test for it before following the links.
  EXPECT_EQ(gen_evade_te(&k, &count, 5, 0, 0, out, 16), nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
