// The versus-mate move choice: the attacker plays the first move of a mate,
// the defender an evasion after which the mate is longest (or none exists),
// and the cases without a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/gen_oute_nige.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/tsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_table.h"
#include "tsume/vs_tsume.h"

namespace {

kyokumen position_after(const std::string& sfen, const std::vector<std::string>& moves) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k)) << sfen;
  for (const std::string& usi : moves) {
    te t;
    EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
    do_te(&k, &t, 0);
  }
  return k;
}

// The choice on the position, or "-" for no move; checks the position is kept.
std::string choice(kyokumen k, int limitd, vs_tsume_result* result = nullptr) {
  const kyokumen before = k;
  te out{};
  vs_tsume_result r = taisen_te(&k, &out, limitd);
  if (result) *result = r;
  EXPECT_EQ(kyokumen_difference(before, k), "");
  return out.from_x == -1 ? "-" : te_to_usi(out);
}

class TtsumeVsTsume : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ntsume_setup_engine(1); }
  void SetUp() override { ttsume_hash_open(); }
  void TearDown() override { ttsume_hash_close(); }
};

// A mate in 5 of the sample set: after 3h2h one evasion is mated at once, the other in 3.
constexpr const char* SAMPLE_MATE_IN_FIVE =
    "lng6/6ksl/1p1pg1np1/p5p1p/3P1p3/P1p1+b1PPP/NR3P1K1/1S2r1g1L/L3+p2N1 w BG2S3p 96";

}  // namespace

TEST_F(TtsumeVsTsume, MovesOfSimpleCases) {
  struct row {
    const char* what;
    const char* sfen;
    const char* move;
    vs_tsume_result result;
  } rows[] = {
      {"attacker mates in one", "7nk/7p1/7G1/9/9/9/9/9/4K4 b GP 1", "G*1b", vs_tsume_result::chosen},
      {"attacker without a mate", "4k4/9/9/9/9/9/9/9/4K4 b - 1", "-", vs_tsume_result::chosen},
      {"attacker facing no king", "9/9/9/9/9/9/9/9/4K4 b G 1", "-", vs_tsume_result::no_king},
      {"defender checkmated", "8k/8G/8P/9/9/9/9/9/4K4 w - 1", "-", vs_tsume_result::chosen},
      {"defender with one evasion", "R7k/7p1/9/9/9/9/9/9/4K4 w - 1", "1a1b", vs_tsume_result::chosen},
  };
  for (const row& r : rows) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(r.sfen, &k)) << r.what;
    vs_tsume_result result = vs_tsume_result::no_king;
    EXPECT_EQ(choice(k, 0, &result), r.move) << r.what;
    EXPECT_EQ(static_cast<int>(result), static_cast<int>(r.result)) << r.what;
  }
}

namespace {

// The length of the mate after each evasion of k, solved on its own, by evasion.
std::vector<std::pair<std::string, int>> mate_lengths_after_evasions(const kyokumen& k) {
  std::vector<std::pair<std::string, int>> lengths;
  te evasions[TE_LIST_CAPACITY];
  int n = 0;
  for (te* e = gen_oute_nige(&k, &n, evasions, TE_LIST_CAPACITY); e; e = e->next) {
    kyokumen after = k;
    do_te(&after, e, 0);
    ttsume_outcome run = ttsume_solve(kyokumen_to_sfen(&after), 0, 32);
    EXPECT_EQ(run.result, ttsume_result::mate) << te_to_usi(*e);
    lengths.emplace_back(te_to_usi(*e), run.count);
  }
  return lengths;
}

}  // namespace

TEST_F(TtsumeVsTsume, DefenderPrefersNoMateWithinTheLimitThenTheLongestMate) {
  kyokumen k = position_after(SAMPLE_MATE_IN_FIVE, {"3h2h"});
  auto lengths = mate_lengths_after_evasions(k);
  ASSERT_GE(lengths.size(), 2u);
  int longest = 0, shortest = 999;
  for (const auto& [move, length] : lengths) {
    longest = std::max(longest, length);
    shortest = std::min(shortest, length);
  }
  ASSERT_LT(shortest, longest);
  auto length_of = [&](const std::string& move) {
    for (const auto& [m, length] : lengths)
      if (m == move) return length;
    return -1;
  };
  // Without a limit every evasion is mated: the longest mate is chosen.
  EXPECT_EQ(length_of(choice(k, 0)), longest);
  // Under a limit an evasion mated only later counts as no mate and is played.
  EXPECT_GT(length_of(choice(k, shortest)), shortest);
}
