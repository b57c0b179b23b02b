// Games, files and comparisons shared by the record-file tests: a game played
// move by move from a position, the fixed clock the golden files are written
// with, CP932 fixtures written as UTF-8 in the tests, and a snapshot of
// everything a record file carries, to compare games read with games written.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/kifu.h"
#include "model/records/record_clock.h"
#include "model/records/text_reader.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"
#include "tests/model/kifu_fixture.h"

namespace record_test {

// Sat 2024/03/09 14:05:07, the date of every golden file.
inline std::tm GoldenTime() {
  std::tm time{};
  time.tm_year = 2024 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 9;
  time.tm_hour = 14;
  time.tm_min = 5;
  time.tm_sec = 7;
  time.tm_wday = 6;
  return time;
}

// CP932 bytes of a fixture written in UTF-8.
inline std::string Cp(std::string_view utf8) {
  auto bytes = utf8_to_cp932(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or("");
}

// A move in USI ("7g7f", "5d5c+", "P*5e") completed on the position.
inline Sashite Usi(const Banmen& position, std::string_view usi) {
  auto rank = [](char c) { return c - 'a' + 1; };
  Sashite move;
  if (usi.size() >= 4 && usi[1] == '*') {
    const std::string_view letters = " PLNSGBR";
    const int type = static_cast<int>(letters.find(usi[0]));
    move = Sashite(Banmen::kHandColumn[position.teban], type, usi[2] - '0', rank(usi[3]));
  } else {
    move = Sashite(usi[0] - '0', rank(usi[1]), usi[2] - '0', rank(usi[3]), kNoKoma, kNoKoma, usi.size() > 4 && usi[4] == '+');
  }
  EXPECT_TRUE(position.CompleteMove(move)) << usi;
  return move;
}

// Appends moves and markers to a game the way the front end does, keeping the
// current ply at the end of the record.
class GameBuilder {
 public:
  explicit GameBuilder(Taikyoku& game) : game_(game) {}

  GameBuilder& From(std::string_view sfen) {
    game_.ReplaceRecord(std::make_unique<Kifu>(), SfenPosition(sfen));
    return *this;
  }
  GameBuilder& Play(std::string_view usi, int seconds) {
    const Sashite move = Usi(game_.banmen, usi);
    Banmen after = game_.banmen;
    EXPECT_TRUE(after.DoMove(move, 1)) << usi;
    game_.kifu->Append(move, game_.banmen, seconds);
    Finish(after);
    return *this;
  }
  GameBuilder& Marker(int kind, int seconds = 0) {
    game_.kifu->Append(Sashite::Marker(kind, game_.banmen.teban), game_.banmen, seconds);
    Finish(game_.banmen);
    return *this;
  }
  GameBuilder& Players(std::string first, std::string second) {
    game_.name[0] = std::move(first);
    game_.name[1] = std::move(second);
    return *this;
  }

 private:
  void Finish(const Banmen& position) {
    game_.banmen = position;
    game_.current_ply = game_.kifu->Count() - 1;
    game_.current_node = game_.kifu->Tail();
  }
  Taikyoku& game_;
};

// The start of the golden game: first player to move, eleven pawns in hand.
inline constexpr std::string_view kGoldenStart = "lnsgkgsnl/1r5b1/p1p1p1p1p/9/9/9/P7P/1B5R1/LNSGKGSNL b 11P 1";

// The golden game: drops, promotions, 同, captures of promoted pieces, more
// than ten pawns in hand, a move of more than 100 minutes and, when asked,
// every marker kind but the record head after its moves.
inline void BuildGoldenGame(Taikyoku& game, bool every_marker) {
  GameBuilder builder(game);
  builder.From(kGoldenStart).Players("先手ｶﾅ太郎", "KVSHOGI-Lv3");
  builder.Play("P*5e", 3).Play("5c5d", 12).Play("5e5d", 1).Play("4a5b", 65).Play("5d5c+", 7);
  builder.Play("5b5c", 30).Play("P*5d", 6125).Play("5c5d", 4).Play("8h3c+", 9).Play("2a3c", 3599);
  builder.Play("2h2b+", 0).Play("B*5e", 61);
  if (every_marker) {
    for (int kind = kSashiteMatta; kind <= kSashiteGoteRenzokuOute; ++kind) {
      if (kind != kSashiteKifuHead) builder.Marker(kind, kind);
    }
  } else {
    builder.Marker(kSashiteToryo, 15);
  }
}

// Everything a record file may carry of a game.
struct GameSnapshot {
  struct Node {
    Sashite move;
    int seconds;
    friend bool operator==(const Node&, const Node&) = default;
  };
  std::vector<Node> nodes;
  Banmen position;
  int current_ply = 0;
  std::string name[2];
  int player_type[2] = {0, 0};
  int level[2] = {0, 0};

  friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

inline GameSnapshot Snapshot(const Taikyoku& game) {
  GameSnapshot snapshot;
  for (const KifuNode* node = game.kifu->Head()->next; node != nullptr; node = node->next) {
    snapshot.nodes.push_back({node->move, node->seconds});
  }
  snapshot.position = game.banmen;
  snapshot.current_ply = game.current_ply;
  for (int side = 0; side < 2; ++side) {
    snapshot.name[side] = game.name[side];
    snapshot.player_type[side] = game.player_type[side];
    snapshot.level[side] = game.level[side];
  }
  return snapshot;
}

inline void PrintTo(const GameSnapshot& s, std::ostream* out) {
  *out << "{" << WriteSfen(s.position) << ", ply " << s.current_ply << ", names '" << s.name[0] << "' '" << s.name[1]
       << "', types " << s.player_type[0] << s.player_type[1] << ", levels " << s.level[0] << s.level[1] << ", nodes";
  for (const auto& node : s.nodes) {
    const Sashite& m = node.move;
    *out << " [" << int(m.from_file) << int(m.from_rank) << int(m.to_file) << int(m.to_rank) << " p" << int(m.piece)
         << " c" << int(m.captured) << (m.promote ? "+" : "") << " k" << int(m.kind) << " " << node.seconds << "s]";
  }
  *out << "}";
}

using Writer = int (*)(const Taikyoku&, TextWriter&, int);
using Reader = int (*)(Taikyoku&, TextReader&);

// The bytes a writer makes with the golden clock.
inline std::string Written(Writer write, const Taikyoku& game, int position_only = 0) {
  FixedRecordClock clock(GoldenTime());
  ScopedRecordClock use(clock);
  StringWriter out;
  EXPECT_EQ(write(game, out, position_only), 1);
  return out.str();
}

inline int ReadBytes(Reader read, Taikyoku& game, std::string bytes) {
  StringReader in(std::move(bytes));
  return read(game, in);
}

inline std::string DataPath(const std::string& name) {
  return std::string(KORVANE2_SOURCE_DIR) + "/tests/model/records/data/" + name;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares bytes with a golden file; with KORVANE2_UPDATE_GOLDEN set in the
// environment the file is rewritten instead (review the difference before
// committing it).
inline void ExpectGolden(const std::string& bytes, const std::string& name) {
  const std::string path = DataPath(name);
  if (std::getenv("KORVANE2_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  EXPECT_EQ(bytes, FileBytes(path)) << "differs from " << path;
}

// A record of up to `plies` random legal moves from the even game.
inline void RandomGame(Taikyoku& game, uint32_t seed, int plies) {
  std::mt19937 rng(seed);
  game.ReplaceRecord(std::make_unique<Kifu>(), Banmen());
  for (int ply = 0; ply < plies; ++ply) {
    const std::vector<Sashite> legal = banmen_legal_moves(game.banmen);
    if (legal.empty()) break;
    const Sashite move = legal[rng() % legal.size()];
    Banmen after = game.banmen;
    after.DoMove(move, 1);
    game.kifu->Append(move, game.banmen, static_cast<int>(rng() % 200));
    game.banmen = after;
  }
  game.current_ply = game.kifu->Count() - 1;
  game.current_node = game.kifu->Tail();
}

}  // namespace record_test
