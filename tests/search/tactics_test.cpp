// Search tactical helpers against positions whose answers are known: mate in
// one with its pretest and escape filter, the exchange-start test, exchange
// keys, marked lines, attack changes around the kings and threat values.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/eval/eval_progress.h"
#include "engine/gen_oute.h"
#include "engine/kiki_change.h"
#include "engine/reaches_marked_square.h"
#include "search/tactics/marked_squares.h"
#include "search/stages/search_path.h"
#include "search/tactics/tactics.h"
#include "search/think_state.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

namespace {

constexpr koma_code S = SENTE_MASK;
constexpr koma_code G = GOTE_MASK;

// The two answers are listed apart because the pretest may say 1 where there is no mate, as in the
// pawn-drop and in-check rows.
struct mate_case {
  const char* name;
  const char* sfen;
  int pretest;
  int mate;
};

TEST(IchiteTsumi, MateInOneAndPretest) {
  const mate_case cases[] = {
      {"gold drop in front of a back-rank king", "4k4/9/4P4/9/9/9/9/9/4K4 b G 1", 1, 1},
      {"the same with the king's lances beside it", "3lkl3/9/4P4/9/9/9/9/9/4K4 b G 1", 1, 1},
      {"front square defended only by the king, no gold", "4k4/9/4P4/9/9/9/9/9/4K4 b P 1", 0, 0},
      {"nothing attacks the king's squares", "4k4/9/9/9/9/9/9/9/4K4 b G 1", 0, 0},
      // The only check without an evasion is a pawn drop, which may not mate.
      {"pawn-drop mate is no mate", "7nk/6bs1/7S1/8K/5B3/9/9/9/9 b P 1", 1, 0},
      {"the same with a gold to drop", "7nk/6bs1/7S1/8K/5B3/9/9/9/9 b GP 1", 1, 1},
      {"side to move in check", "4k4/9/4P4/9/9/9/9/4r4/4K4 b G 1", 1, 0},
  };
  for (const mate_case& c : cases) {
    kyokumen k = sfen_position(c.sfen);
    EXPECT_EQ(ichite_tsumi_pretest(&k), c.pretest) << c.name;
    EXPECT_EQ(ichite_tsumi(&k), c.mate) << c.name;
  }
}

struct escape_case {
  const char* name;
  const char* sfen;
  std::set<std::string> kept;
};

TEST(DropObviousEscapeChecks, KeepsOnlyChecksThatMayHold) {
  // In the first position G*5b stays because the pawn on 5c covers it, while a gold on 4b has no
  // support. In the second the king on 1a is shut in by its own lance, gold and pawn, so N*2c
  // stays; 3c2b puts an unsupported gold beside the king and goes.
  const escape_case cases[] = {
      {"loose drops next to the king and knight drops with free squares go",
       "4k4/9/4P4/9/9/9/9/9/4K4 b NG 1", {"G*5b"}},
      {"a knight drop stays when the king has no free square; a lone capture next to it goes",
       "7lk/7gp/6G2/9/9/9/9/9/4K4 b N 1", {"N*2c"}},
  };
  for (const escape_case& c : cases) {
    const kyokumen k = sfen_position(c.sfen);
    te checks[256];
    int count = 0;
    te* head = gen_oute(&k, &count, checks, 256);
    head = drop_obvious_escape_checks(&k, head, &count);
    std::set<std::string> kept;
    for (te* t = head; t; t = t->next) kept.insert(te_to_usi(*t));
    EXPECT_EQ(kept, c.kept) << c.name;
    // The set swallows repeats, so a check chained and counted twice would fail here.
    EXPECT_EQ(count, static_cast<int>(kept.size())) << c.name;
  }
}

// ply becomes think_state.cur_ply, and previous fills the path slot before it; the board is not
// changed to match previous.
struct safe_case {
  const char* name;
  const char* sfen;
  const char* usi;
  int ply;
  te previous;  // path_te[ply - 1]
  int safe;
};

TEST(CheckTeSafe, ExchangeStarts) {
  const te none = no_move_te();
  const char* silver_attacked = "4k4/9/9/9/4p4/4S4/9/9/4K4 b - 1";
  const char* pawn_supported = "4k4/9/9/9/5G3/9/9/9/4K4 b P 1";
  // The silver on 5f stands under the pawn on 5e. At ply 2 the previous move matters: when it
  // ended on 4g, where the silver goes, the answer is 0 for a gold but still 1 for a pawn. P*5d is
  // covered by the gold on 4e, and the bishop's side decides: from 2a through 3b and 4c gives 0,
  // from 9h through 8g, 7f and 6e gives 1.
  const safe_case cases[] = {
      {"attacked silver steps aside at the root, losing it would cost", silver_attacked, "5f4g", 1, none, 0},
      {"the same deeper in the search", silver_attacked, "5f4g", 2, none, 1},
      {"recapture after a piece move", silver_attacked, "5f4g", 2, make_te(4, 6, 4, 7, KI | G), 0},
      {"recapture after a pawn move", silver_attacked, "5f4g", 2, make_te(4, 6, 4, 7, FU | G), 1},
      {"pawn drop nobody supports", "4k4/9/9/9/9/9/9/9/4K4 b P 1", "P*5d", 1, none, 1},
      {"supported pawn drop nobody attacks", pawn_supported, "P*5d", 1, none, 1},
      {"supported pawn under a bishop from the far side", "4k2b1/9/9/9/5G3/9/9/9/4K4 b P 1", "P*5d", 1, none, 0},
      {"supported pawn under a bishop from the own side", "4k4/9/9/9/5G3/9/9/b8/4K4 b P 1", "P*5d", 1, none, 1},
  };
  for (const safe_case& c : cases) {
    const kyokumen k = sfen_position(c.sfen);
    // The path is global, so it is cleared before each case and again after the loop. ply must be
    // at least 1, or the slot index below would be negative.
    clear_search_path();
    think_state.cur_ply = c.ply;
    think_state.path_te[c.ply - 1].move = c.previous;
    const te t = usi_te(k, c.usi);
    EXPECT_EQ(check_te_safe(&k, &t), c.safe) << c.name;
  }
  clear_search_path();
}

struct key_case {
  const char* name;
  te opening;
  te recapture;
  std::uint32_t key;
};

TEST(ExchangeKey, PackedFromTheOpeningAndTheRecapture) {
  const te rook_takes = make_te(5, 8, 5, 5, HI | S, FU | G);
  // The recapture's squares take four bits each, lowest first: from file, from rank, to file, to
  // rank, which makes 0x5585 here. A captured kind goes in at bit 16 and a pushed pawn's file at
  // bit 24, so the quiet push to 5e gives 0x05005585.
  const std::uint32_t base_rook = 5 | 8 << 4 | 5 << 8 | 5 << 12;  // the recapture 58x55
  // A key of 0 means no exchange, as when the recapture lands on another square than the opening.
  // Taking a pawn still counts but leaves the kind bits empty. A dropped recapture has origin 0,0,
  // so only its destination remains, 0x5500.
  const key_case cases[] = {
      {"drop", make_te(0, 0, 5, 5, GI | G), rook_takes, base_rook},
      {"quiet pawn push adds its file", make_te(5, 4, 5, 5, FU | G), rook_takes, base_rook | 5u << 24},
      {"quiet piece move", make_te(4, 4, 5, 5, GI | G), rook_takes, base_rook},
      {"piece takes a pawn", make_te(4, 4, 5, 5, GI | G, FU | S), rook_takes, base_rook},
      {"pawn takes a bishop: no exchange", make_te(5, 4, 5, 5, FU | G, KA | S), rook_takes, 0},
      {"rook takes a gold: the gold's kind", make_te(5, 1, 5, 5, HI | G, KI | S), rook_takes, base_rook | 3u << 16},
      {"dragon takes a promoted silver: kinds without promotion",
       make_te(5, 1, 5, 5, RY | G, NG | S), rook_takes, base_rook | 4u << 16},
      {"silver takes a gold: no exchange", make_te(4, 4, 5, 5, GI | G, KI | S), rook_takes, 0},
      {"recapture elsewhere", make_te(4, 4, 5, 5, GI | G), make_te(5, 8, 5, 6, HI | S), 0},
      {"recapture by a drop", make_te(4, 4, 5, 5, GI | G), make_te(0, 0, 5, 5, KI | S), 5 << 8 | 5 << 12},
      {"opening pass", make_te(TE_PASS_X, 0, 0, 0, KomaNASHI), rook_takes, 0},
  };
  for (const key_case& c : cases) EXPECT_EQ(exchange_key(&c.opening, &c.recapture), c.key) << c.name;
}

TEST(ExchangeKey, AfterThePassOfTheRecapturingSide) {
  const te opening = make_te(5, 4, 5, 5, FU | G);
  // The move in between must bring the recapturing piece to its starting square without a capture
  // or a drop: the rook goes from 5i to 5h and then takes on 5e. The key is then the one
  // exchange_key gives without that move.
  const te own_quiet = make_te(5, 9, 5, 8, HI | S);
  const te recapture = make_te(5, 8, 5, 5, HI | S, FU | G);
  EXPECT_EQ(exchange_key2(&opening, &own_quiet, &recapture), exchange_key(&opening, &recapture));
  const te own_capture = make_te(5, 9, 5, 8, HI | S, FU | G);
  EXPECT_EQ(exchange_key2(&opening, &own_capture, &recapture), 0u);
  const te own_drop = make_te(0, 0, 5, 8, HI | S);
  EXPECT_EQ(exchange_key2(&opening, &own_drop, &recapture), 0u);
  const te other_piece = make_te(4, 9, 4, 8, KI | S);
  EXPECT_EQ(exchange_key2(&opening, &other_piece, &recapture), 0u);
}

// Tracking state for the marked squares: ply 0 holds the last tracked move's list.
class MarkedSquares : public ::testing::Test {
 protected:
  // With search_ply at 1 the marks go to list 0, the one that marked() and kiki_change_count[0]
  // read.
  void SetUp() override {
    init_mark_pools();
    search_ply = 1;
    exchange_target = 0;
  }
  void TearDown() override {
    init_mark_pools();
    exchange_target = 0;
  }
  static std::set<std::pair<int, int>> marked() {
    std::set<std::pair<int, int>> out;
    for (const kiki_change* c = kiki_change_head[0]; c; c = c->next) out.insert({c->x, c->y});
    return out;
  }
};

TEST_F(MarkedSquares, LinesThroughASquare) {
  struct line_case {
    const char* name;
    const char* sfen;
    std::set<std::pair<int, int>> marked;
  };
  // Marking begins beyond the given square, on the side away from the slider: the rook on 5h looks
  // through 5f, so neither 5g nor 5f is marked.
  const line_case cases[] = {
      {"up to and including the enemy piece", "4k4/9/4p4/9/9/9/9/4R4/4K4 b - 1", {{5, 5}, {5, 4}, {5, 3}}},
      {"stops before an own piece", "4k4/9/4p4/4G4/9/9/9/4R4/4K4 b - 1", {{5, 5}}},
      {"a stepping attacker marks nothing", "4k4/9/9/9/9/4G4/9/9/4K4 b - 1", {}},
  };
  for (const line_case& c : cases) {
    // All cases run inside one test, so the marks of the case before have to be cleared by hand.
    SetUp();
    const kyokumen k = sfen_position(c.sfen);
    mark_line_squares(&k, 5, 6);
    mark_line_squares(&k, 5, 6);  // nothing is marked twice
    EXPECT_EQ(marked(), c.marked) << c.name;
    // The set hides a square marked twice, but the count would show it.
    EXPECT_EQ(kiki_change_count[0], static_cast<int>(c.marked.size())) << c.name;
  }
}

TEST_F(MarkedSquares, PiecesThatBearOnThem) {
  const kyokumen k = sfen_position("4k4/9/4p4/9/9/9/9/4R4/4K4 b - 1");
  mark_line_squares(&k, 5, 6);  // marks 5e, 5d, 5c (gote's pawn)
  struct reach_case {
    koma_code code;
    int naru, use_key, x, y;
    int reaches;
  };
  // A piece counts when it stands on a marked square or attacks a marked square that is occupied.
  // From 4d a silver attacks the pawn on 5c; from 6f it attacks only the empty 5e. The bishop on
  // 7e gets to 5c through 6d, while from 8h it meets only 5e.
  const reach_case cases[] = {
      {GI | S, 0, 0, 4, 4, 1},  // attacks the marked pawn
      {GI | S, 0, 0, 6, 6, 0},  // attacks only marked empty squares
      {KI | S, 0, 0, 5, 4, 1},  // stands on a marked square
      {KA | S, 0, 0, 7, 5, 1},  // its diagonal reaches the pawn
      {KA | S, 0, 0, 8, 8, 0},
      {GI | S, 1, 0, 6, 6, 0},  // promoted: its side step reaches 5e, which is empty
      {FU | S, 0, 1, 3, 7, 0},
  };
  for (const reach_case& c : cases)
    EXPECT_EQ(code_reaches_marked_square(&k, c.code, c.naru, c.use_key, c.x, c.y), c.reaches)
        << int(c.code) << " at " << c.x << c.y;
  // The layout is that of the exchange key's upper bits. With use_key set, a pawn on file 3
  // matches the file and the silver on 9i matches kind 4, though neither bears on a marked square.
  exchange_target = 3u << 24 | 4u << 16;  // pawn file 3, captured kind silver
  EXPECT_EQ(code_reaches_marked_square(&k, FU | S, 0, 1, 3, 7), 1);
  EXPECT_EQ(code_reaches_marked_square(&k, FU | S, 0, 0, 3, 7), 0);
  EXPECT_EQ(code_reaches_marked_square(&k, GI | S, 0, 1, 9, 9), 1);
}

TEST_F(MarkedSquares, KingAreaAttacks) {
  struct area_case {
    const char* name;
    const char* sfen;
    const char* usi;
    int flags;
  };
  // From 9i the rook reaches along the rank to its own king, and from 9b along the second rank
  // past the enemy king, so both flags are set. Taking the silver gives the capture flag alone,
  // although the rook on 5f then has the open file to 5a. S*4i fills the last empty square beside
  // the king on 5i.
  const area_case cases[] = {
      {"rook leaves its king's rank for the enemy camp", "4k4/9/9/9/9/9/9/9/R3K4 b - 1", "9i9b",
       KING_AREA_ENEMY | KING_AREA_OWN},
      {"quiet move far from both kings", "4k4/9/9/9/9/9/P8/9/4K4 b - 1", "9g9f", 0},
      {"taking a silver", "4k4/9/9/9/9/4s4/9/4R4/4K4 b - 1", "5h5f", KING_AREA_CAPTURE},
      {"drop beside a crowded king", "4k4/9/9/9/9/9/9/3GSG3/3NK1N2 b S 1", "S*4i",
       KING_AREA_OWN},
  };
  for (const area_case& c : cases) {
    SetUp();
    search_ply = 0;
    kyokumen k = sfen_position(c.sfen);
    const te t = usi_te(k, c.usi);
    do_te(&k, &t, 1);
    EXPECT_EQ(king_area_attacks(&k, &t), c.flags) << c.name;
    undo_te(&k, &t, 1);
  }
}

TEST_F(MarkedSquares, ThreatValues) {
  eval_stage = 0;
  const kyokumen loose = sfen_position("4k4/9/9/9/4g4/4P4/9/9/4K4 b - 1");
  EXPECT_GT(threat_value_by_pieces(&loose), 0);
  // Without marks the sentinel comes back, even though the pawn on 5f can take the gold on 5e.
  // Once 5e is marked, both functions see the same threat and must agree.
  EXPECT_EQ(threat_value_by_squares(&loose), NO_THREAT_BY_SQUARES);
  append_marked(5, 5);
  EXPECT_EQ(threat_value_by_squares(&loose), threat_value_by_pieces(&loose));
  const kyokumen quiet = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  EXPECT_EQ(threat_value_by_pieces(&quiet), NO_THREAT_BY_PIECES);
}

}  // namespace
