// The mate solvers' key and move code: incremental keys equal keys computed
// from scratch along random play-outs (for either attacking side), every move
// round-trips through its 14-bit code, and the hand fields follow drops and
// captures by the attacker only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gen_all_te.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/engine_playout.h"
#include "tsume/ntsume/ntsume_te_code.h"
#include "tsume/common/tsume_key.h"
#include "tsume/tsume_run.h"

namespace {

// Checks the key and move-code functions against the engine's own generators and position parser.
// Two tests hang hooks on random_playouts, which walks games from these positions: one predicts
// the keys before a move and compares them after it, the other encodes and decodes the generated
// lists at each position. The remaining tests use small fixed positions with known answers. Keys
// depend on the global tsume_attacker, so key_of sets it before computing, and each test sets up
// the engine first.
const std::vector<std::string> starts = {
    SFEN_HIRATE,
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "ln1g3nl/1r1sg1k2/p1ppppsp1/1p4p1p/9/2P1P1PP1/PPSP1P2P/2G1KS1R1/LN3G1NL b Bb 1",
};

// Leaves tsume_attacker set on return. Callers rely on this when they pass the result straight to
// ntsume_key_after, which has to run for the same attacker.
tsume_key key_of(const kyokumen& k, int attacker) {
  tsume_attacker = attacker;
  tsume_key key;
  ntsume_key(&k, &key);
  return key;
}

// Returns an empty string for equal moves, otherwise the name and both values of each field that
// differs, so a failed comparison explains itself.
std::string te_difference(const te& a, const te& b) {
  std::string out;
  auto field = [&](const char* name, int x, int y) {
    if (x != y) out += std::string(name) + " " + std::to_string(x) + " != " + std::to_string(y) + "; ";
  };
  field("from_x", a.from_x, b.from_x);
  // A drop has no square of origin, so from_y carries nothing worth comparing; from_x is still
  // compared.
  if (!is_drop(a)) field("from_y", a.from_y, b.from_y);
  field("to_x", a.to_x, b.to_x);
  field("to_y", a.to_y, b.to_y);
  field("my_number", a.my_number, b.my_number);
  field("his_Number", a.his_Number, b.his_Number);
  field("my_koma", a.my_koma, b.my_koma);
  field("his_koma", a.his_koma, b.his_koma);
  field("naru", a.naru, b.naru);
  // Only this flag has to survive the code; the other bits of te_flags may differ after decoding.
  field("discovered", a.te_flags & 0x40, b.te_flags & 0x40);
  return out;
}

// Every move of the list round-trips through its code on the position.
void expect_codes_round_trip(const kyokumen& k, const te* list, long* checked) {
  for (const te* t = list; t; t = t->next) {
    int code = ntsume_encode_te(t);
    // A failed ASSERT leaves this helper only, and the play-out that called it goes on.
    ASSERT_GT(code, 0);
    ASSERT_LT(code, 1 << 14);
    // Codes lie between 1 and 16383, with the drops at TE_CODE_DROP_BASE and above.
    ASSERT_EQ(is_drop(*t), code >= TE_CODE_DROP_BASE);
    te back;
    // Piece numbers and the captured piece are compared too, so k must be the position on which
    // the list was generated.
    ntsume_decode_te(&k, &back, code);
    ASSERT_EQ(te_difference(*t, back), "") << te_to_usi(*t) << " in " << kyokumen_to_sfen(&k);
    ++*checked;
  }
}

}  // namespace

TEST(TsumeKey, IncrementalKeysMatchScratchAlongPlayouts) {
  ntsume_setup_engine(7);
  long moves = 0;
  tsume_key expected[2];
  playout_hooks hooks;
  hooks.before_move = [&](kyokumen& k, const te& t) {
    // Both attackers are predicted for each move, so it is tested once as the attacker's and once
    // as the defender's.
    for (int attacker = 0; attacker < 2; ++attacker) {
      tsume_attacker = attacker;
      expected[attacker] = ntsume_key_after(key_of(k, attacker), &t);
    }
  };
  hooks.after_move = [&](kyokumen& k, const te& t) {
    for (int attacker = 0; attacker < 2; ++attacker)
      ASSERT_EQ(key_of(k, attacker), expected[attacker]) << te_to_usi(t) << " attacker " << attacker;
    // After the move the key must name the side now to move. A failure here leaves the hook before
    // the count is raised, so the total below would fall short as well.
    ASSERT_EQ(ntsume_key_teban(expected[0]), k.teban);
    ++moves;
  };
  random_playouts(11, 10000, starts, 160, hooks);
  EXPECT_EQ(moves, 10000);
}

TEST(TsumeKey, EveryGeneratedMoveRoundTripsThroughItsCode) {
  ntsume_setup_engine(7);
  // Both generator calls fill this one array, so a list has to be checked before the next call
  // overwrites it.
  static te moves[1024];
  long checked = 0;
  playout_hooks hooks;
  hooks.position = [&](kyokumen& k) {
    int count = 0;
    expect_codes_round_trip(k, gen_all_te(&k, &count, moves, 1024), &checked);
    const koma_record& own = k.koma[k.teban];
    // The king's record is tested for being on the board before its square is used to look up the
    // opponent's attacks; a side without a king there counts as not in check.
    bool in_check = on_board(own.x, own.y) && kiki_at(&k, own.x, own.y).direct_count[k.teban ^ 1] > 0;
    // Checks carry the discovered-check bit that the code keeps.
    if (in_check) expect_codes_round_trip(k, gen_oute_nige(&k, &count, moves, 1024), &checked);
    else expect_codes_round_trip(k, gen_oute(&k, &count, moves, 1024), &checked);
  };
  random_playouts(12, 3000, starts, 160, hooks);
  // Guards against a run that passes because hardly any moves were generated.
  EXPECT_GT(checked, 100000);
}

TEST(TsumeKey, HandFieldsFollowTheAttackersDropsAndCaptures) {
  ntsume_setup_engine(7);
  struct row {
    const char* sfen;
    const char* move;
    int attacker;
    int kind;
    int delta;  // change of the attacker's count of kind
  } rows[] = {
      // The attacker takes a dragon: a rook in hand.
      {"4k4/9/4+r4/9/4R4/9/9/9/4K4 b - 1", "5e5c", SENTE, HI, +1},
      // The defender takes: the attacker's hand is not keyed otherwise.
      {"4k4/9/4r4/9/4R4/9/9/9/4K4 w - 1", "5c5e", SENTE, HI, 0},
      // The attacker drops a gold; a promoted pawn taken is a pawn.
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1", "G*5b", SENTE, KI, -1},
      {"4k4/4+P4/9/9/9/9/9/9/4K4 w - 1", "5a5b", GOTE, FU, +1},
  };
  for (const row& r : rows) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(r.sfen, &k)) << r.sfen;
    te t;
    ASSERT_TRUE(usi_to_te(&k, r.move, &t)) << r.move;
    tsume_key before = key_of(k, r.attacker);
    // The move isn't played on k: the new key comes from the old key and the move record alone.
    tsume_key after = ntsume_key_after(before, &t);
    EXPECT_EQ(tsume_hand_count(after, r.kind) - tsume_hand_count(before, r.kind), r.delta) << r.sfen << " " << r.move;
    // The other kinds must stay put, which would reveal a carry or borrow between hand fields.
    for (int kind = HI; kind <= FU; ++kind) {
      if (kind == r.kind) continue;
      EXPECT_EQ(tsume_hand_count(after, kind), tsume_hand_count(before, kind)) << r.move;
    }
  }
}

TEST(TsumeKey, APassChangesOnlyTheSideToMove) {
  ntsume_setup_engine(7);
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen(starts[1], &k));
  tsume_key before = key_of(k, k.teban);
  te pass{};
  pass.from_x = TE_PASS_X;
  // The record is otherwise zero, so the mover's side has to be supplied here.
  pass.my_koma = side_mask(k.teban);
  tsume_key after = ntsume_key_after(before, &pass);
  EXPECT_EQ(after.key0, before.key0);
  EXPECT_EQ(after.key1, before.key1);
  // The XOR equals that single bit, so the hand fields and the rest of key2 are untouched.
  EXPECT_EQ(after.key2 ^ before.key2, TSUME_KEY_TEBAN_BIT);
}

TEST(TsumeKey, HandComparisonOfOneBoard) {
  ntsume_setup_engine(7);
  const char* board = "4k4/9/9/9/9/9/9/9/4K4 b ";
  auto key = [&](const char* hand) {
    kyokumen k;
    EXPECT_TRUE(sfen_to_kyokumen(std::string(board) + hand + " 1", &k));
    return key_of(k, SENTE);
  };
  // The two functions differ when a holds less: G against 2G compares as fewer, but for dominance
  // that is merely other. The last row sets a nearly complete hand against an empty one, to test
  // the fields at large counts.
  struct row {
    const char* a;
    const char* b;
    int compare;
    int dominates;
  } rows[] = {
      {"G", "G", HAND_EQUAL, HAND_EQUAL},
      {"GP", "G", HAND_MORE, HAND_MORE},
      {"G", "2G", HAND_FEWER, HAND_OTHER},
      {"G", "S", HAND_OTHER, HAND_OTHER},
      {"R2B4G4S4N4L18P", "-", HAND_MORE, HAND_MORE},
  };
  for (const row& r : rows) {
    EXPECT_EQ(ntsume_hand_compare(key(r.a), key(r.b)), r.compare) << r.a << " vs " << r.b;
    EXPECT_EQ(ntsume_hand_dominates(key(r.a), key(r.b)), r.dominates) << r.a << " vs " << r.b;
  }
  // Another board, or the other side to move, is never comparable.
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("3k5/9/9/9/9/9/9/9/4K4 b G 1", &k));
  EXPECT_EQ(ntsume_hand_compare(key_of(k, SENTE), key("G")), HAND_OTHER);
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w G 1", &k));
  // By hand alone this would be more, a gold against nothing, so the side to move decides.
  EXPECT_EQ(ntsume_hand_compare(key_of(k, SENTE), key("-")), HAND_OTHER);
}
