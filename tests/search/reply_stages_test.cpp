// The reply stages: which stages each kind of node skips, and what the stages
// built here hand back (list category, order, the recapture square, O mated,
// the pass that is valued without a search, the pawn push fallback, the
// DEFENSE stage's blocking drop and replayed line).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/reaches_marked_square.h"
#include "search/packed_te.h"
#include "search/stages/reply_stages.h"
#include "search/stages/search_path.h"
#include "search/gen/te_category.h"
#include "search/think_state.h"
#include "tests/search/stage_generator_checks.h"
#include "tests/support/search_lists.h"

namespace {

// A request describes one node: position, last move, ply, margins, killers, table entry and threat
// line. reply_stage_skipped decides from it whether a stage is worth generating, and build_stage
// fills caller-owned arrays and returns a list, or says that O is mated or that no search is
// needed. The first test covers the decision alone, the others the built lists. Some inputs lie
// outside the request, namely exchange_target and the search path, so they have to be reset
// between cases. TAKE is not in this array and is checked separately.
constexpr int ALL_STAGES[] = {PBEST, TAKEBACK, EVADE, KILLER, PASS, OFFENSE, AKI, SDEFENSE, DEFENSE, SPECIAL};

// The stages that reply_stage_skipped leaves out, as a string of their category numbers.
std::string skipped_stages(const stage_request& req) {
  // Digits are appended in the order of ALL_STAGES and not by value, which is why expected strings
  // read 34078. Without a separator, this works only while category numbers have one digit.
  std::string out;
  for (int stage : ALL_STAGES)
    if (reply_stage_skipped(stage, req)) out += std::to_string(stage);
  return out;
}

// The baseline at which none of the listed stages is skipped: no check, ply low enough for special
// moves, three plies remaining and one killer. A test changes one property and sees what that
// costs.
stage_request quiet_node() {
  stage_request req{};
  req.ply = 2;
  req.margin_class = -1;
  req.earlier_class = -1;
  req.remaining = 3;
  // Static because the request keeps only a pointer to it, which must stay valid after this
  // function returns.
  static const packed_te killer = 0x1234;
  req.killers = &killer;
  req.killer_count = 1;
  return req;
}

// Each row starts from the quiet node and applies one change, so the listed digits are the effect
// of that condition.
TEST(ReplyStages, SkipRules) {
  struct skip_case {
    const char* what;
    // A plain function pointer, so the lambdas in the rows cannot capture anything; this is also
    // why pass_first below is static.
    void (*change)(stage_request&);
    const char* skipped;  // category numbers: 3 EVADE, 4 KILLER, 0 PASS, 6 AKI, 7 SDEFENSE, 8 DEFENSE, 9 SPECIAL, ...
  };
  static const packed_te pass_first = PACKED_PASS;
  const skip_case cases[] = {
      {"a quiet node generates every stage", [](stage_request&) {}, ""},
      {"in check: the table move, the evasions and the special moves",
       [](stage_request& r) { r.o_in_check = true; }, "3405678"},
      {"an exchange target", [](stage_request&) { exchange_target = 0x11; }, "34078"},
      {"margin class 0 after a node of class -1", [](stage_request& r) { r.margin_class = 0; }, "34078"},
      {"margin class 1 after a node of class 1", [](stage_request& r) { r.margin_class = r.earlier_class = 1; },
       "408"},
      {"one ply left below the reply: no discovered attacks", [](stage_request& r) { r.remaining = 1; }, "6"},
      {"settled", [](stage_request& r) { r.settled = true; }, "78"},
      {"the deep search cut", [](stage_request& r) { r.deep_cut = true; }, "78"},
      {"beyond ply 3 no special moves", [](stage_request& r) { r.ply = 4; }, "9"},
      {"no killers", [](stage_request& r) { r.killer_count = 0; }, "4"},
      {"a pass was searched first",
       [](stage_request& r) {
         r.searched = &pass_first;
         r.searched_count = 1;
       },
       "0"},
  };
  for (const skip_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new request for each row, so that changes do not add up.
    stage_request req = quiet_node();
    c.change(req);
    EXPECT_EQ(skipped_stages(req), c.skipped);
    // This is a global and not part of the request, so a fresh node does not clear it. Left set,
    // it would make all later rows skip the exchange stages too.
    exchange_target = 0;
  }
  stage_request req = quiet_node();
  // Even the quiet node, which skips nothing else, skips TAKE.
  EXPECT_TRUE(reply_stage_skipped(TAKE, req));
}

// Provides a node at ply 2 and the storage for one built list. The mark pools and the search path
// are prepared before each test, and cur_ply is set to the same 2 that the request carries.
class ReplyStageLists : public ::testing::Test {
 protected:
  void SetUp() override {
    init_mark_pools();
    clear_search_path();
    think_state.cur_ply = 2;
  }
  void TearDown() override {
    clear_search_path();
    // A global that outlives the fixture; cleared so that no test passes an exchange target on to
    // the next.
    exchange_target = 0;
  }
  // A node at ply 2 after M's move `last` on k (O to move), path_te[1] O's earlier move.
  stage_request node(kyokumen* k, const te& last, const te& previous) {
    // The request stores a pointer to the move, so it is copied into the fixture; the address of
    // the parameter could dangle once this function returns. A second call in the same test would
    // change the move of the first request.
    last_ = last;
    // O's earlier move reaches the stages through the search path at ply 1 and not through the
    // request, so it has to be set before build_stage.
    think_state.path_te[1].move = previous;
    stage_request req = quiet_node();
    req.position = k;
    req.move = &last_;
    req.o_in_check = false;
    return req;
  }
  static std::vector<std::string> usi_of(const stage_result& r) {
    std::vector<std::string> out;
    for (const te_list_entry* e = r.list; e; e = e->next) out.push_back(te_to_usi(*e->te));
    return out;
  }
  // An empty list passes without a check, so callers also compare the moves or the count.
  static void expect_category(const stage_result& r, int category) {
    for (const te_list_entry* e = r.list; e; e = e->next) EXPECT_EQ(e->category, category);
  }
  te last_{};
  // Both arrays are handed to each build_stage call. A second call in a test reuses them, so the
  // first result has to be examined before.
  te moves_[STAGE_LIST_CAPACITY];
  te_list_entry entries_[STAGE_LIST_CAPACITY];
};

TEST_F(ReplyStageLists, InCheckWithoutAnEvasionOIsMated) {
  // The gold on 1b gives check and is covered by the silver on 2c, so the king on 1a cannot take
  // it. Its flights 2a and 2b are covered as well.
  kyokumen k = sfen_position("8k/8G/7S1/9/9/9/9/9/K8 w - 1");
  stage_request req = node(&k, make_te(1, 3, 1, 2, KI | SENTE_MASK), no_move_te());
  req.o_in_check = true;
  // In check the evasions are generated in the TAKEBACK stage, so this is the stage that finds out
  // there are none and reports mate.
  const stage_result r = build_stage(TAKEBACK, &req, moves_, entries_);
  EXPECT_TRUE(r.o_mated);
  EXPECT_EQ(r.list, nullptr);
}

TEST_F(ReplyStageLists, InCheckTheEvasionsAreTheTakebackStage) {
  // The mate position above without the silver: the gold is now unprotected, which leaves the king
  // one move.
  kyokumen k = sfen_position("8k/8G/9/9/9/9/9/9/K8 w - 1");
  stage_request req = node(&k, make_te(1, 3, 1, 2, KI | SENTE_MASK), no_move_te());
  req.o_in_check = true;
  const stage_result r = build_stage(TAKEBACK, &req, moves_, entries_);
  EXPECT_FALSE(r.o_mated);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"1a1b"});  // the king takes; stepping aside stays in the gold's reach
  expect_category(r, TAKEBACK);
}

TEST_F(ReplyStageLists, TakebackSetsTheRecaptureSquare) {
  // Sente's silver has just taken on 5e; gote's pawn can take back.
  kyokumen k = sfen_position("4k4/9/9/4p4/4S4/9/9/9/4K4 w - 1");
  stage_request req = node(&k, make_te(5, 6, 5, 5, GI | SENTE_MASK, FU | GOTE_MASK), no_move_te());
  const stage_result r = build_stage(TAKEBACK, &req, moves_, entries_);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"5d5e"});
  expect_category(r, TAKEBACK);
  // Packs file and rank into one number, so 55 checks both coordinates of 5e at once. The square
  // is written into the request, where it remains for the stages built after this one.
  EXPECT_EQ(req.recapture_x * 10 + req.recapture_y, 55);
}

TEST_F(ReplyStageLists, TakebackIsSkippedWhenODoesNotAttackTheSquare) {
  // Gote has only its king on 5a, four ranks away from the silver on 5e.
  kyokumen k = sfen_position("4k4/9/9/9/4S4/9/9/9/4K4 w - 1");
  stage_request req = node(&k, make_te(5, 6, 5, 5, GI | SENTE_MASK), no_move_te());
  const stage_result r = build_stage(TAKEBACK, &req, moves_, entries_);
  EXPECT_EQ(r.list, nullptr);
  // A file of 0 means that no recapture square was set, since board files start at 1.
  EXPECT_EQ(req.recapture_x, 0);
}

// Two routes lead to a pass in answer to a pass: the PASS stage itself and a table entry whose
// best move is a pass. Both have to set no_search, and the stage hands back no list for the caller
// to search.
TEST_F(ReplyStageLists, APassAnsweringAPassIsValuedWithoutASearch) {
  kyokumen k = sfen_position(SFEN_HIRATE);
  te pass{};
  pass.from_x = TE_PASS_X;
  stage_request req = node(&k, pass, no_move_te());
  const stage_result by_pass = build_stage(PASS, &req, moves_, entries_);
  EXPECT_TRUE(by_pass.no_search);
  EXPECT_EQ(by_pass.list, nullptr);

  tt_entry entry{};
  entry.best = PACKED_PASS;
  entry.category = PASS;
  req.entry = &entry;
  EXPECT_TRUE(build_stage(PBEST, &req, moves_, entries_).no_search);
}

TEST_F(ReplyStageLists, PassStageIsOnePass) {
  kyokumen k = sfen_position(SFEN_HIRATE);
  // The start position has sente to move, but here the last move is sente's and O is gote, so the
  // turn is switched by hand. The pawn move is given only as the last move and not made on the
  // board.
  k.teban = GOTE;
  stage_request req = node(&k, make_te(7, 7, 7, 6, FU | SENTE_MASK), no_move_te());
  const stage_result r = build_stage(PASS, &req, moves_, entries_);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"pass"});
  expect_category(r, PASS);
}

TEST_F(ReplyStageLists, TheTableMoveKeepsItsCategoryAndMarksARecapture) {
  kyokumen k = sfen_position("4k4/9/9/4p4/4S4/9/9/9/4K4 w - 1");
  stage_request req = node(&k, make_te(5, 6, 5, 5, GI | SENTE_MASK), no_move_te());
  te reply = usi_te(k, "5d5e");
  tt_entry entry{};
  entry.best = pack_te(&reply);
  // The entry's own category has to come through, so the move is listed as TAKEBACK although the
  // PBEST stage built it.
  entry.category = TAKEBACK;
  req.entry = &entry;
  const stage_result r = build_stage(PBEST, &req, moves_, entries_);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"5d5e"});
  expect_category(r, TAKEBACK);
  // The table move lands on the square of the last move, so this stage sets the recapture square
  // just as TAKEBACK would.
  EXPECT_EQ(req.recapture_x * 10 + req.recapture_y, 55);

  te gone = make_te(5, 3, 5, 4, KI | GOTE_MASK);  // no gold there: not playable
  entry.best = pack_te(&gone);
  EXPECT_EQ(build_stage(PBEST, &req, moves_, entries_).list, nullptr);
}

TEST_F(ReplyStageLists, KillersThatCanStillBePlayed) {
  kyokumen k = sfen_position(SFEN_HIRATE);
  k.teban = GOTE;
  stage_request req = node(&k, make_te(7, 7, 7, 6, FU | SENTE_MASK), no_move_te());
  // Of the three killers the two pawn steps are playable in the start position. The gold drop is
  // not, since gote has no gold in hand, so it is left out and the count is 2.
  te a = make_te(3, 3, 3, 4, FU | GOTE_MASK), gone = make_te(0, 0, 5, 5, KI | GOTE_MASK),
     b = make_te(8, 3, 8, 4, FU | GOTE_MASK);
  const packed_te killers[] = {pack_te(&a), pack_te(&gone), pack_te(&b)};
  req.killers = killers;
  req.killer_count = 3;
  const stage_result r = build_stage(KILLER, &req, moves_, entries_);
  EXPECT_EQ(r.count, 2);
  expect_category(r, KILLER);
}

TEST_F(ReplyStageLists, EvadeFallsBackOnThePushOfTheLastMovedPawn) {
  // Sente (O) pushed 5g5f; gote (M) then put a silver on 5e. Nothing of sente
  // but the pawn is threatened, so the pawn takes the silver.
  kyokumen k = sfen_position("4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1");
  te push = make_te(5, 7, 5, 6, FU | SENTE_MASK);
  // Filled from the board because make_te was not given it; the push is then tied to the pawn that
  // really stands on 5f.
  push.my_number = k.ban[5][6];
  stage_request req = node(&k, make_te(4, 4, 5, 5, GI | GOTE_MASK), push);
  const stage_result r = build_stage(EVADE, &req, moves_, entries_);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"5f5e"});
  expect_category(r, EVADE);
  // The move is listed as EVADE but its bookkeeping goes to OFFENSE, so the two fields cannot be
  // used for each other.
  EXPECT_EQ(r.bookkeeping, OFFENSE);

  tt_entry entry{};
  entry.best = 0x1234;
  req.entry = &entry;  // with a table reply the push is not tried
  // The request is otherwise unchanged, so the empty list is due to the table entry alone.
  EXPECT_EQ(build_stage(EVADE, &req, moves_, entries_).list, nullptr);
}

// The line begins after O's pass, so its entries alternate between M and O: M's gold drop on 5h,
// O's king move to 4h, then a pass.
TEST_F(ReplyStageLists, DefenseBlocksADropThreatOnceAndReplaysTheLine) {
  // After O's pass M would drop a gold on 5h (mate threat); O answers by
  // covering 5h, dropping one blocker there, and its own move of the line.
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b PLNS 1");
  stage_request req = node(&k, make_te(5, 2, 5, 1, OU | GOTE_MASK), no_move_te());
  te threat = make_te(0, 0, 5, 8, KI | GOTE_MASK);
  te own = usi_te(k, "5i4h");
  const packed_te line[] = {pack_te(&threat), pack_te(&own), PACKED_PASS};
  req.threat_line = line;
  req.threat_line_length = 3;
  const stage_result r = build_stage(DEFENSE, &req, moves_, entries_);
  std::vector<std::string> got = usi_of(r);
  int blocking_drops = 0;
  // Matches a drop of any piece on 5h, such as P*5h. Sente holds four different pieces, so the
  // total shows that one blocker is listed and not one for each kind in hand.
  for (const std::string& m : got) blocking_drops += m.size() == 4 && m[1] == '*' && m.substr(2) == "5h";
  EXPECT_EQ(blocking_drops, 1);
  EXPECT_NE(std::find(got.begin(), got.end(), "P*5h"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "5i4h"), got.end());
  expect_category(r, DEFENSE);
  // The result is a linked list while the checker takes a contiguous array, so the moves are
  // copied out first.
  std::vector<te> listed;
  for (const te_list_entry* e = r.list; e; e = e->next) listed.push_back(*e->te);
  expect_moves_of_position(k, listed.data(), static_cast<int>(listed.size()));
}

TEST_F(ReplyStageLists, GeneratedStagesCarryTheirCategoryAndAreOrderedByExchange) {
  struct wiring_case {
    int stage;
    const char* sfen;
    // Null for rows that describe a finished position. Otherwise the move is made on the board
    // first and becomes the last move of the node.
    const char* tracked = nullptr;  // M's move that makes the position, tracked
  };
  const char* midgame = "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1";
  const wiring_case cases[] = {
      {OFFENSE, midgame},
      {SDEFENSE, "3r4k/9/9/9/4S4/9/5G3/9/K8 w P 1", "6a5a"},  // the rook comes onto the silver's file
      {AKI, "9/9/4s1p2/9/R3+B3k/9/9/9/K3L4 b - 1"},
  };
  for (const wiring_case& c : cases) {
    SCOPED_TRACE(c.stage);
    kyokumen k = sfen_position(c.sfen);
    // Declared outside the condition so that the tracked move lives until the end of the
    // iteration, past build_stage and the checks on its list.
    std::optional<tracked_move> made;
    if (c.tracked) made.emplace(&k, c.tracked);
    stage_request req = node(&k, made ? made->move() : no_move_te(), no_move_te());
    const stage_result r = build_stage(c.stage, &req, moves_, entries_);
    // With one entry there would be no neighbours to compare, and the order check below would pass
    // without testing anything.
    ASSERT_GT(r.count, 1);
    int listed = 0;
    for (const te_list_entry* e = r.list; e; e = e->next, ++listed) {
      EXPECT_EQ(e->category, c.stage);
      if (e->next) {
        // Equal scores are allowed; the list must only never rise from one entry to the next.
        EXPECT_GE(e->score, e->next->score);
      }
    }
    // The walk along the links must find as many entries as the stage reports, so a broken chain
    // or a wrong count is noticed.
    EXPECT_EQ(listed, r.count);
  }
}

TEST_F(ReplyStageLists, SpecialStageCarriesItsCategory) {
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/1R7/4K4 b - 1");
  te pass{};
  pass.from_x = TE_PASS_X;
  // O's earlier move is a pass, so there is no follow-up to generate, and the rook's step to the
  // seventh file is the one special move left.
  stage_request req = node(&k, make_te(5, 2, 5, 1, OU | GOTE_MASK), pass);
  const stage_result r = build_stage(SPECIAL, &req, moves_, entries_);
  EXPECT_EQ(usi_of(r), std::vector<std::string>{"8h7h"});
  expect_category(r, SPECIAL);
}

}  // namespace
