// Making and taking back moves: every generated move played and taken back
// gives back all 184 bytes, the generator and the legality check agree move
// for move, and moves that do not fit the position are refused unchanged.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/banmen.h"
#include "model/teaiwari.h"
#include "model/banmen_sfen.h"

namespace {

const char* const kMiddleGames[] = {
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "R8/2K1S1SSk/4B4/9/9/9/9/9/1L1L1L3 b RBGSNLP3g3n17p 1",
    "ln1g3+Rl/1ks1g4/1pppp1+B1p/p4s3/9/P1P1P4/1P1PSPP+bP/1+rG1G4/LNSK3NL b 2Pn2p 1",
};

// The even game, every named handicap and the middle games, each also mirrored.
std::vector<Banmen> RootPositions() {
  std::vector<Banmen> roots;
  for (const TeaiwariName& name : teaiwari_names()) {
    Banmen position;
    position.SetTeaiwari(name.word);
    roots.push_back(position);
  }
  for (const char* sfen : kMiddleGames) roots.push_back(SfenPosition(sfen));
  const size_t count = roots.size();
  for (size_t i = 0; i < count; ++i) roots.push_back(MirroredPosition(roots[i]));
  return roots;
}

std::vector<Sashite> Moves(const Banmen& position) {
  Sashite moves[Banmen::kMaxMoves];
  return std::vector<Sashite>(moves, moves + position.GenMoves(moves));
}

bool KingCapturable(const Banmen& position, int side) {
  Banmen attacker = position;
  attacker.teban = 1 - side;
  Sashite moves[Banmen::kMaxMoves];
  return attacker.GenMoves(moves, Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny, kGyoku) > 0;
}

// Plays a generated move, checks the position it leads to, takes it back and
// checks that every byte came back.
void PlayAndTakeBack(Banmen& position, const Sashite& move, int depth) {
  const Banmen before = position;
  ASSERT_EQ(position.DoMove(move, 1), 1) << WriteSfen(before) << " " << WriteUsiMove(move);
  for (int side = 0; side < 2; ++side)
    ASSERT_EQ(position.IsOute(side) != 0, KingCapturable(position, side)) << WriteSfen(position) << " side " << side;
  if (depth > 1)
    for (const Sashite& reply : Moves(position)) PlayAndTakeBack(position, reply, depth - 1);
  ASSERT_EQ(position.UndoMove(move), 1) << WriteSfen(before) << " " << WriteUsiMove(move);
  ASSERT_EQ(position, before) << WriteSfen(before) << " " << WriteUsiMove(move);
}

TEST(BanmenPlay, MakeThenUnmakeGivesBackEveryByte) {
  for (Banmen position : RootPositions())
    for (const Sashite& move : Moves(position)) PlayAndTakeBack(position, move, 2);
}

// Every origin, destination and promote flag, completed from the position:
// the strict check accepts it exactly when the generator lists it, and the
// promotion class fits the flag.
void ExpectCheckAgreesWithGenerator(const Banmen& position) {
  const std::vector<Sashite> generated = Moves(position);
  std::set<std::tuple<int, int, int, int, int>> listed;
  for (const Sashite& m : generated) listed.insert({m.from_file, m.from_rank, m.to_file, m.to_rank, m.promote});

  std::vector<std::pair<int, int>> origins;
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file)
      if (position.At(file, rank) && koma_side(position.At(file, rank)) == position.teban) origins.push_back({file, rank});
  for (int type = kFu; type <= kHisha; ++type)
    if (position.Hand(position.teban, type)) origins.push_back({Banmen::kHandColumn[position.teban], type});

  for (const auto& [from_file, from_rank] : origins) {
    for (int to = 0; to < 81; ++to) {
      for (int promote = 0; promote < 2; ++promote) {
        Sashite m(from_file, from_rank, to % 9 + 1, to / 9 + 1, kNoKoma, kNoKoma, promote);
        ASSERT_EQ(position.CompleteMove(m), 1);
        const int strict = position.CheckMove(m, 1);
        const bool in_list = listed.count({m.from_file, m.from_rank, m.to_file, m.to_rank, m.promote}) > 0;
        ASSERT_EQ(strict != Banmen::kIllegal, in_list) << WriteSfen(position) << " " << WriteUsiMove(m);
        if (in_list) {
          EXPECT_TRUE(promote ? strict >= Banmen::kPromoteCompulsory : strict != Banmen::kPromoteCompulsory)
              << WriteSfen(position) << " " << WriteUsiMove(m) << " class " << strict;
        }
      }
    }
  }
}

TEST(BanmenPlay, GeneratorAndCheckMoveAgree) {
  for (Banmen position : RootPositions()) {
    ExpectCheckAgreesWithGenerator(position);
    for (const Sashite& move : Moves(position)) {
      Banmen child = position;
      child.DoMove(move, 1);
      ExpectCheckAgreesWithGenerator(child);
    }
  }
}

struct CaptureCase {
  const char* sfen;
  const char* usi;
  int hand_type;  // what the mover's hand gains; 0 for a king
};

// A captured piece goes to the hand unpromoted, a captured king to no hand;
// taking the move back restores both exactly.
TEST(BanmenPlay, CapturesAndTheirTakeBack) {
  const CaptureCase cases[] = {
      {"4k4/9/9/9/4+r4/4R4/9/9/4K4 b - 1", "5f5e", kHisha},
      {"4k4/9/4+b4/9/9/4R4/9/9/4K4 b - 1", "5f5c+", kKaku},
      {"4k4/9/9/9/4+p4/4R4/9/9/4K4 b - 1", "5f5e", kFu},
      {"4k4/9/9/9/4s4/4R4/9/9/4K4 b - 1", "5f5e", kGin},
      {"4k4/9/9/9/9/4R4/9/9/4K4 b - 1", "5f5a+", 0},  // the king, left exposed
  };
  for (const CaptureCase& c : cases) {
    for (const bool mirror : {false, true}) {
      Banmen position = SfenPosition(c.sfen);
      if (mirror) position = MirroredPosition(position);
      const int side = position.teban;
      const Banmen before = position;
      const Sashite move = UsiMove(position, mirror ? MirroredUsi(c.usi) : std::string(c.usi));
      ASSERT_EQ(position.DoMove(move, 1), 1) << c.sfen << " " << c.usi;
      for (int type = kFu; type <= kGyoku; ++type)
        EXPECT_EQ(position.Hand(side, type), before.Hand(side, type) + (type == c.hand_type)) << c.usi << " type " << type;
      EXPECT_EQ(position.teban, 1 - side);
      ASSERT_EQ(position.UndoMove(move), 1) << c.sfen << " " << c.usi;
      EXPECT_EQ(position, before) << c.sfen << " " << c.usi;
    }
  }
}

TEST(BanmenPlay, DoMoveRefusesWhatDoesNotFit) {
  const Banmen even;
  const Sashite cases[] = {
      Sashite(7, 7, 7, 6, koma_of(kHisha, 0), kNoKoma),          // not the piece on the origin
      Sashite(7, 7, 7, 6, koma_of(kFu, 0), koma_of(kFu, 1)),  // nothing to capture there
      Sashite(8, 8, 7, 7, koma_of(kKaku, 0), kNoKoma),           // claims an empty destination
      Sashite(11, kFu, 5, 5, koma_of(kFu, 0), kNoKoma),          // nothing in hand
      Sashite(3, 3, 3, 4, koma_of(kFu, 1), kNoKoma),             // not the side to move
      Sashite(7, 7, 7, 6, koma_of(kFu, 0), kNoKoma, 0, kSashiteChudan),
      Sashite::Marker(kSashiteToryo, 0),
  };
  for (const Sashite& m : cases) {
    Banmen position;
    EXPECT_EQ(position.DoMove(m, 1), 0) << WriteUsiMove(m);
    EXPECT_EQ(position, even) << WriteUsiMove(m);
  }
}

TEST(BanmenPlay, UndoMoveRefusesWhatWasNotPlayed) {
  Banmen played;
  const Sashite pawn = UsiMove(played, "7g7f");
  ASSERT_EQ(played.DoMove(pawn, 1), 1);
  Banmen with_drop = SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b P 1");
  const Sashite drop = UsiMove(with_drop, "P*5e");
  ASSERT_EQ(with_drop.DoMove(drop, 1), 1);

  const struct {
    const Banmen* position;
    Sashite move;
  } cases[] = {
      {&played, UsiMove(Banmen(), "2g2f")},                                // another move
      {&played, Sashite(7, 7, 7, 6, koma_of(kFu, 0), kNoKoma, 1)},             // not promoted there
      {&played, Sashite(7, 7, 7, 6, koma_of(kFu, 0), koma_of(kFu, 1))},  // nothing in hand to give back
      {&played, Sashite(8, 8, 7, 6, koma_of(kFu, 0), kNoKoma)},                // the origin is occupied
      {&played, Sashite(7, 7, 7, 6, koma_of(kFu, 0), kNoKoma, 0, kSashiteMatta)},
      {&with_drop, Sashite(12, kFu, 5, 5, koma_of(kFu, 0))},             // not the mover's hand
      {&with_drop, Sashite(11, kKyo, 5, 5, koma_of(kFu, 0))},            // from rank is not the type
  };
  for (const auto& c : cases) {
    Banmen position = *c.position;
    EXPECT_EQ(position.UndoMove(c.move), 0) << WriteUsiMove(c.move);
    EXPECT_EQ(position, *c.position) << WriteUsiMove(c.move);
  }
}

struct EditorCase {
  const char* sfen;
  Sashite move;      // completed from the position first
  int result;
  const char* after;  // the SFEN after; nullptr when refused
};

// The board editor's free placement (DoMove without rules).
TEST(BanmenPlay, EditorPlacement) {
  const EditorCase cases[] = {
      // A rook from the hand onto an enemy knight: the knight goes to that hand.
      {"4k4/9/9/9/4n4/9/9/9/4K4 b R 1", Sashite(11, kHisha, 5, 5), 1, "4k4/9/9/9/4R4/9/9/9/4K4 b N 1"},
      // Onto a promoted knight: it goes unpromoted.
      {"4k4/9/9/9/4+n4/9/9/9/4K4 b R 1", Sashite(11, kHisha, 5, 5), 1, "4k4/9/9/9/4R4/9/9/9/4K4 b N 1"},
      // On the board the displaced piece takes the origin.
      {"4k4/9/9/9/4n4/9/9/4R4/4K4 b - 1", Sashite(5, 8, 5, 5), 1, "4k4/9/9/9/4R4/9/9/4n4/4K4 b - 1"},
      // Into a hand, unpromoted; a king goes to no hand, nor is it displaced.
      {"4k4/9/9/9/4+b4/9/9/9/4K4 b - 1", Sashite(5, 5, 11, 0), 1, "4k4/9/9/9/9/9/9/9/4K4 b B 1"},
      {"4k4/9/9/9/9/9/9/9/4K4 b - 1", Sashite(5, 9, 12, 0), 0, nullptr},
      {"4k4/9/9/9/9/9/9/9/4K4 b R 1", Sashite(11, kHisha, 5, 1), 0, nullptr},
      // Onto its own square with the flag: the next of the four states.
      {"4k4/9/9/9/4P4/9/9/9/4K4 b - 1", Sashite(5, 5, 5, 5, kNoKoma, kNoKoma, 1), 1, "4k4/9/9/9/4+P4/9/9/9/4K4 b - 1"},
      {"4k4/9/9/9/4+P4/9/9/9/4K4 b - 1", Sashite(5, 5, 5, 5, kNoKoma, kNoKoma, 1), 1, "4k4/9/9/9/4p4/9/9/9/4K4 b - 1"},
      {"4k4/9/9/9/4+p4/9/9/9/4K4 b - 1", Sashite(5, 5, 5, 5, kNoKoma, kNoKoma, 1), 1, "4k4/9/9/9/4P4/9/9/9/4K4 b - 1"},
      {"4k4/9/9/9/4G4/9/9/9/4K4 b - 1", Sashite(5, 5, 5, 5, kNoKoma, kNoKoma, 1), 1, "4k4/9/9/9/4g4/9/9/9/4K4 b - 1"},
      {"4k4/9/9/9/4P4/9/9/9/4K4 b - 1", Sashite(5, 5, 5, 5), 0, nullptr},
  };
  for (const EditorCase& c : cases) {
    Banmen position = SfenPosition(c.sfen);
    const Banmen before = position;
    Sashite move = c.move;
    ASSERT_EQ(position.CompleteMove(move), 1) << c.sfen;
    EXPECT_EQ(position.DoMove(move, 0), c.result) << c.sfen << " " << WriteUsiMove(move);
    if (c.after) {
      const Banmen after = SfenPosition(c.after);
      EXPECT_EQ(WriteSfen(position), WriteSfen(after)) << c.sfen;
      for (int type = kFu; type <= kGyoku; ++type) EXPECT_EQ(position.Box(type), before.Box(type)) << c.sfen;
    } else {
      EXPECT_EQ(position, before) << c.sfen;
    }
  }
  // Into the box and out of it again.
  Banmen position = SfenPosition("4k4/9/9/9/4S4/9/9/9/4K4 b - 1");
  const int silvers_in_box = position.Box(kGin);
  Sashite to_box(5, 5, kBoxFile, 0);
  ASSERT_EQ(position.CompleteMove(to_box), 1);
  ASSERT_EQ(position.DoMove(to_box, 0), 1);
  EXPECT_EQ(position.Box(kGin), silvers_in_box + 1);
  EXPECT_EQ(position.At(5, 5), kKomaEmpty);
  Sashite from_box(kBoxFile, kGin, 4, 4);
  ASSERT_EQ(position.CompleteMove(from_box), 1);
  ASSERT_EQ(position.DoMove(from_box, 0), 1);
  EXPECT_EQ(position.Box(kGin), silvers_in_box);
  EXPECT_EQ(position.At(4, 4), koma_of(kGin, 0));
}

}  // namespace
