// The check, evasion and general generators, the check classifier, the
// existence tests and the incremental keys, compared on every position of
// seeded random play-outs and of small move trees against an oracle that makes
// each move and reads the result from the position.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/check_rules.h"
#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/gen_all_te.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/hash_key.h"
#include "engine/kyokumen_sfen.h"
#include "engine/legal_te.h"
#include "tests/support/engine_playout.h"

namespace {

// Adds the piece's id and both piece codes to the move's text, so two lists match only if they
// also agree on which piece moves and what it captures.
std::string move_key(const te& t) {
  return te_to_usi(t) + "/" + std::to_string(t.my_number) + "/" + std::to_string(t.his_Number) + "/" +
         std::to_string(t.my_koma) + "/" + std::to_string(t.his_koma);
}

// What making a move shows: whether and how it checks the enemy king.
struct move_facts {
  te move;
  int check_class;  // expected class without the twin bit, 0 for no check
};

// Reads the class of a check from the attackers recorded on the enemy king's square. The position
// must be the one after t was made; the side comes from the moved piece, since the turn has passed
// by then.
int expected_check_class(const kyokumen& after, const te& t) {
  int side = side_of(t.my_koma), enemy = side ^ 1;
  const koma_record& king = after.koma[enemy];
  const kiki_record& r = kiki_at(&after, king.x, king.y);
  int direct = 0, discovered = 0;
  for (int i = 0; i < r.direct_count[side]; ++i) {
    int id = r.attackers[side][i];
    if (id == t.my_number) {
      int d = cell_distance(king.x, king.y, t.to_x, t.to_y);
      // Distance matters for drops alone. A rook dropped 3 squares away gives OUTE_DROP_FAR with 2
      // in the low bits, while a rook moved to the same square from elsewhere on the board is
      // plain OUTE_DIRECT.
      bool ranging_drop = t.from_x == TE_DROP_X && d >= 3;
      direct = ranging_drop ? (OUTE_DROP_FAR | (d - 1)) : OUTE_DIRECT;
    } else {
      // An attacker other than the moved piece must have been uncovered by the move. A move
      // vacates one square, which lies on at most one line to the king, so there is at most one
      // such attacker and nothing is overwritten.
      discovered = OUTE_DISCOVERED | (cell_distance(king.x, king.y, after.koma[id].x, after.koma[id].y) - 1);
    }
  }
  // A double check keeps the low bits of the direct part; the distance of the uncovered piece is
  // dropped.
  if (direct && discovered) return OUTE_DOUBLE | direct;
  return direct ? direct : discovered;
}

// Every move that keeps the mover's king safe (pawn-drop mates included, as the
// generators include them), with what it does.
std::vector<move_facts> safe_moves(kyokumen& k) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(&k, candidates, PERFT_TE_CAPACITY);
  std::vector<move_facts> out;
  // Read before any move is made, because the test after do_te concerns the king of the side that
  // has just moved.
  int side = k.teban;
  for (int i = 0; i < n; ++i) {
    // Makes, tests and takes back each candidate, so k is unchanged when the function returns. The
    // class has to be computed between do_te and undo_te, while the move stands on the board.
    do_te(&k, &candidates[i], 0);
    if (!king_attacked(&k, side)) out.push_back({candidates[i], expected_check_class(k, candidates[i])});
    undo_te(&k, &candidates[i], 0);
  }
  return out;
}

// A multiset ignores the order of generation but still counts copies, so a move generated twice
// does not match one that is expected once.
std::multiset<std::string> keys_of(const te* list, int n) {
  std::multiset<std::string> keys;
  for (int i = 0; i < n; ++i) keys.insert(move_key(list[i]));
  return keys;
}

// An empty list must have a null head. Otherwise the chain has to start at the first array
// element, follow the array step by step and end in null after the n-th move.
bool linked_in_order(const te* head, const te* array, int n) {
  if (n == 0) return head == nullptr;
  if (head != array || head->prev != nullptr) return false;
  for (int i = 0; i < n; ++i)
    if (array[i].next != (i + 1 < n ? &array[i + 1] : nullptr)) return false;
  return true;
}

// te_index is a table shared between calls, and after gen_oute each entry has to be back at -1.
bool te_index_clear() {
  return std::all_of(&te_index[0][0], &te_index[0][0] + 81 * 81 * 2, [](std::int32_t v) { return v == -1; });
}

// Finds the other half of a promotion pair: same origin and destination, different naru. Drops are
// excluded because they have no promoting form.
bool has_twin(const te* list, int n, const te& t) {
  for (int i = 0; i < n; ++i)
    if (&list[i] != &t && list[i].from_x == t.from_x && list[i].from_y == t.from_y && list[i].to_x == t.to_x &&
        list[i].to_y == t.to_y && list[i].naru != t.naru && t.from_x != TE_DROP_X)
      return true;
  return false;
}

// Counts what the walks met. The tests compare these with minimum values at the end, so a run that
// hardly met a check cannot pass unnoticed.
struct traversal_stats {
  long positions = 0, in_check = 0, checks = 0, double_checks = 0, discovered = 0, far_drops = 0;
};

// Compares the generators with the results of making each move. check is the single entry: it
// builds the list of safe moves once and hands it to the helpers, which use it as the truth. Only
// stats persists from one position to the next.
class generator_oracle {
 public:
  traversal_stats stats;

  void check(kyokumen& k) {
    ++stats.positions;
    std::vector<move_facts> safe = safe_moves(k);
    std::string where = kyokumen_to_sfen(&k);
    // Puts the position's SFEN into each failure message raised below, so a failing position can
    // be set up on its own.
    SCOPED_TRACE(where);
    check_classifier(k, safe);
    check_keys(k, safe);
    check_piece_generator(k);
    // A side in check gets the evasion generators, otherwise the check generator runs. The latter
    // needs an enemy king on the board, which the x > 0 test ensures.
    if (king_attacked(&k, k.teban)) {
      ++stats.in_check;
      check_evasions(k, safe);
    } else if (k.koma[k.teban ^ 1].x > 0) {
      check_checks(k, safe);
    }
  }

 private:
  void check_classifier(const kyokumen& k, const std::vector<move_facts>& safe) {
    const koma_record& king = k.koma[k.teban ^ 1];
    for (const move_facts& f : safe) {
      // The twin bit tells that a partner stands in a generated list, not what the move does, so
      // it is masked out before the comparison with the class read from the board.
      int kind = oute_kind(&k, &f.move, king.x, king.y) & ~OUTE_TWIN;
      ASSERT_EQ(kind, f.check_class) << "oute_kind of " << te_to_usi(f.move);
      ASSERT_EQ(is_oute_te(&k, &f.move, king.x, king.y), f.check_class != 0) << te_to_usi(f.move);
    }
  }

  // Tests two ways of updating a key. One is computed while k is still the position before the
  // move, the other after do_te; both start from the old key and must equal the key computed
  // afresh from the new position.
  void check_keys(kyokumen& k, const std::vector<move_facts>& safe) {
    kyokumen_key_t key, before, after, fresh;
    kyokumen_key(&k, &key);
    for (const move_facts& f : safe) {
      update_key_before_te(&k, &key, &f.move, &before);
      do_te(&k, &f.move, 0);
      update_key_after_te(&k, &key, &f.move, &after);
      kyokumen_key(&k, &fresh);
      // The move is taken back before the assertion, because a failing ASSERT returns at once and
      // would leave k changed for the caller.
      undo_te(&k, &f.move, 0);
      ASSERT_TRUE(before == fresh && after == fresh) << "key update of " << te_to_usi(f.move);
    }
  }

  void check_piece_generator(const kyokumen& k) {
    te all[TE_LIST_CAPACITY];
    int n = 0;
    gen_all_te(&k, &n, all, TE_LIST_CAPACITY);
    for (int id = 0; id < KOMA_ID_PIECES; ++id) {
      const koma_record& p = k.koma[id];
      // Skips pieces that are not on the board and those of the other side.
      if (p.x < 1 || !owned_by(p.code, k.teban)) continue;
      te piece[TE_LIST_CAPACITY];
      int m = gen_piece_te(&k, p.x, p.y, piece, TE_LIST_CAPACITY);
      std::vector<te> expected;
      for (int i = 0; i < n; ++i)
        if (all[i].my_number == id && all[i].from_x != TE_DROP_X) expected.push_back(all[i]);
      std::vector<te> got;
      for (int i = 0; i < m; ++i) {
        // gen_piece_te lists king steps onto attacked squares and gen_all_te does not, so these
        // are removed before comparing. A king's id equals its side, which is why id is compared
        // with teban.
        bool attacked_king_step = id == k.teban && kiki_at(&k, piece[i].to_x, piece[i].to_y).direct_count[k.teban ^ 1] > 0;
        if (!attacked_king_step) got.push_back(piece[i]);
      }
      ASSERT_EQ(keys_of(got.data(), static_cast<int>(got.size())), keys_of(expected.data(), static_cast<int>(expected.size())))
          << "gen_piece_te of id " << id;
    }
  }

  void check_checks(const kyokumen& k, const std::vector<move_facts>& safe) {
    te list[TE_LIST_CAPACITY];
    int n = -1;
    te* head = gen_oute(&k, &n, list, TE_LIST_CAPACITY);
    ASSERT_TRUE(linked_in_order(head, list, n));
    // Checked after each gen_oute call, so an entry left behind is reported at the position that
    // caused it and not at a later one.
    ASSERT_TRUE(te_index_clear());
    std::vector<te> expected;
    std::map<std::string, int> expected_class;
    for (const move_facts& f : safe)
      if (f.check_class) {
        expected.push_back(f.move);
        expected_class[move_key(f.move)] = f.check_class;
      }
    // Comparing the sets first also protects the loop below: operator[] on a move that was not
    // expected would insert a class of 0 instead of failing.
    ASSERT_EQ(keys_of(list, n), keys_of(expected.data(), static_cast<int>(expected.size()))) << "gen_oute";
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(list[i].te_flags & ~OUTE_TWIN, expected_class[move_key(list[i])]) << "class of " << te_to_usi(list[i]);
      if (list[i].te_flags & OUTE_TWIN) {
        ASSERT_TRUE(has_twin(list, n, list[i])) << "twin of " << te_to_usi(list[i]);
      }
      int cls = list[i].te_flags & ~OUTE_TWIN;
      stats.checks++;
      // OUTE_DOUBLE includes the OUTE_DISCOVERED bit, so both counters mask with OUTE_DOUBLE and
      // compare for equality. A double check is thus not counted as a discovery as well.
      stats.double_checks += (cls & OUTE_DOUBLE) == OUTE_DOUBLE;
      stats.discovered += (cls & OUTE_DOUBLE) == OUTE_DISCOVERED;
      // The mask 0xc8 joins the two discovery bits to the far-drop bit: 0x0a counts as a far drop,
      // while a value with 0x40 or 0x80 set does not.
      stats.far_drops += (cls & 0xc8) == OUTE_DROP_FAR;
    }
    if (n > 0) {
      // Only one direction is required here: has_oute must see a check when gen_oute found one.
      // Nothing is asserted for an empty list.
      ASSERT_EQ(has_oute(&k), 1);
    }
  }

  // In check, the moves that leave the king safe are exactly the evasions, so the whole safe list
  // is expected, and its checking part is what gen_gyaku_oute must return.
  void check_evasions(const kyokumen& k, const std::vector<move_facts>& safe) {
    te list[TE_LIST_CAPACITY];
    int n = -1;
    te* head = gen_oute_nige(&k, &n, list, TE_LIST_CAPACITY);
    ASSERT_TRUE(linked_in_order(head, list, n));
    std::vector<te> expected, expected_checking;
    for (const move_facts& f : safe) {
      expected.push_back(f.move);
      if (f.check_class) expected_checking.push_back(f.move);
    }
    ASSERT_EQ(keys_of(list, n), keys_of(expected.data(), static_cast<int>(expected.size()))) << "gen_oute_nige";
    // Has to run before the next generator is called, since it reads the evasion counters that
    // gen_oute_nige left in global variables.
    check_evasion_categories(k, list, n);
    ASSERT_EQ(has_oute_nige(&k), n > 0);
    if (n > 0) {
      // The quick test may answer 1 where no evasion exists, so it is held to an answer only when
      // there is one.
      ASSERT_EQ(has_oute_nige_quick(&k), 1);
    }

    te search[TE_LIST_CAPACITY];
    int m = -1;
    gen_oute_nige_search(&k, &m, search, TE_LIST_CAPACITY);
    std::multiset<std::string> all = keys_of(list, n);
    // The search generator prunes, so it is tested as a subset: whatever it returns must occur
    // exactly once in the full list.
    for (int i = 0; i < m; ++i) ASSERT_EQ(all.count(move_key(search[i])), 1u) << "search evasion " << te_to_usi(search[i]);

    te checking[TE_LIST_CAPACITY];
    int c = -1;
    gen_gyaku_oute(&k, &c, checking, TE_LIST_CAPACITY);
    ASSERT_EQ(keys_of(checking, c), keys_of(expected_checking.data(), static_cast<int>(expected_checking.size())))
        << "gen_gyaku_oute";
    // In check, has_oute has to be exact both ways, unlike in check_checks: it answers 1 if and
    // only if some evasion also gives check.
    ASSERT_EQ(has_oute(&k), c > 0);
  }

  // Works out the category of each evasion from its squares and recounts the global counters. The
  // first attacker serves as the checker; in a double check only king moves are legal, so the
  // branches that use it are not reached.
  void check_evasion_categories(const kyokumen& k, const te* list, int n) {
    const koma_record& king = k.koma[k.teban];
    const kiki_record& r = kiki_at(&k, king.x, king.y);
    const koma_record& checker = k.koma[r.attackers[k.teban ^ 1][0]];
    int kings = 0, captures = 0, drops[8] = {}, moves[8] = {};
    for (int i = 0; i < n; ++i) {
      const te& t = list[i];
      int dist = cell_distance(king.x, king.y, t.to_x, t.to_y);
      int expected;
      // Tested first, so a king that captures the checker counts as a king move and not as a
      // capture.
      if (t.my_number == k.teban) {
        expected = NIGE_KING, ++kings;
      } else if (t.to_x == checker.x && t.to_y == checker.y) {
        expected = NIGE_CAPTURE, ++captures;
      } else if (t.from_x == TE_DROP_X) {
        // The flag holds the distance minus one while the counter is indexed by the distance
        // itself, with the total at 0. On a 9 by 9 board a blocking square is at most 7 from the
        // king, so 8 entries are enough.
        expected = NIGE_DROP | (dist - 1), ++drops[0], ++drops[dist];
      } else {
        expected = NIGE_MOVE | (dist - 1), ++moves[0], ++moves[dist];
      }
      ASSERT_EQ(t.te_flags & ~NIGE_TWIN, expected) << "category of " << te_to_usi(t);
      bool twin = t.from_x != TE_DROP_X && t.my_number != k.teban && has_twin(list, n, t);
      // The bit must agree in both directions: a pair has to carry it, and a move without a
      // partner must not. King steps and drops are never expected to have it.
      ASSERT_EQ((t.te_flags & NIGE_TWIN) != 0, twin) << "twin bit of " << te_to_usi(t);
    }
    ASSERT_EQ(evasion_king_count, kings);
    ASSERT_EQ(evasion_capture_count, captures);
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(evasion_drop_count[i], drops[i]) << "drop count " << i;
      ASSERT_EQ(evasion_move_count[i], moves[i]) << "move count " << i;
    }
  }
};

// Checks the position, then each legal move down to the given depth. A failed ASSERT leaves only
// the helper it stands in, so HasFatalFailure is asked here to end the walk; undo_te still runs on
// the way out, and k unwinds properly.
void walk_tree(kyokumen& k, int depth, generator_oracle& oracle) {
  oracle.check(k);
  if (depth == 0 || ::testing::Test::HasFatalFailure()) return;
  te moves[PERFT_TE_CAPACITY];
  int n = legal_te(&k, moves, PERFT_TE_CAPACITY);
  for (int i = 0; i < n && !::testing::Test::HasFatalFailure(); ++i) {
    do_te(&k, &moves[i], 0);
    walk_tree(k, depth - 1, oracle);
    undo_te(&k, &moves[i], 0);
  }
}

class GeneratorTraversal : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeding comes before init_hash_keys, which draws from the generator, so the key table is the
    // same in each run.
    seed_random(12345);
    init_hash_keys();
  }
  generator_oracle oracle;
};

TEST_F(GeneratorTraversal, RandomPlayouts) {
  playout_hooks hooks;
  hooks.position = [&](kyokumen& k) {
    // The play-out goes on after a fatal failure, but the oracle is skipped, so the first failing
    // position is the one reported.
    if (!HasFatalFailure()) oracle.check(k);
  };
  random_playouts(99u, 6000,
                  {SFEN_HIRATE, "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
                   "ln1g3nl/1r1sg1k2/p1ppppsp1/1p4p1p/9/2P1P1PP1/PPSP1P2P/2G1KS1R1/LN3G1NL b Bb 1"},
                  300, hooks);
  // Without these minimums the test could pass on play-outs in which the evasion and check
  // branches had hardly run.
  EXPECT_GT(oracle.stats.in_check, 100);
  EXPECT_GT(oracle.stats.checks, 1000);
}

// Small trees rich in checks, discoveries and distant drops.
TEST_F(GeneratorTraversal, CheckRichTrees) {
  // The number beside each position is the depth of its tree. Those with large hands go one move
  // deep, since drops multiply the moves at each level.
  const std::pair<const char*, int> trees[] = {
      {"4k4/9/4r4/9/9/1b7/9/4S4/4K4 b G 1", 3},
      {"kn7/9/1G7/9/9/9/9/9/8K b P 1", 3},
      {"3gkg3/9/4P4/9/4L4/9/4R4/9/B3K4 b RBGSNLP 1", 1},
      {"4k4/9/4G4/9/9/9/4R4/9/4K4 b - 1", 2},
      {"4k4/9/4N4/9/4L4/9/2B6/9/K8 b GS 1", 2},
      {"8k/9/6S2/9/4+B4/9/2+R2P3/9/K8 b - 1", 2},
      {"R8/2K1S1SSk/4B4/9/9/9/9/9/1L1L1L3 b RBGSNLP3g3n17p 1", 1},
      {"8k/6G2/7B1/9/9/9/9/9/K8 b R 1", 2},
  };
  for (auto [sfen, depth] : trees) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(sfen, &k));
    walk_tree(k, depth, oracle);
  }
  // Confirms that the trees really reached the rarer classes, for which the play-outs set no
  // minimum.
  EXPECT_GT(oracle.stats.discovered, 10);
  EXPECT_GT(oracle.stats.double_checks, 0);
  EXPECT_GT(oracle.stats.far_drops, 10);
}

}  // namespace
