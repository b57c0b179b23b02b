// The defence generators on small positions: stepping defenders, rooks,
// bishops and horses, the king, every kind of drop with its exceptions,
// first_safe, the line backers, and the SDEFENSE stage with its blocks and
// duplicate removal.
#include "search/gen/gen_defence.h"

#include <gtest/gtest.h>

#include "engine/eval/eval_progress.h"
#include "tests/search/gen_escape_checks.h"

namespace {

using moves = std::vector<std::string>;

// One call of gen_defend_te and its full answer. The lists are compared as vectors, so the order
// of the expected moves counts as much as the moves themselves.
struct defend_case {
  const char* name;
  const char* sfen;
  // x and y are the file and rank of T, the square to defend: 5, 5 is 5e and 8, 7 is 8g.
  int x, y, depth, first_safe;
  moves expected;
};

// A bishop can reach T's diagonals only if file + rank is even or odd for both: 7i (16) matches 5e
// (10) and crosses at 8h and 4f, while 7h (15) does not. The three pawn rows share T and the hand;
// P*8h is missing at depth 2 with the king on 1i, and returns at depth 3 or with the king on 6i.
// In the last row the pawn takes 5f, and of 5g, 5h and 5i the lance keeps only 5i.
const defend_case defend_cases[] = {
    {"a gold in front of or beside T gives nothing", "8k/9/9/4G4/3G5/9/9/9/K8 b - 1", 5, 5, 5, 0, {}},
    {"a silver beside T gives two moves", "8k/9/9/9/3S5/9/9/9/K8 b - 1", 5, 5, 5, 0, {"6e6d", "6e5f"}},
    {"in the zone its promoting moves come first", "8k/9/3S5/9/9/9/9/9/K8 b - 1", 5, 3, 5, 0,
     {"6c5b+", "6c5d+", "6c6b", "6c5d"}},
    {"a rook moves along its rank, then its file", "8k/9/9/9/9/9/9/1R7/K8 b - 1", 5, 5, 5, 0, {"8h5h", "8h8e"}},
    {"a bishop already on T's diagonal gives nothing", "8k/9/9/9/9/9/9/1B7/K8 b - 1", 5, 5, 5, 0, {}},
    {"a bishop of T's colour goes to both crossings", "8k/9/9/9/9/9/9/9/K1B6 b - 1", 5, 5, 5, 0, {"7i8h", "7i4f"}},
    {"a bishop off T's colour gives nothing", "8k/9/9/9/9/9/9/2B6/K8 b - 1", 5, 5, 5, 0, {}},
    {"a horse off T's colour gives four", "8k/9/9/9/9/9/9/2+B6/K8 b - 1", 5, 5, 5, 0,
     {"7h4e", "7h5f", "7h8h", "7h7g"}},
    {"the king steps next to T only where the opponent never attacks", "8k/2n6/9/9/2K6/9/9/9/9 b - 1", 5, 5, 5, 0,
     {"7e6e", "7e6f"}},
    {"the bishop-square pawn is refused at depth 2", "8k/9/9/9/9/9/9/3R5/8K b Pb 1", 8, 7, 2, 0,
     {"6h8h", "6h6g"}},
    {"and allowed at depth 3", "8k/9/9/9/9/9/9/3R5/8K b Pb 1", 8, 7, 3, 0, {"6h8h", "6h6g", "P*8h"}},
    {"and when the guard cell is covered", "8k/9/9/9/9/9/9/3R5/3K5 b Pb 1", 8, 7, 2, 0,
     {"6h8h", "6h6g", "6i7h", "P*8h"}},
    {"gold, silver and bishop drops in table order", "8k/9/9/9/9/9/9/9/K8 b GSB 1", 5, 5, 5, 0,
     {"G*5f", "G*4f", "G*4e", "G*5d", "G*6f", "G*6e", "S*5f", "S*4f", "S*4d", "S*6f", "S*6d", "B*1i", "B*8h",
      "B*9a", "B*3c"}},
    {"first_safe ends at the first small drop", "8k/9/9/9/9/9/9/9/K8 b GSB 1", 5, 5, 5, 1, {"G*5f"}},
    {"but not at bishop drops", "8k/9/9/9/9/9/9/9/K8 b B 1", 5, 5, 5, 1, {"B*1i", "B*8h", "B*9a", "B*3c"}},
    {"one rook drop without gold or silver in hand", "8k/9/9/9/9/9/9/9/K8 b R 1", 5, 5, 5, 0, {"R*1e"}},
    {"a lance stays off the pawn's cell and cells a lance further back covers", "8k/9/9/9/9/9/9/9/K8 b LP 1", 5, 5,
     5, 0, {"P*5f", "L*5i"}},
};

TEST(GenDefendTe, DefencesOfOneSquareInOrder) {
  // The stage is a global, so it is set here and not taken as an earlier test left it. A new test
  // whose result depends on the stage must set it too.
  eval_stage = 1;
  for (const defend_case& c : defend_cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    // Returns the moves of the run with room for 256, after repeating it with every smaller
    // capacity. A case of four moves runs again with room for 3, 2, 1 and 0, where only the bounds
    // and the validity of the moves are checked.
    moves got = run_all_capacities(k, [&](const kyokumen* p, te* out, int cap) {
      return gen_defend_te(p, c.x, c.y, c.depth, c.first_safe, out, cap);
    });
    EXPECT_EQ(got, c.expected);
  }
}

TEST(GenLineSupportTe, RangersBackADefenderFromOffItsLine) {
  struct line_case {
    const char* sfen;
    moves expected;
  };
  // The defended square is 5e in all three. The gold on 5f guards it, and a rook on 5h would stand
  // behind that gold on the same file. The knight on 6g guards 5e as well, but by a jump.
  const line_case cases[] = {
      {"8k/9/9/9/9/4G4/9/6R2/K8 b - 1", {"3h5h"}},  // the rook crosses onto the gold's file
      {"8k/9/9/9/9/4G4/9/9/K3R4 b - 1", {}},        // a rook already on that line gives nothing
      {"8k/9/9/9/9/9/3N5/6R2/K8 b - 1", {}},        // a knight is not backed
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.sfen);
    kyokumen k = sfen_position(c.sfen);
    EXPECT_EQ(run_all_capacities(k, [](const kyokumen* p, te* out, int cap) { return gen_line_support_te(p, 5, 5, out, cap); }),
              c.expected);
  }
}

// The last move is played on the position first, so the expected moves belong to the side that
// answers it.
struct sdefense_case {
  const char* name;
  const char* sfen;  // gote to move: the move below is the last one
  const char* last;
  moves expected;
};

// In the first case the rook on 5a looks down the file at the gold on 5g: P*5h guards the gold and
// P*5f shuts the line. In the second the pawn on 5i rules out another pawn on that file, so the
// gold is dropped. In the third the knight on 5e hits both 6g and 4g, and a gold on 5h guards the
// two at once.
const sdefense_case sdefense_cases[] = {
    {"defence of the square, then a block on the rook's line", "1r6k/9/9/9/9/9/4G4/9/K8 w P 1", "8a5a", {"P*5h", "P*5f"}},
    {"a file with the side's pawn gets the best other piece", "1r6k/9/9/9/9/9/4G4/9/K3P4 w GP 1", "8a5a",
     {"5i5h", "G*5h", "G*5f"}},
    {"a defence of two threatened squares is listed once", "8k/9/9/9/9/9/3L1L3/9/K3G4 w n 1", "N*5e", {"5i5h"}},
    {"nothing threatened", "8k/9/9/9/9/9/3S1S3/9/K3G4 w n 1", "1a1b", {}},
};

TEST(GenSdefenseTe, ThreatenedSquaresDefendedAndBlocked) {
  eval_stage = 1;
  for (const sdefense_case& c : sdefense_cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    // Must stay alive until the end of the loop body, because both runs of the generator below
    // answer this move.
    tracked_move last(&k, c.last);
    int count = -1;
    moves got = run_all_capacities(k, [&](const kyokumen* p, te* out, int cap) {
      gen_sdefense_te(p, &count, 3, out, cap);
      // The generator returns the head of its list and gives the count through the pointer, while
      // run_all_capacities wants the count as the result.
      return count;
    });
    EXPECT_EQ(got, c.expected);
    // The buffers of the runs above are gone by now and their links with them, so the list is
    // generated once more into an array that outlives the check. This also sets count again, which
    // the run with the smallest capacity wrote last.
    std::vector<te> out(256);
    te* head = gen_sdefense_te(&k, &count, 3, out.data(), 256);
    expect_linked(head, out.data(), count);
  }
}

}  // namespace
