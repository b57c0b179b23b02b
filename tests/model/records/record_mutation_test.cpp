// Every reader over damaged files: good files of each format, mutated and cut
// by a seeded generator. A reader must neither crash nor touch memory outside
// its buffers (the suite runs under the address and undefined-behaviour
// sanitizers in CI), must leave the game as it was when it refuses a file,
// and must leave a consistent game when it accepts one: the record replays
// from its start to the current position, and the game saves as KIF and CSA
// files that read back with the same moves.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/records/record_draft.h"
#include "model/records/record_encoding.h"
#include "model/records/record_files.h"
#include "tests/model/records/kvs_fixture.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

constexpr int kMutantsPerReader = 3000;

// A file other software wrote (tests/data/records_real/), as the readers see it.
std::string RealFile(const std::string& name, RecordFormat format) {
  const std::string path = std::string(KORVANE2_SOURCE_DIR) + "/tests/data/records_real/" + name;
  return RecordBytesAsCp932(FileBytes(path), format, RecordExtensionIsUtf8(path));
}

std::vector<std::string> KifSeeds() {
  Taikyoku game;
  BuildGoldenGame(game, true);
  std::vector<std::string> seeds = {Written(WriteKif, game), Written(WriteKif, game, 1)};
  RandomGame(game, 7, 120);
  seeds.push_back(Written(WriteKif, game));
  GameBuilder(game).From("4k4/9/4+L4/9/9/9/9/9/4K4 w R2BPg10p 1");
  seeds.push_back(Written(WriteKif, game, 1));
  for (const char* name : {"jkf_20081220kyoochi.kif", "jkf_32ryu-cumbersome.kif", "jkf_shogidb2.kifu"}) {
    seeds.push_back(RealFile(name, Taikyoku::kFormatKif));
  }
  return seeds;
}

// UTF-8 KIF files, damaged before their conversion.
std::vector<std::string> Utf8KifSeeds() {
  return {FileBytes(std::string(KORVANE2_SOURCE_DIR) + "/tests/data/records_real/jkf_shogidb2.kifu"),
          FileBytes(std::string(KORVANE2_SOURCE_DIR) + "/tests/data/records_real/jkf_no_henka.kifu")};
}

int ReadUtf8Kif(Taikyoku& game, TextReader& reader) {
  std::string bytes;
  char chunk[4096];
  while (size_t n = reader.ReadBytes(chunk, sizeof chunk)) bytes.append(chunk, n);
  StringReader converted(RecordBytesAsCp932(bytes, Taikyoku::kFormatKif, true));
  return ReadKif(game, converted);
}

std::vector<std::string> CsaSeeds() {
  Taikyoku game;
  BuildGoldenGame(game, true);
  std::vector<std::string> seeds = {Written(WriteCsa, game), Written(WriteCsa, game, 1)};
  seeds.push_back("V2.2\nN+a\nN-b\nPI82HI22KA\n-\n-5142OU,T10\n+7776FU\nT2\n%TORYO\n");
  for (const char* name : {"jkf_2005_YAMADA_GPS.csa", "jkf_v2.csa", "jkf_illegal_win.csa"}) {
    seeds.push_back(RealFile(name, Taikyoku::kFormatCsa));
  }
  return seeds;
}

std::vector<std::string> ZpxSeeds() {
  Taikyoku game;
  BuildGoldenGame(game, true);
  return {Written(WriteZpx, game), Written(WriteZpx, game, 1)};
}

std::vector<std::string> KvsSeeds() {
  Taikyoku game;
  BuildGoldenGame(game, false);
  return {FromGame(game, 0, 1).Bytes(), FromGame(game, 6, 9).Bytes(), FromGame(game, 12, 1).Bytes()};
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  std::string Mutate(std::string bytes) {
    const int edits = 1 + Below(4);
    for (int i = 0; i < edits && !bytes.empty(); ++i) Edit(bytes);
    return bytes;
  }

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : rng_() % n; }

  void Edit(std::string& bytes) {
    static const char kTelling[] = {'\0', '\xFF', '\n', '\r', ',', ' ', '0', '9', '(', ')', '<', '>',
                                    '$',  '#',    '[',  ']',  '+', '-', '%', '\'', '\x81', '\x82', '\x7F', '\xB6'};
    const size_t at = Below(bytes.size());
    switch (Below(6)) {
      case 0:
        bytes[at] = static_cast<char>(rng_());
        break;
      case 1:
        bytes[at] = kTelling[Below(sizeof kTelling)];
        break;
      case 2:
        bytes.erase(at, 1 + Below(16));
        break;
      case 3:
        bytes.insert(Below(bytes.size() + 1), bytes.substr(at, 1 + Below(64)));
        break;
      case 4:
        bytes.resize(at);
        break;
      case 5: {
        const size_t line = bytes.find('\n', at);
        if (line != std::string::npos) bytes.insert(Below(bytes.size() + 1), bytes.substr(at, line - at + 1));
        break;
      }
    }
  }

  std::mt19937 rng_;
};

std::vector<GameSnapshot::Node> Moves(const Taikyoku& game) {
  std::vector<GameSnapshot::Node> moves;
  for (const auto& node : Snapshot(game).nodes) {
    if (node.move.IsMove()) moves.push_back(node);
  }
  return moves;
}

// A game a reader accepted: it replays, and it saves and reads back.
void ExpectSound(const Taikyoku& game, const std::string& what) {
  Banmen start;
  ASSERT_TRUE(GameStartPosition(game, start)) << what;
  Banmen end = start;
  ASSERT_TRUE(RedoMoves(end, game.kifu->Head(), game.kifu->Count() - 1)) << what;
  EXPECT_EQ(end, game.banmen) << what;
  EXPECT_EQ(game.current_ply, game.kifu->Count() - 1) << what;
  for (const std::string& name : game.name) EXPECT_LE(cp932_length(name), 63u) << what;

  const std::pair<Writer, Reader> formats[] = {{WriteKif, ReadKif}, {WriteCsa, ReadCsa}};
  for (auto [write, read] : formats) {
    Taikyoku again;
    ASSERT_EQ(ReadBytes(read, again, Written(write, game)), 1) << what;
    EXPECT_EQ(Moves(again), Moves(game)) << what;
  }
  Written(WriteZpx, game);
}

void RunMutants(Reader read, const std::vector<std::string>& seeds, uint32_t seed, const char* format) {
  Mutator mutator(seed);
  Taikyoku original;
  BuildGoldenGame(original, false);
  const GameSnapshot before = Snapshot(original);
  int accepted = 0;
  for (int i = 0; i < kMutantsPerReader; ++i) {
    const std::string bytes = mutator.Mutate(seeds[i % seeds.size()]);
    const std::string what = std::string(format) + " mutant " + std::to_string(i);
    Taikyoku game;
    BuildGoldenGame(game, false);
    if (ReadBytes(read, game, bytes)) {
      ++accepted;
      ExpectSound(game, what);
    } else {
      EXPECT_EQ(Snapshot(game), before) << what;
    }
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %d of %d mutants accepted\n", format, accepted, kMutantsPerReader);
  // The loop is only worth its time when damaged files get both answers.
  EXPECT_GT(accepted, kMutantsPerReader / 20) << format;
  EXPECT_LT(accepted, kMutantsPerReader) << format;
}

TEST(RecordMutationTest, KifReader) { RunMutants(ReadKif, KifSeeds(), 101, "kif"); }
TEST(RecordMutationTest, CsaReader) { RunMutants(ReadCsa, CsaSeeds(), 202, "csa"); }
TEST(RecordMutationTest, ZpxReader) { RunMutants(ReadZpx, ZpxSeeds(), 303, "zpx"); }
TEST(RecordMutationTest, KvsReader) { RunMutants(ReadKvs, KvsSeeds(), 404, "kvs"); }
TEST(RecordMutationTest, Utf8KifReader) { RunMutants(ReadUtf8Kif, Utf8KifSeeds(), 505, "utf-8 kif"); }

}  // namespace
