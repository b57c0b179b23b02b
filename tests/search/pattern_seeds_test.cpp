// Tactical pattern seeds: the hands-only moves, the stored end positions
// (checked against the key of the line really played), the recognisers'
// variants and their ply limits, for both sides.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/do_te.h"
#include "engine/hash_key.h"
#include "search/tactics/pattern_seeds.h"
#include "search/search_tt.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

namespace {

// A recogniser gets a position, its key and a ply, and stores table entries for the ends of short
// tactical lines without disturbing the position. The tests play the same line with do_te, compute
// the resulting key independently and look the entry up. A hit therefore shows that the key, ply
// and origin file used for storing agree with those of real play. Hash keys are set up once for
// the suite, and the table is emptied before each test so that tt_used counts only that test's
// entries.
class PatternSeeds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  void SetUp() override { tt_clear(); }

  static kyokumen_key_t key_of(const kyokumen& k) {
    kyokumen_key_t key;
    kyokumen_key(&k, &key);
    return key;
  }
  // The entry stored for the position after really playing the line from k.
  static const tt_entry* entry_after(kyokumen k, const std::vector<const char*>& line, int ply) {
    // Remembers the origin file of the line's last move, because the lookup takes it along with
    // key and ply. For a line ending in 2h2d it is 2.
    int from_x = 0;
    for (const char* usi : line) {
      // Each USI move is read against the position reached so far, so it has to be parsed after
      // the previous move was made.
      const te t = usi_te(k, usi);
      from_x = t.from_x;
      do_te(&k, &t, 0);
    }
    const kyokumen_key_t key = key_of(k);
    // The entry belongs to the ply after the line: a three-move line from ply 0 is looked up at
    // ply 3.
    return tt_find(&key, ply + static_cast<int>(line.size()), from_x);
  }
};

// Both sides start with one pawn in hand. Sente's capture brings its count to 2, gote's drop
// brings its own to 0, and two moves return the turn to sente.
TEST_F(PatternSeeds, LightMovesChangeOnlyHandsAndTurn) {
  // Sente's pawn takes on 2d, then gote drops a pawn: the board itself never changes.
  kyokumen k = sfen_position("4k4/9/9/7p1/7P1/9/9/7R1/4K4 b Pp 1");
  const kyokumen start = k;
  const te moves[2] = {make_te(2, 5, 2, 4, FU | SENTE_MASK, FU | GOTE_MASK), make_te(0, 0, 3, 3, FU | GOTE_MASK)};
  light_do_te(&k, &moves[0]);
  light_do_te(&k, &moves[1]);
  EXPECT_EQ(k.teban, SENTE);
  EXPECT_EQ(k.mochigoma[SENTE][FU], 2);
  EXPECT_EQ(k.mochigoma[GOTE][FU], 0);
  // Compared while both moves are still in force, since after the undo it could not tell an
  // untouched board from a restored one.
  EXPECT_EQ(std::memcmp(k.ban, start.ban, sizeof k.ban), 0);
  // Undone in reverse order, last move first, so that each undo meets the turn and hands its move
  // left behind.
  light_undo_te(&k, &moves[1]);
  light_undo_te(&k, &moves[0]);
  // Compares the whole structure byte for byte, so any field left changed by the undo shows up,
  // not just hands and turn.
  EXPECT_EQ(std::memcmp(&k, &start, sizeof k), 0);
}

TEST_F(PatternSeeds, RookPushSeedsEveryRecapture) {
  // Two bishops and a silver bear on 2d; gote's pawn is its only defender.
  kyokumen k = sfen_position("4k4/9/6Bp1/9/7PS/5B3/9/7R1/4K4 b - 1");
  const kyokumen before = k;
  const kyokumen_key_t key = key_of(k);
  EXPECT_EQ(tactic_pattern1(&k, &key, 0), 4);
  EXPECT_EQ(std::memcmp(&k, &before, sizeof k), 0);
  // Equals the returned count, so the four seeds went into four separate entries.
  EXPECT_EQ(tt_used, 4);
  // The four pieces that can take back on 2d. The rook on 2h reaches it only after the pawn has
  // left 2e, so the recapturers have to be judged with the push already made.
  for (const char* recapture : {"3c2d", "4f2d", "1e2d", "2h2d"}) {
    const tt_entry* e = entry_after(k, {"2e2d", "2c2d", recapture}, 0);
    ASSERT_NE(e, nullptr) << recapture;
    // A fresh seed carries an extension of 2 and the seed category but no best move and no score,
    // so it directs the search without supplying a result.
    EXPECT_EQ(e->ext, 2);
    EXPECT_EQ(e->category, SEEDED_CATEGORY);
    EXPECT_EQ(e->best, 0);
    EXPECT_EQ(e->value, 0);
  }
}

// Seeding over an entry that already exists replaces its extension, best move and category but
// leaves its value, here a mate score, as it was.
TEST_F(PatternSeeds, SeedingResetsAnExistingEntry) {
  kyokumen k = sfen_position("4k4/9/6Bp1/9/7PS/5B3/9/7R1/4K4 b - 1");
  // A separate copy is played forward; k has to stay at the start of the line for the recogniser
  // below.
  kyokumen played = k;
  for (const char* usi : {"2e2d", "2c2d", "2h2d"}) {
    const te t = usi_te(played, usi);
    do_te(&played, &t, 0);
  }
  const kyokumen_key_t end_key = key_of(played);
  // Ply 3 and file 2 match what the seed for 2h2d uses after three moves from ply 0. With other
  // values the seed would not meet this entry.
  tt_store(&end_key, 3, 2, TT_MATE, 0, 1234, KILLER);
  const kyokumen_key_t key = key_of(k);
  tactic_pattern1(&k, &key, 0);
  const tt_entry* e = tt_find(&end_key, 3, 2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->value, TT_MATE);
  EXPECT_EQ(e->ext, 2);
  EXPECT_EQ(e->best, 0);
  EXPECT_EQ(e->category, SEEDED_CATEGORY);
}

// The recognisers share one signature, so a row can name its own by pointer. seeded is the
// expected return value; the line may be one of several that were seeded, and an empty line leaves
// only the count to check.
struct pattern_case {
  const char* name;
  const char* sfen;
  int (*recogniser)(kyokumen*, const kyokumen_key_t*, int);
  int seeded;
  std::vector<const char*> line;  // one seeded line, really played (empty: none checked)
};

TEST_F(PatternSeeds, Recognisers) {
  const pattern_case cases[] = {
      {"bishop exchange on 33, then the push", "4k2n1/9/6bp1/9/7P1/9/9/1B5R1/4K4 b - 1", tactic_pattern2, 1,
       {"8h3c", "2a3c", "2e2d"}},
      {"silver takes the pawn before the bishop", "4k4/9/6b2/7p1/6S2/9/9/9/4K4 b - 1", tactic_pattern3, 4,
       {"3e2d", "3c4d", "2d2c+"}},
      {"second player: bishop on 77, pawn on 86", "4k4/9/9/9/s8/1P7/2B6/9/4K4 w - 1", tactic_pattern3, 4,
       {"9e8f", "7g6f", "8f8g+"}},
      {"second player: a piece on 68 also drops the retreat to 56", "4k4/9/9/9/s8/1P7/2B6/3G5/4K4 w - 1",
       tactic_pattern3, 2, {}},
      {"pawn break against the silver beside the rook's file", "4k4/9/7p1/6p2/6SP1/9/9/7R1/4K4 b - 1",
       tactic_pattern4, 1, {"2e2d", "3d3e", "2d2c+"}},
      {"the break by a pawn drop", "4k4/9/7p1/6p2/6S2/9/9/7R1/4K4 b P 1", tactic_pattern4, 1,
       {"P*2d", "3d3e", "2d2c+"}},
      {"the defender's break", "4k4/7r1/9/9/6s2/7p1/6PP1/9/4K4 b - 1", tactic_pattern5, 1,
       {"3g3f", "2f2g+", "3f3e"}},
      {"bishop takes the rook-file pawn, the rook comes to guard", "4k4/1r7/6b2/7p1/9/5B3/9/7R1/4K4 b - 1",
       tactic_pattern6, 1, {"4f2d", "8b2b", "P*2e"}},
      {"no rook to guard", "4k4/9/6b2/7p1/9/5B3/9/7R1/4K4 b - 1", tactic_pattern6, 0, {}},
      {"no pawn on 23", "4k2n1/9/6b2/9/7P1/9/9/1B5R1/4K4 b - 1", tactic_pattern2, 0, {}},
  };
  for (const pattern_case& c : cases) {
    // Entries left by the previous row could otherwise satisfy this row's lookup.
    tt_clear();
    kyokumen k = sfen_position(c.sfen);
    const kyokumen_key_t key = key_of(k);
    EXPECT_EQ(c.recogniser(&k, &key, 1), c.seeded) << c.name;
    if (c.line.empty()) continue;
    // Uses the same ply 1 as the recogniser call, so a three-move line is looked up at ply 4.
    const tt_entry* e = entry_after(k, c.line, 1);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->ext, 2) << c.name;
  }
}

// Each pattern is tried at the last ply where it is seeded and at the next one: pattern 2 stops
// after ply 2, pattern 6 after ply 4.
TEST_F(PatternSeeds, PlyLimits) {
  struct limit_case {
    const char* sfen;
    int ply;
    int stored;
  };
  const char* pattern2 = "4k2n1/9/6bp1/9/7P1/9/9/1B5R1/4K4 b - 1";
  const char* pattern6 = "4k4/1r7/6b2/7p1/9/5B3/9/7R1/4K4 b - 1";
  const limit_case cases[] = {{pattern2, 2, 1}, {pattern2, 3, 0}, {pattern6, 4, 1}, {pattern6, 5, 0}};
  for (const limit_case& c : cases) {
    tt_clear();
    kyokumen k = sfen_position(c.sfen);
    const kyokumen_key_t key = key_of(k);
    // The combined call returns 0 in these rows whether or not it stored something, so the number
    // of seeds is read from tt_used.
    EXPECT_EQ(seed_tactic_patterns(&k, &key, c.ply), 0);
    EXPECT_EQ(tt_used, c.stored) << c.sfen << " at ply " << c.ply;
  }
}

}  // namespace
