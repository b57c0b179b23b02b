// Every notation text names one move only: a reader who knows the position
// and the previous move finds exactly the move that was written, and no
// other, from the text alone. Checked for every generated move of crowded
// positions (many pieces of one kind round one square, dragons and horses,
// pieces in hand), for both players.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/banmen_sfen.h"
#include "model/koma.h"
#include "model/notation.h"

namespace {

// What a reader takes from a notation text.
struct Reading {
  int side = -1;
  int to_file = 0, to_rank = 0;
  int type = 0;
  std::string vertical;    // 上, 寄, 引 or empty
  std::string horizontal;  // 右, 左, 直 or empty
  bool drop = false;
  int promote = -1;  // 1 成, 0 不成, -1 not said
};

bool Take(std::string_view& text, std::string_view token) {
  if (!text.starts_with(token)) return false;
  text.remove_prefix(token.size());
  return true;
}

bool Read(std::string_view text, int prev_file, int prev_rank, Reading& r) {
  static const char* const files[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  static const char* const ranks[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  // Two-kanji names first, so that 成香 is not read as 成.
  static const std::pair<const char*, int> names[] = {
      {"成香", kNariKyo}, {"成桂", kNariKei}, {"成銀", kNariGin}, {"歩", kFu},  {"香", kKyo},
      {"桂", kKei},       {"銀", kGin},       {"金", kKin},       {"角", kKaku}, {"飛", kHisha},
      {"玉", kGyoku},     {"と", kTokin},     {"馬", kUma},       {"龍", kRyu}};
  if (Take(text, "▲")) r.side = 0;
  else if (Take(text, "△")) r.side = 1;
  else return false;
  if (Take(text, "同　")) {
    r.to_file = prev_file;
    r.to_rank = prev_rank;
  } else {
    for (int f = 0; f < 9 && !r.to_file; ++f)
      if (Take(text, files[f])) r.to_file = f + 1;
    for (int k = 0; k < 9 && !r.to_rank; ++k)
      if (Take(text, ranks[k])) r.to_rank = k + 1;
    if (!r.to_file || !r.to_rank) return false;
  }
  for (const auto& [name, type] : names)
    if (!r.type && Take(text, name)) r.type = type;
  if (!r.type) return false;
  for (const char* h : {"右", "左", "直"})
    if (r.horizontal.empty() && Take(text, h)) r.horizontal = h;
  for (const char* v : {"上", "寄", "引"})
    if (r.vertical.empty() && Take(text, v)) r.vertical = v;
  r.drop = Take(text, "打");
  if (Take(text, "不成")) r.promote = 0;
  else if (Take(text, "成")) r.promote = 1;
  return text.empty();
}

// Toward the mover's left in files, toward its back in ranks.
int Leftward(int side, int from, int to) { return side == 0 ? from - to : to - from; }
int Backward(int side, int from, int to) { return side == 0 ? to - from : from - to; }

std::string VerticalOf(int side, const Sashite& m) {
  const int d = Backward(side, m.from_rank, m.to_rank);
  return d < 0 ? "上" : d == 0 ? "寄" : "引";
}

// The moves that fit a reading: the kind to the square; drops only with 打,
// and a board piece before a drop otherwise; the promotion as said (both
// forms when nothing is said); the vertical word; 直 a straight step
// forward; 右 / 左 the pieces furthest to the mover's right / left of those.
std::vector<Sashite> MovesFitting(const Banmen& position, const Reading& r) {
  Banmen b = position;
  b.teban = r.side;
  Sashite all[Banmen::kMaxMoves];
  const int n = b.GenMoves(all, Banmen::kAny, Banmen::kAny, r.to_file, r.to_rank, r.type);
  std::vector<Sashite> board, drops;
  for (int i = 0; i < n; ++i)
    if (r.promote == -1 || all[i].promote == r.promote) (all[i].IsDrop() ? drops : board).push_back(all[i]);
  std::vector<Sashite> fits = r.drop || board.empty() ? drops : board;
  if (r.drop) return fits;

  std::erase_if(fits, [&](const Sashite& m) {
    if (!r.vertical.empty() && VerticalOf(r.side, m) != r.vertical) return true;
    if (r.horizontal == "直") return !(m.from_file == m.to_file && VerticalOf(r.side, m) == "上");
    return false;
  });
  if (r.horizontal == "右" || r.horizontal == "左") {
    const int sign = r.horizontal == "右" ? 1 : -1;
    int best = 100;
    for (const Sashite& m : fits) best = std::min(best, sign * Leftward(r.side, m.from_file, m.to_file));
    std::erase_if(fits, [&](const Sashite& m) { return sign * Leftward(r.side, m.from_file, m.to_file) != best; });
  }
  return fits;
}

// Checks every generated move of the side to move; returns how many texts
// used words that tell pieces apart, so that a test can see it met them.
int ExpectEveryTextNamesItsMove(const Banmen& position, const std::string& label) {
  Sashite moves[Banmen::kMaxMoves];
  const int n = position.GenMoves(moves);
  int with_words = 0;
  for (int i = 0; i < n; ++i) {
    const Sashite& move = moves[i];
    const std::string text = MakeNotationText(position, move, 0, 0);
    Reading reading;
    if (!Read(text, 0, 0, reading)) {
      ADD_FAILURE() << label << ": unreadable text " << text;
      continue;
    }
    with_words += !reading.vertical.empty() || !reading.horizontal.empty() || reading.drop;
    const std::vector<Sashite> fitting = MovesFitting(position, reading);
    if (fitting.size() != 1 || !(fitting[0] == move))
      ADD_FAILURE() << label << ": " << text << " for " << WriteUsiMove(move) << " fits "
                    << fitting.size() << " moves";
  }
  return with_words;
}

const char* const kCrowded[] = {
    "k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1",
    "k8/9/9/9/9/9/3S1S3/9/K3SS3 b - 1",
    "k8/9/9/2G1G4/3G5/9/9/9/K8 b G 1",
    "k8/9/4+R4/5+R3/9/9/9/9/K8 b - 1",
    "k8/9/9/9/9/5+R3/9/9/K3+R4 b - 1",
    "k8/9/6+B2/4+B4/9/9/9/9/K8 b - 1",
    "k8/9/9/9/9/9/2+B3+B2/9/K8 b - 1",
    "k8/9/9/1+R3+R3/9/9/4+B4/9/K3+B4 b - 1",
    "k8/9/9/9/5N1N1/9/9/9/K8 b N 1",
    "k8/1S1S5/9/1S1S5/9/9/9/9/K8 b - 1",
    "4k4/3+S1+S3/3+N1+N3/9/9/9/9/9/4K4 b - 1",
};

TEST(NotationUnique, CrowdedPositionsBothSides) {
  for (const char* sfen : kCrowded) {
    const Banmen position = SfenPosition(sfen);
    EXPECT_GT(ExpectEveryTextNamesItsMove(position, sfen), 0) << sfen;
    ExpectEveryTextNamesItsMove(MirroredPosition(position), std::string("turned round ") + sfen);
  }
}

// Seeded random positions: a piece set scattered round one square, promoted
// now and then, some pieces in hand.
Banmen RandomCrowdedPosition(std::mt19937& rng) {
  Banmen b;
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file) b.At(file, rank) = kNoKoma;
  for (int type = 1; type <= 8; ++type) b.Hand(0, type) = b.Hand(1, type) = b.Box(type) = 0;
  const auto random = [&](int n) { return int(rng() % unsigned(n)); };
  const auto place = [&](Koma code, int near_file, int near_rank, int spread) {
    for (int tries = 0; tries < 50; ++tries) {
      const int f = std::clamp(near_file + random(2 * spread + 1) - spread, 1, 9);
      const int r = std::clamp(near_rank + random(2 * spread + 1) - spread, 1, 9);
      if (b.At(f, r) == kKomaEmpty) {
        b.At(f, r) = code;
        return;
      }
    }
  };
  place(koma_of(kGyoku, 0), 5, 9, 4);
  place(koma_of(kGyoku, 1), 5, 1, 4);
  const int focus_file = 1 + random(9), focus_rank = 1 + random(9);
  const int density = 2 + random(6);  // in tenths
  for (int type = kFu; type <= kHisha; ++type)
    for (int i = 0; i < kStandardKomaCount[type]; ++i) {
      if (random(10) >= density) continue;
      const int side = random(2);
      if (random(4) == 0) {
        ++b.Hand(side, type);
        continue;
      }
      const bool promoted = koma_can_promote(type) && random(2) == 0;
      place(koma_of(promoted ? type + kKomaPromoted : type, side), focus_file, focus_rank, 2);
    }
  b.teban = random(2);
  return b;
}

TEST(NotationUnique, RandomCrowdedPositions) {
  std::mt19937 rng(20240519);
  int with_words = 0;
  for (int i = 0; i < 400; ++i) {
    const Banmen position = RandomCrowdedPosition(rng);
    with_words += ExpectEveryTextNamesItsMove(position, WriteSfen(position));
  }
  EXPECT_GT(with_words, 500) << "the positions should often need words";
}

}  // namespace
