// Search move lists: the move word, list building with the transposition
// filters and searched words, scoring, stable sorts, late-move reduction,
// relinking, and the playability of remembered moves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/gen_all_te.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/gen/te_list_search.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

namespace {

constexpr koma_code S = SENTE_MASK;
constexpr koma_code G = GOTE_MASK;

// Midgame: sente's horse on 2b, gote holds a bishop and may take the horse.
constexpr const char* SFEN_HORSE = "lnsgkgsnl/1r5+B1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 1";

std::vector<te> all_moves(const kyokumen& k) {
  std::vector<te> moves(TE_LIST_CAPACITY);
  int count = 0;
  gen_all_te(&k, &count, moves.data(), TE_LIST_CAPACITY);
  moves.resize(count);
  return moves;
}

TEST(PackedTe, EveryMoveSurvivesPackingAndWordsAreDistinct) {
  // The start position has neither captures nor drops. The second position adds both, since gote
  // holds a bishop and can take the horse on 2b.
  for (const char* sfen : {SFEN_HIRATE, SFEN_HORSE}) {
    const kyokumen k = sfen_position(sfen);
    std::set<packed_te> words;
    for (const te& t : all_moves(k)) {
      const packed_te w = pack_te(&t);
      words.insert(w);
      te back;
      unpack_te(&k, w, &back);
      EXPECT_EQ(back.from_x, t.from_x);
      if (t.from_x != TE_DROP_X) {
        EXPECT_EQ(back.from_y, t.from_y);
        EXPECT_EQ(back.my_number, t.my_number);
      } else {
        // The hand piece that unpacking picks may be another one of the same kind, so its kind is
        // compared and not its number.
        EXPECT_EQ(k.koma[back.my_number].code & KIND_MASK, t.my_koma & 0x0f);
      }
      EXPECT_EQ(back.to_x, t.to_x);
      EXPECT_EQ(back.to_y, t.to_y);
      EXPECT_EQ(back.my_koma, t.my_koma);
      EXPECT_EQ(back.his_koma, t.his_koma);
      EXPECT_EQ(back.his_Number, t.his_Number);
      EXPECT_EQ(back.naru, t.naru);
      EXPECT_TRUE(te_still_legal(&k, &back)) << te_to_usi(t);
    }
    // A word shared by two moves would make the set smaller than the move list.
    EXPECT_EQ(words.size(), all_moves(k).size()) << sfen;
  }
}

TEST(PackedTe, PassIsMinusTwo) {
  const kyokumen k = sfen_position(SFEN_HIRATE);
  te pass = make_te(TE_PASS_X, 0, 0, 0, KomaNASHI);
  EXPECT_EQ(pack_te(&pass), -2);
  te back;
  unpack_te(&k, -2, &back);
  EXPECT_TRUE(is_pass(back));
}

// Sente: king 5i, pawn 5g, hand gold, knight, lance, pawn; gote: king 5a, knight and two pawns in hand.
constexpr const char* SFEN_HANDS_B = "4k4/9/9/9/9/9/4P4/9/4K4 b GNLPn2p 1";
// The same board with gote to move, for the drop limits that mirror sente's: a gote knight is
// refused on rank 8 and accepted on rank 7.
constexpr const char* SFEN_HANDS_W = "4k4/9/9/9/9/9/4P4/9/4K4 w GNLPn2p 1";

struct legal_case {
  const char* name;
  const char* sfen;
  te move;
  int legal;
};

TEST(TeStillLegal, RemembersOnlyPlayableMoves) {
  // P*5e fails on the pawn already on 5g, while file 4 is free for P*4e. A sente knight could
  // never move on from rank 2, so 4b is refused and 4c accepted. Gote does hold pawns, so the drop
  // of a gote pawn fails because sente is to move. A pass is playable unless the side to move is
  // in check, as it is from the rook on 5h.
  const legal_case cases[] = {
      {"gold drop", SFEN_HANDS_B, make_te(0, 0, 5, 8, KI | S), 1},
      {"kind not in hand", SFEN_HANDS_B, make_te(0, 0, 5, 8, KA | S), 0},
      {"drop on occupied square", SFEN_HANDS_B, make_te(0, 0, 5, 7, KI | S), 0},
      {"second pawn on a file", SFEN_HANDS_B, make_te(0, 0, 5, 5, FU | S), 0},
      {"pawn drop elsewhere", SFEN_HANDS_B, make_te(0, 0, 4, 5, FU | S), 1},
      {"sente pawn on rank 1", SFEN_HANDS_B, make_te(0, 0, 4, 1, FU | S), 0},
      {"sente lance on rank 1", SFEN_HANDS_B, make_te(0, 0, 4, 1, KY | S), 0},
      {"sente lance on rank 2", SFEN_HANDS_B, make_te(0, 0, 4, 2, KY | S), 1},
      {"sente knight on rank 2", SFEN_HANDS_B, make_te(0, 0, 4, 2, KE | S), 0},
      {"sente knight on rank 3", SFEN_HANDS_B, make_te(0, 0, 4, 3, KE | S), 1},
      {"the other side's piece", SFEN_HANDS_B, make_te(0, 0, 4, 5, FU | G), 0},
      {"gote pawn on rank 9", SFEN_HANDS_W, make_te(0, 0, 4, 9, FU | G), 0},
      {"gote knight on rank 8", SFEN_HANDS_W, make_te(0, 0, 4, 8, KE | G), 0},
      {"gote knight on rank 7", SFEN_HANDS_W, make_te(0, 0, 4, 7, KE | G), 1},
      {"pawn push", SFEN_HANDS_B, make_te(5, 7, 5, 6, FU | S), 1},
      {"capture of a piece that is not there", SFEN_HANDS_B, make_te(5, 7, 5, 6, FU | S, FU | G), 0},
      {"wrong moving code", SFEN_HANDS_B, make_te(5, 7, 5, 6, GI | S), 0},
      {"empty origin", SFEN_HANDS_B, make_te(6, 9, 6, 8, KI | S), 0},
      {"origin that does not reach", SFEN_HANDS_B, make_te(5, 9, 5, 7, OU | S), 0},
      {"destination off the board", SFEN_HANDS_B, make_te(5, 9, 0, 9, OU | S), 0},
      {"capture of an own piece", SFEN_HANDS_B, make_te(5, 9, 5, 8, OU | S, FU | S), 0},
      {"pass", SFEN_HANDS_B, make_te(TE_PASS_X, 0, 0, 0, KomaNASHI), 1},
      {"pass in check", "4k4/9/9/9/9/9/9/4r4/4K4 b - 1", make_te(TE_PASS_X, 0, 0, 0, KomaNASHI), 0},
  };
  for (const legal_case& c : cases) {
    const kyokumen k = sfen_position(c.sfen);
    EXPECT_EQ(te_still_legal(&k, &c.move), c.legal) << c.name;
  }
}

TEST(TeStillLegal, QuietKinds) {
  const auto quiet = [](te t) { return is_quiet_kind(&t); };
  EXPECT_TRUE(quiet(make_te(2, 8, 2, 5, HI | S)));
  EXPECT_TRUE(quiet(make_te(1, 2, 1, 3, RY | G)));
  EXPECT_FALSE(quiet(make_te(2, 8, 2, 3, HI | S, KomaNASHI, 1)));
  EXPECT_FALSE(quiet(make_te(5, 9, 5, 8, OU | S, FU | G)));
  // Being no capture and no promotion is not enough: this plain bishop move does not count as
  // quiet, whereas the rook and dragon moves above do.
  EXPECT_FALSE(quiet(make_te(8, 8, 7, 7, KA | S)));
  EXPECT_FALSE(quiet(make_te(TE_PASS_X, 0, 0, 0, KomaNASHI)));
}

// The moves are given newest first: last is the opponent's, previous is the mover's own before
// that, and candidate is the move about to be listed.
struct transposition_case {
  const char* name;
  te last;
  te previous;
  te candidate;
  int ply;
  int left_out;
};

TEST(TeListFiltered, TranspositionFilters) {
  const te none = make_te(-1, 0, -1, 0, KomaNASHI);
  const te rook_up = make_te(2, 8, 2, 5, HI | S);
  const te rook_back = make_te(2, 5, 2, 8, HI | S);
  const te gold_side = make_te(4, 1, 4, 2, KI | G);
  // For there and back, as with the rook 2h-2e and 2e-2h, the opponent's move between must be one
  // that could be taken back: a gold cannot return from a diagonal step forward but a silver can,
  // and for a straight step it is the reverse. The drop rules hold at ply 1 too. When the pawn
  // dropped on 5d is taken from 4c, a drop on 4c goes and one on 6c stays. When the silver that
  // came from 5f is taken, a silver may not be dropped on 5f but a gold may.
  const transposition_case cases[] = {
      {"quiet there and back from ply 2", gold_side, rook_up, rook_back, 2, 1},
      {"not at ply 1", gold_side, rook_up, rook_back, 1, 0},
      {"back move captures", gold_side, rook_up, make_te(2, 5, 2, 8, HI | S, FU | G), 2, 0},
      {"opponent's pawn push cannot be undone", make_te(4, 3, 4, 4, FU | G), rook_up, rook_back, 2, 0},
      {"gold diagonal cannot be undone", make_te(4, 1, 3, 2, KI | G), rook_up, rook_back, 2, 0},
      {"silver diagonal can be undone", make_te(4, 1, 3, 2, GI | G), rook_up, rook_back, 2, 1},
      {"silver straight cannot", make_te(4, 1, 4, 2, GI | G), rook_up, rook_back, 2, 0},
      {"no last move", none, rook_up, rook_back, 2, 0},
      {"no previous move", gold_side, none, rook_back, 2, 0},
      {"after a drop, back to the opponent's origin", make_te(8, 2, 5, 2, HI | G), make_te(0, 0, 5, 5, KI | S),
       make_te(5, 5, 8, 2, KI | S), 1, 1},
      {"after a drop, the opponent captured", make_te(8, 2, 5, 2, HI | G, FU | S), make_te(0, 0, 5, 5, KI | S),
       make_te(5, 5, 8, 2, KI | S), 1, 0},
      {"dropped piece taken: no drop on the taker's origin", make_te(4, 3, 5, 4, GI | G, FU | S),
       make_te(0, 0, 5, 4, FU | S), make_te(0, 0, 4, 3, KI | S), 1, 1},
      {"dropped piece taken: other drops stay", make_te(4, 3, 5, 4, GI | G, FU | S), make_te(0, 0, 5, 4, FU | S),
       make_te(0, 0, 6, 3, KI | S), 1, 0},
      {"moved piece taken: no drop of it where it stood", make_te(5, 2, 5, 5, HI | G, GI | S),
       make_te(5, 6, 5, 5, GI | S), make_te(0, 0, 5, 6, GI | S), 1, 1},
      {"moved piece taken: another kind may drop there", make_te(5, 2, 5, 5, HI | G, GI | S),
       make_te(5, 6, 5, 5, GI | S), make_te(0, 0, 5, 6, KI | S), 1, 0},
  };
  for (const transposition_case& c : cases) {
    te candidate = c.candidate;
    te_list_entry entries[4];
    // The candidate is a chain of one move, so the count is 1 when it is kept and 0 when a filter
    // leaves it out.
    const int n = te_list_filtered(entries, &candidate, DEFENSE, nullptr, 0, &c.last, &c.previous, c.ply);
    EXPECT_EQ(n, 1 - c.left_out) << c.name;
  }
}

TEST(TeListFiltered, LeavesOutSearchedWordsAndKeepsOrder) {
  te moves[4] = {make_te(7, 7, 7, 6, FU | S), make_te(2, 7, 2, 6, FU | S), make_te(0, 0, 5, 5, KI | S),
                 make_te(TE_PASS_X, 0, 0, 0, KomaNASHI)};
  te* chain = link_te_array(moves, 4);
  // The pass is left out by its word like a board move. The two moves that remain must lie side by
  // side in entries, linked both ways, with no gap for those skipped.
  const packed_te searched[] = {pack_te(&moves[1]), pack_te(&moves[3])};
  const te none = make_te(-1, 0, -1, 0, KomaNASHI);
  te_list_entry entries[4];
  ASSERT_EQ(te_list_filtered(entries, chain, SPECIAL, searched, 2, &none, &none, 3), 2);
  EXPECT_EQ(entries[0].te, &moves[0]);
  EXPECT_EQ(entries[1].te, &moves[2]);
  EXPECT_EQ(entries[0].next, &entries[1]);
  EXPECT_EQ(entries[1].prev, &entries[0]);
  EXPECT_EQ(entries[1].next, nullptr);
  EXPECT_EQ(entries[1].category, SPECIAL);
  // Capacity stops the list.
  EXPECT_EQ(te_list_filtered(entries, chain, SPECIAL, nullptr, 0, &none, &none, 3, 3), 3);
  // The third entry must end the list although the chain still has a fourth move.
  EXPECT_EQ(entries[2].next, nullptr);
}

TEST(TeListFromChain, OneMoveAndEmptyInputs) {
  te move = make_te(7, 7, 7, 6, FU | S);
  te_list_entry entries[2];
  te_list_entry* head = te_list_from_chain(entries, &move, OFFENSE);
  ASSERT_EQ(head, &entries[0]);
  EXPECT_EQ(head->next, nullptr);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->category, OFFENSE);
  EXPECT_EQ(te_list_from_chain(entries, nullptr, OFFENSE), nullptr);
  // A null array gives no list, even with a count of 5.
  EXPECT_EQ(te_list_from_array(entries, nullptr, 5, TAKE), nullptr);
}

TEST(ScoreTeListSee, ExchangeValuesOrderCaptureFirst) {
  // Sente's pawn may take gote's loose gold; a gold drop on 4f would be taken by it.
  const kyokumen k = sfen_position("4k4/9/9/9/4g4/4P4/9/9/4K4 b G 1");
  // The king move scores 0, the gold dropped on 4f is lost to the gold on 5e, and the pawn wins
  // that gold. The capture is put in last, so the sort has to bring it to the front.
  te moves[3] = {usi_te(k, "5i4h"), usi_te(k, "G*4f"), usi_te(k, "5f5e")};
  te_list_entry entries[3];
  te_list_entry* head = te_list_from_array(entries, moves, 3, OFFENSE);
  score_te_list_see(&k, head);
  EXPECT_EQ(entries[0].score, 0);
  EXPECT_LT(entries[1].score, 0);
  EXPECT_GT(entries[2].score, 0);
  head = sort_te_list_desc(head);
  EXPECT_EQ(head, &entries[2]);
}

TEST(SortTeList, StableBothWays) {
  // The expected orders are original entry numbers. The 3s stand at 0, 2 and 5 and must stay in
  // that sequence in either direction, so that equal scores keep the order in which the moves were
  // listed.
  entry_list list({3, 1, 3, 2, 1, 3});
  EXPECT_EQ(list.order(sort_te_list_desc(list.head)), (std::vector<int>{0, 2, 5, 3, 1, 4}));
  entry_list again({3, 1, 3, 2, 1, 3});
  te_list_entry* head = sort_te_list_asc(again.head);
  EXPECT_EQ(again.order(head), (std::vector<int>{1, 4, 3, 0, 2, 5}));
  EXPECT_TRUE(again.links_consistent(head));
  entry_list equal({7, 7, 7, 7});
  EXPECT_EQ(equal.order(sort_te_list_desc(equal.head)), (std::vector<int>{0, 1, 2, 3}));
  entry_list equal2({7, 7, 7, 7});
  EXPECT_EQ(equal2.order(sort_te_list_asc(equal2.head)), (std::vector<int>{0, 1, 2, 3}));
}

struct depth_span {
  int last;   // 1-based number of the last entry with this depth
  int depth;
};

// The plies below in the case names are horizon - ply - 1, so ply 5 with horizon 8 has two. At ply
// 9 the result is negative, and the depths are those of no plies below.
struct reduction_case {
  const char* name;
  int ply;
  int horizon;
  int stage;
  std::vector<depth_span> spans;  // the final span runs to the list's end
};

TEST(ReduceLateTe, DepthsByPosition) {
  // At ply 5 with horizon 8, entries 1 to 15 keep depth 0, 16 to 25 get -1, entry 26 alone gets -2
  // and the rest -3. A takeback at ply 3 starts at +1, but at ply 5 it gets the same depths as an
  // OFFENSE list. Evasions start at +1 at ply 4 and at 0 at ply 5.
  const reduction_case cases[] = {
      {"no plies below", 7, 8, OFFENSE, {{10, 0}, {60, -1}}},
      {"one ply below", 6, 8, OFFENSE, {{10, 0}, {11, -1}, {60, -2}}},
      {"two plies below, repeated threshold", 5, 8, OFFENSE, {{15, 0}, {25, -1}, {26, -2}, {60, -3}}},
      {"three plies below", 4, 8, OFFENSE, {{20, 0}, {30, -1}, {60, -2}}},
      {"takeback in the first half", 3, 8, TAKEBACK, {{25, 1}, {35, 0}, {45, -1}, {60, -2}}},
      {"takeback past the first half", 5, 8, TAKEBACK, {{15, 0}, {25, -1}, {26, -2}, {60, -3}}},
      {"evasions near the root", 4, 30, EVADE, {{25, 1}, {35, 0}, {45, -1}, {60, -2}}},
      {"evasions deeper", 5, 30, EVADE, {{25, 0}, {35, -1}, {45, -2}, {60, -3}}},
      {"horizon already reached", 9, 8, OFFENSE, {{10, 0}, {60, -1}}},
  };
  for (const reduction_case& c : cases) {
    entry_list list(std::vector<int>(60, 0));
    reduce_late_te(list.head, c.ply, c.horizon, c.stage);
    // number runs on from span to span, so together the spans check all 60 entries without a gap.
    int number = 1;
    for (const depth_span& span : c.spans)
      for (; number <= span.last; ++number)
        EXPECT_EQ(list.entries[number - 1].depth, span.depth) << c.name << " entry " << number;
  }
}

TEST(ListLinks, UnlinkFrontAndAborted) {
  entry_list list({0, 1, 2, 3});
  // Removing the first entry changes the head, so each call's result has to replace the old one. A
  // null entry leaves the list as it is, and moving the head to the front returns the same head.
  te_list_entry* head = unlink_entry(&list.entries[0], list.head);
  EXPECT_EQ(list.order(head), (std::vector<int>{1, 2, 3}));
  head = unlink_entry(&list.entries[2], head);
  head = unlink_entry(nullptr, head);
  EXPECT_EQ(list.order(head), (std::vector<int>{1, 3}));
  head = entry_to_front(&list.entries[3], head);
  EXPECT_EQ(list.order(head), (std::vector<int>{3, 1}));
  EXPECT_TRUE(list.links_consistent(head));
  EXPECT_EQ(entry_to_front(head, head), head);

  // One aborted entry is at the head and one in the middle, so both the head and the inner links
  // have to be mended. When all entries are aborted, no head is left.
  entry_list aborted({SCORE_ABORTED, 1, SCORE_ABORTED, 2});
  head = drop_aborted_entries(aborted.head);
  EXPECT_EQ(aborted.order(head), (std::vector<int>{1, 3}));
  EXPECT_TRUE(aborted.links_consistent(head));
  entry_list all_aborted({SCORE_ABORTED, SCORE_ABORTED});
  EXPECT_EQ(drop_aborted_entries(all_aborted.head), nullptr);
}

struct splice_case {
  int first;
  int current;
  std::vector<int> order;
  int end;  // -1: none
};

TEST(ListLinks, SpliceForReSearch) {
  // The new order is current, first, the entries after current, then the others from before it.
  // With first 2 and current 4 that is 4, 2, 5 and then 0, 1, 3. end points at the start of that
  // last group, here entry 0, and is null when the group is empty, as with first 0 and current 1.
  const splice_case cases[] = {
      {0, 3, {3, 0, 4, 5, 1, 2}, 1},
      {0, 1, {1, 0, 2, 3, 4, 5}, -1},
      {0, 0, {0, 1, 2, 3, 4, 5}, -1},
      {2, 4, {4, 2, 5, 0, 1, 3}, 0},
      {0, 5, {5, 0, 1, 2, 3, 4}, 1},
  };
  for (const splice_case& c : cases) {
    entry_list list({0, 0, 0, 0, 0, 0});
    te_list_entry* head = list.head;
    te_list_entry* end = nullptr;
    splice_entries_front(&head, &end, &list.entries[c.first], &list.entries[c.current]);
    EXPECT_EQ(list.order(head), c.order) << c.first << "," << c.current;
    EXPECT_TRUE(list.links_consistent(head));
    EXPECT_EQ(end, c.end < 0 ? nullptr : &list.entries[c.end]);
  }
}

}  // namespace
