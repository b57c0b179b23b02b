// The proof-number mate solver against an exhaustive search over the game
// model: on small random positions near the defender's king, every mate of at
// most five plies that the exhaustive search finds is found by the solver,
// and every mate the solver claims checks out with the game model's rules.
// Pawn drops in hand make the pawn-drop rule and deferred non-promotions
// (rook, bishop, pawn and lance pieces near the king) come up often.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "computer/tsume_ktsume_check.h"
#include "model/banmen_sfen.h"
#include "model/tsume_verify.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_run.h"
#include "tests/support/tsume_result_print.h"

namespace {

// A position with the second player's king in the first three ranks, a few
// of the first player's pieces around it, perhaps one defender, and a small
// hand; the first player to move. Empty when the draw is no legal problem.
std::string random_problem(std::mt19937& rng) {
  char board[9][9] = {};  // [rank][file index from file 9]
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int king_rank = pick(3);
  int king_file = pick(9);
  board[king_rank][king_file] = 'k';
  board[8][pick(9)] = 'K';
  const char* attackers[] = {"P", "L", "S", "G", "R", "B", "+R", "+B", "N"};
  int count = 1 + pick(3);
  std::string promoted[9][9];
  for (int i = 0; i < count + 1; ++i) {
    int r = std::min(8, std::max(0, king_rank - 1 + pick(5)));
    int f = std::min(8, std::max(0, king_file - 2 + pick(5)));
    if (board[r][f]) continue;
    std::string piece = i == count ? (pick(2) ? "g" : "s") : attackers[pick(9)];
    if ((piece == "P" || piece == "L") && r == 0) continue;
    if (piece == "N" && r <= 1) continue;
    board[r][f] = piece.back();
    promoted[r][f] = piece;
  }
  std::string sfen;
  for (int r = 0; r < 9; ++r) {
    int empty = 0;
    for (int f = 0; f < 9; ++f) {
      if (!board[r][f]) {
        ++empty;
        continue;
      }
      if (empty) sfen += std::to_string(empty);
      empty = 0;
      sfen += promoted[r][f].empty() ? std::string(1, board[r][f]) : promoted[r][f];
    }
    if (empty) sfen += std::to_string(empty);
    if (r < 8) sfen += '/';
  }
  const char* hands[] = {"P", "GP", "S", "G", "N", "L", "2P", "SP", "B"};
  sfen += std::string(" b ") + hands[pick(9)] + " 1";
  Banmen b;
  if (!ReadSfen(sfen, b) || b.IsOute(1) || b.IsOute(0)) return "";
  // Two unpromoted pawns of one side on a file make no problem either.
  for (int f = 0; f < 9; ++f) {
    int pawns = 0;
    for (int r = 0; r < 9; ++r) pawns += promoted[r][f] == "P";
    if (pawns > 1) return "";
  }
  return sfen;
}

}  // namespace

TEST(KtsumeExhaustive, MatesWithinFivePliesAreFoundAndClaimsCheckOut) {
  ntsume_setup_engine(1);
  std::mt19937 rng(20261219);
  int tried = 0;
  int mates = 0;
  while (tried < 200) {
    std::string sfen = random_problem(rng);
    if (sfen.empty()) continue;
    ++tried;
    int shortest = banmen_shortest_mate(SfenPosition(sfen), 5);
    // Positions without a short mate may take long to settle: a short limit.
    ktsume_outcome run = ktsume_solve_sfen(sfen, 4096, 30);
    if (shortest > 0) {
      ++mates;
      EXPECT_EQ(run.result, ktsume_result::mate) << sfen << ": mate in " << shortest << " not found";
    }
    if (run.result == ktsume_result::mate) {
      ktsume_line_verdict v = ktsume_check_line(sfen, run.line);
      EXPECT_TRUE(v.ok) << sfen << ": " << run.usi_line() << ": " << v.error;
    }
  }
  EXPECT_GT(mates, 10);
}
