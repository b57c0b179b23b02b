// Random games, seeded, through every writer and back: the moves, the start
// position, the ending and the seconds are the same (ZPX keeps the position
// alone). The games start from every named handicap and end with every marker
// the formats write, and together hold drops, promotions, declined
// promotions and captures of promoted pieces.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/teaiwari.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

struct Features {
  int drops = 0, promotions = 0, declined = 0, promoted_captures = 0;
};

// Up to `plies` random legal moves from a named handicap, then a marker.
void RandomHandicapGame(Taikyoku& game, uint32_t seed, int plies, int marker, Features& seen) {
  std::mt19937 rng(seed);
  const auto names = teaiwari_names();
  int word;
  do {
    word = names[rng() % names.size()].word;
  } while (word == kTeaiwariTsumeShogi);
  Banmen start;
  start.SetTeaiwari(word);
  game.ReplaceRecord(std::make_unique<Kifu>(), start);
  for (int ply = 0; ply < plies; ++ply) {
    const std::vector<Sashite> legal = banmen_legal_moves(game.banmen);
    if (legal.empty()) break;
    const Sashite move = legal[rng() % legal.size()];
    seen.drops += move.IsDrop();
    seen.promotions += move.promote;
    seen.promoted_captures += koma_type(move.captured) > kGyoku;
    if (!move.promote && !move.IsDrop()) {
      Sashite promoted = move;
      promoted.promote = 1;
      seen.declined += game.banmen.CheckMove(promoted, 1) != Banmen::kIllegal;
    }
    Banmen after = game.banmen;
    after.DoMove(move, 1);
    game.kifu->Append(move, game.banmen, static_cast<int>(rng() % 7000));
    game.banmen = after;
  }
  game.kifu->Append(Sashite::Marker(marker, game.banmen.teban), game.banmen, 0);
  game.current_ply = game.kifu->Count() - 1;
  game.current_node = game.kifu->Tail();
}

// What a format keeps of a marker: KIF writes both perpetual-check ends as
// 千日手 and keeps a marker's time; CSA keeps every marker but no time on it.
Sashite KeptMarker(Reader read, const Sashite& marker) {
  if (read == ReadKif && (marker.kind == kSashiteSenteRenzokuOute || marker.kind == kSashiteGoteRenzokuOute)) {
    return Sashite::Marker(kSashiteSennichite, marker.Side());
  }
  return marker;
}

TEST(RecordRoundTripTest, RandomGamesReadBackFromEveryWriter) {
  const int kMarkers[] = {kSashiteChudan,      kSashiteToryo,  kSashiteJikangire, kSashiteHansokuMake,
                          kSashiteHansokuKachi, kSashiteMake,   kSashiteTsumi,     kSashiteKachi,
                          kSashiteSennichite,  kSashiteJishogi, kSashiteSenteRenzokuOute, kSashiteGoteRenzokuOute};
  const struct {
    Writer write;
    Reader read;
    const char* name;
  } formats[] = {{WriteKif, ReadKif, "KIF"}, {WriteCsa, ReadCsa, "CSA"}};
  Features seen;
  uint32_t seed = 1;
  for (int round = 0; round < 4; ++round) {
    for (int marker : kMarkers) {
      Taikyoku game;
      RandomHandicapGame(game, seed, 40 + static_cast<int>(seed % 5) * 40, marker, seen);
      Banmen start;
      ASSERT_TRUE(GameStartPosition(game, start));
      for (const auto& format : formats) {
        Taikyoku read;
        ASSERT_EQ(ReadBytes(format.read, read, Written(format.write, game)), 1) << format.name << " seed " << seed;
        Banmen read_start;
        ASSERT_TRUE(GameStartPosition(read, read_start));
        EXPECT_EQ(read_start, start) << format.name << " seed " << seed;
        GameSnapshot expected = Snapshot(game);
        expected.nodes.back().move = KeptMarker(format.read, expected.nodes.back().move);
        if (format.read == ReadCsa) expected.nodes.back().seconds = 0;
        EXPECT_EQ(Snapshot(read).nodes, expected.nodes) << format.name << " seed " << seed;
        EXPECT_EQ(read.banmen, game.banmen) << format.name << " seed " << seed;
      }
      Taikyoku read;
      ASSERT_EQ(ReadBytes(ReadZpx, read, Written(WriteZpx, game)), 1) << "ZPX seed " << seed;
      EXPECT_EQ(read.banmen, start) << "ZPX seed " << seed;
      ++seed;
    }
  }
  EXPECT_GT(seen.drops, 0);
  EXPECT_GT(seen.promotions, 0);
  EXPECT_GT(seen.declined, 0);
  EXPECT_GT(seen.promoted_captures, 0);
}

}  // namespace
