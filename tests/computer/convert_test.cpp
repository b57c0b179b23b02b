// Positions and moves between the game model and the engine: every position
// of seeded random games converts to the engine position of the same SFEN,
// every move converts both ways, and the worked examples of ids and packed
// predicted replies.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "computer/convert.h"
#include "computer/history_move.h"
#include "computer/move_decision.h"
#include "engine/do_te.h"
#include "engine/hash_key.h"
#include "engine/book/jouseki_select.h"
#include "engine/kyokumen.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/kifu.h"
#include "model/sashite.h"
#include "model/teaiwari.h"
#include "search/packed_te.h"

namespace {

kyokumen engine_position(const Banmen& position) {
  kyokumen k;
  EXPECT_EQ(kyokumen_from_banmen(&k, position.ban, position.teban), 0);
  return k;
}

// Equal as positions: same SFEN, same key and tables consistent with a rebuild.
void expect_same_position(const kyokumen& k, const Banmen& position) {
  kyokumen reference;
  const std::string sfen = WriteSfen(position);
  ASSERT_TRUE(sfen_to_kyokumen(sfen, &reference));
  EXPECT_EQ(kyokumen_to_sfen(&k), kyokumen_to_sfen(&reference)) << sfen;
  kyokumen_key_t a, b;
  kyokumen_key(&k, &a);
  kyokumen_key(&reference, &b);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << sfen;
  EXPECT_EQ(incremental_difference(k), "") << sfen;
}

// The legal moves of a position (pseudo-legal ones that leave the mover's
// king attacked or mate by a pawn drop are left out).
std::vector<Sashite> legal_moves(const Banmen& position) {
  std::vector<Sashite> all(Banmen::kMaxMoves), legal;
  all.resize(position.GenMoves(all.data()));
  for (const Sashite& m : all) {
    Banmen after = position;
    if (!after.DoMove(m) || after.IsOute(position.teban) || position.IsUchifuzume(m)) continue;
    legal.push_back(m);
  }
  return legal;
}

struct move_tally {
  int drops = 0, promotions = 0, promoted_captures = 0, moves = 0;
};

// One move checked every way: the packed word decodes on the position
// before to the same te, the result Sashite names the same squares, the
// record's history entry takes the move back on the position after.
void check_move(const Banmen& before, const Sashite& move, const Banmen& after, move_tally* tally) {
  kyokumen k_before = engine_position(before);
  kyokumen k_after = engine_position(after);

  Kifu record;
  record.Append(move, after, 0);
  history_move entry[2];
  ASSERT_EQ(history_from_kifu(record, entry, 2), 1);
  EXPECT_EQ(entry[1].is_move, 0);

  te taken;
  ASSERT_EQ(te_from_history_move(&k_after, &entry[0], &taken), 0) << WriteUsiMove(move);
  expect_same_position(k_after, before);

  // Decoded on the position the take-back left, the word names the same pieces.
  te decoded;
  te_from_packed(&k_after, pack_te(&taken), &decoded);
  EXPECT_EQ(decoded.my_number, taken.my_number);
  EXPECT_EQ(decoded.his_Number, taken.his_Number);
  do_te(&k_after, &decoded, 0);
  expect_same_position(k_after, after);
  // Decoded on a fresh conversion of the position before, it plays the move.
  te_from_packed(&k_before, pack_te(&taken), &decoded);
  EXPECT_EQ(pack_te(&decoded), pack_te(&taken));
  do_te(&k_before, &decoded, 0);
  expect_same_position(k_before, after);

  Sashite result = sashite_from_te(decoded, before.teban);
  EXPECT_EQ(before.CompleteMove(result), 1);
  EXPECT_EQ(result, move) << WriteUsiMove(move);

  tally->moves++;
  tally->drops += move.IsDrop();
  tally->promotions += move.promote;
  tally->promoted_captures += (move.captured & 0x0F) > 8;
}

TEST(Convert, RandomGamesConvertBothWays) {
  std::mt19937 random(20261219);
  move_tally tally;
  for (int game = 0; game < 30; ++game) {
    Banmen position;
    for (int ply = 0; ply < 160; ++ply) {
      expect_same_position(engine_position(position), position);
      const std::vector<Sashite> moves = legal_moves(position);
      if (moves.empty()) break;
      // Captures and drops are preferred, so hands fill and promoted pieces fall.
      std::vector<Sashite> favoured;
      for (const Sashite& m : moves)
        if (m.captured || m.IsDrop() || m.promote) favoured.push_back(m);
      const std::vector<Sashite>& pool = !favoured.empty() && random() % 3 ? favoured : moves;
      const Sashite move = pool[random() % pool.size()];
      Banmen after = position;
      ASSERT_TRUE(after.DoMove(move));
      check_move(position, move, after, &tally);
      if (HasFailure()) return;
      position = after;
    }
  }
  EXPECT_GT(tally.drops, 100);
  EXPECT_GT(tally.promotions, 50);
  EXPECT_GT(tally.promoted_captures, 10);
}

// The model's and the engine's piece codes and board indices do not turn into
// one another, nor does a plain number into either: only the conversion does.
static_assert(!std::is_convertible_v<Koma, koma_code> && !std::is_convertible_v<koma_code, Koma>);
static_assert(!std::is_convertible_v<int, Koma> && !std::is_convertible_v<int, koma_code>);
static_assert(!std::is_convertible_v<BanmenCell, board_cell> && !std::is_convertible_v<board_cell, BanmenCell>);
static_assert(sizeof(Koma) == 1 && sizeof(koma_code) == 1, "the codes keep their byte");

TEST(Convert, PieceCodesBothWays) {
  for (int side = 0; side < 2; ++side)
    for (int type = 1; type <= 15; ++type) {
      const Koma code = Koma(type + 16 * side);
      const koma_code koma = type_to_koma(code);
      if (type == 13) {
        EXPECT_EQ(koma, 0);
        continue;
      }
      EXPECT_EQ(koma & 0x60, side ? 0x40 : 0x20) << code;
      EXPECT_EQ(koma_to_type(koma), code);
    }
  EXPECT_EQ(type_to_koma(kNoKoma), 0);
  EXPECT_EQ(type_to_koma(koma_of(kFu, 0)), 0x27);
  EXPECT_EQ(type_to_koma(koma_of(kRyu, 1)), 0x51);
  EXPECT_EQ(koma_to_type(KABE), 0);  // a wall is no piece
}

TEST(Convert, EvenGameIds) {
  const kyokumen k = engine_position(Banmen());
  EXPECT_EQ(id_at(&k, 5, 9), 0);
  EXPECT_EQ(id_at(&k, 5, 1), 1);
  EXPECT_EQ(id_at(&k, 8, 2), 2);  // the second player's pieces are met first
  EXPECT_EQ(id_at(&k, 2, 8), 3);
  int pawns = 0;
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    EXPECT_GT(k.koma[id].x, 0) << id;
    pawns += (k.koma[id].code & 0x0F) == 7;
  }
  EXPECT_EQ(pawns, 18);
}

TEST(Convert, HandicapPiecesOutOfPlay) {
  Banmen position;
  ASSERT_TRUE(position.SetTeaiwari(kTeaiwariHisha));
  const kyokumen k = engine_position(position);
  EXPECT_EQ(id_at(&k, 2, 8), 2);
  EXPECT_EQ(k.koma[3].x, -1);
  EXPECT_EQ(k.koma[3].code, 0x41);
  expect_same_position(k, position);
}

TEST(Convert, HandsAndMissingKing) {
  Banmen position;
  ASSERT_TRUE(ReadSfen("4k4/9/9/9/9/9/9/9/9 b RB2G4S4N4L17Pp 1", position));
  const kyokumen k = engine_position(position);
  expect_same_position(k, position);
  EXPECT_EQ(k.koma[0].x, -1);
  EXPECT_EQ(k.koma[0].code, 0x28);
  EXPECT_EQ(k.koma[KOMA_ID_PAWN + 17].code, 0x47);  // the second player's pawn is the last one
  EXPECT_EQ(k.mochigoma[0][7], 17);
  EXPECT_EQ(k.mochigoma[1][7], 1);
}

TEST(Convert, ImpossibleImagesAreRefused) {
  struct image_case {
    const char* name;
    const char* sfen;
    int file, rank, code;  // one cell written over the position, file 0 for none
  } cases[] = {
      {"two kings of one side", "4k4/9/9/9/9/9/9/9/4K4 b - 1", 1, 9, kGyoku},
      {"a nineteenth pawn", "4k4/9/9/9/9/9/9/9/4K4 b 18P 1", 1, 1, kFu},
      {"hands and board beyond the set", "4k4/9/9/9/9/9/9/9/R3K4 b R 1", 9, 5, kHisha + 16},
      {"a byte that is no piece code", "4k4/9/9/9/9/9/9/9/4K4 b - 1", 5, 5, 0x25},
      {"a wall byte on the board", "4k4/9/9/9/9/9/9/9/4K4 b - 1", 5, 5, 0xFF},
  };
  for (const image_case& c : cases) {
    Banmen position;
    ASSERT_TRUE(ReadSfen(c.sfen, position)) << c.name;
    if (c.file) position.At(c.file, c.rank) = Koma(c.code);
    kyokumen k;
    EXPECT_EQ(kyokumen_from_banmen(&k, position.ban, position.teban), -1) << c.name;
  }
}

TEST(Convert, HistoryEntriesThatDoNotFitAreRefused) {
  Banmen before;
  const Sashite move = UsiMove(before, "7g7f");
  Banmen after = before;
  ASSERT_TRUE(after.DoMove(move));
  const history_move good{7, 7, 7, 6, koma_of(kFu, 0), kNoKoma, 0, 1};
  struct entry_case {
    const char* name;
    history_move entry;
  } cases[] = {
      {"destination off the board", {7, 7, 7, 10, koma_of(kFu, 0), kNoKoma, 0, 1}},
      {"origin occupied", {7, 9, 7, 6, koma_of(kFu, 0), kNoKoma, 0, 1}},
      {"the other side's piece on the destination", {7, 7, 7, 6, koma_of(kFu, 1), kNoKoma, 0, 1}},
      {"a capture the hand does not hold", {7, 7, 7, 6, koma_of(kFu, 0), koma_of(kKin, 1), 0, 1}},
      {"a captured king", {7, 7, 7, 6, koma_of(kFu, 0), koma_of(kGyoku, 1), 0, 1}},
      {"no piece", {7, 7, 7, 6, kNoKoma, kNoKoma, 0, 1}},
  };
  for (const entry_case& c : cases) {
    kyokumen k = engine_position(after);
    te t;
    EXPECT_EQ(te_from_history_move(&k, &c.entry, &t), -1) << c.name;
    expect_same_position(k, after);
  }
  kyokumen k = engine_position(after);
  te t;
  EXPECT_EQ(te_from_history_move(&k, &good, &t), 0);
  expect_same_position(k, before);
}

TEST(Convert, MarkerBecomesEndingEntry) {
  Banmen position;
  Kifu record;
  const Sashite move = UsiMove(position, "7g7f");
  record.Append(move, position, 0);
  record.Append(Sashite::Marker(kSashiteChudan, 1), position, 0);
  history_move entries[3];
  ASSERT_EQ(history_from_kifu(record, entries, 3), 2);
  EXPECT_EQ(entries[0].is_move, 0);  // newest first: the marker
  EXPECT_EQ(entries[1].is_move, 1);
  EXPECT_EQ(entries[1].from_file, 7);
  EXPECT_EQ(entries[2].is_move, 0);
  // Too little room keeps the end entry.
  EXPECT_EQ(history_from_kifu(record, entries, 2), 1);
  EXPECT_EQ(entries[1].is_move, 0);
}

TEST(Convert, PredictedReplyWords) {
  struct reply_case {
    const char* sfen;  // the position after the chosen move (the replier to move)
    const char* usi;
    uint32_t word;
  } cases[] = {
      {"lnsgkgsnl/1r5b1/pppppp1pp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w p 1", "P*5e",
       12 | 1 << 4 | 5 << 8 | 5 << 12},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b P 1", "P*1e", 11 | 1 << 4 | 1 << 8 | 5 << 12},
      {SFEN_HIRATE, "8h7g", 8 | 8 << 4 | 7 << 8 | 7 << 12},
      // A promoting capture: squares and bit 16, nothing of the captured piece.
      {"4k4/9/9/9/9/9/1P7/1r7/4K4 w - 1", "8h8g+", 8 | 8 << 4 | 8 << 8 | 7 << 12 | 1 << 16},
  };
  for (const reply_case& c : cases) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(c.sfen, &k)) << c.sfen;
    te t;
    ASSERT_TRUE(usi_to_te(&k, c.usi, &t)) << c.usi;
    const uint32_t word = pack_yosoku(&k, pack_te(&t));
    EXPECT_EQ(word, c.word) << c.usi;
    const Sashite back = unpack_yosoku(word);
    EXPECT_EQ(back.to_file, word >> 8 & 0xF);
    EXPECT_EQ(back.promote, word >> 16 & 1);
    EXPECT_EQ(back.kind, kSashiteMove);
  }
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen(SFEN_HIRATE, &k));
  EXPECT_EQ(pack_yosoku(&k, PACKED_PASS), 0u);
}

TEST(Convert, DropResultNamesHandAndType) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w g 1", &k));
  te t;
  ASSERT_TRUE(usi_to_te(&k, "G*5e", &t));
  const Sashite s = sashite_from_te(t, 1);
  EXPECT_EQ(s, Sashite(12, kKin, 5, 5));
}

}  // namespace
