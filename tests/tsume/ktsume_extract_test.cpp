// The proof-number solver's solution extraction: a line is shortened where
// the attacker had a mate in one two or four plies before its end, and
// between lines of one length the one that leaves the attacker's hand empty
// is kept. Every solution also checks out with the game model's rules.
#include <gtest/gtest.h>

#include <string>

#include "computer/tsume_ktsume_check.h"
#include "model/banmen_sfen.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_run.h"
#include "tests/support/tsume_result_print.h"

namespace {

// True when the first player (the attacker of these problems) holds nothing
// in hand after the line.
bool attacker_hand_empty_after(const std::string& sfen, const ktsume_outcome& run) {
  Banmen b = SfenPosition(sfen);
  for (const std::string& usi : run.line) {
    Sashite m;
    if (!ReadUsiMove(b, usi, m) || !b.DoMove(m)) return false;
  }
  std::string after = WriteSfen(b);
  std::string hands = after.substr(after.find(' ', after.find(' ') + 1) + 1);
  hands = hands.substr(0, hands.find(' '));
  for (char c : hands)
    if (c >= 'A' && c <= 'Z') return false;
  return true;
}

}  // namespace

TEST(KtsumeExtract, ShorterFinishesAndEmptyHands) {
  struct row {
    const char* what;
    const char* sfen;
    int length;
    bool hand_empty;
  } rows[] = {
      // The defence that lasts longest along the table's moves is 5 plies
      // long, but two plies before its end the attacker mates at once.
      {"a mate in one two plies earlier",
       "G5+B1l/2+P4l1/p4+Rsk1/4p1ppp/P2pb4/1P4P2/1SNPP2PP/G2+r1GKN1/5P1NL b GNL3P2s 153", 3, false},
      // A 7-ply line whose attacker could mate four plies before its end.
      {"a mate in one four plies earlier",
       "l1s6/6ksl/+Pp1p2npp/1+bn1r1p2/1nPP1p3/2G3PPP/2p1gPs1N/1B4S1L/L1R3K1G w G4p 92", 3, false},
      // Two 9-ply lines: the later one found uses both pieces in hand.
      {"the line that empties the hand", "5+B3/7k1/5s3/9/5R3/9/9/9/1K7 b SP 1", 9, true},
  };
  for (const row& r : rows) {
    ntsume_setup_engine(1);
    ktsume_outcome run = ktsume_solve_sfen(r.sfen);
    ASSERT_EQ(run.result, ktsume_result::mate) << r.what;
    EXPECT_EQ(static_cast<int>(run.line.size()), r.length) << r.what << ": " << run.usi_line();
    ktsume_line_verdict v = ktsume_check_line(r.sfen, run.line);
    EXPECT_TRUE(v.ok) << r.what << ": " << v.error;
    if (r.hand_empty) {
      EXPECT_TRUE(attacker_hand_empty_after(r.sfen, run)) << r.what << ": " << run.usi_line();
    }
  }
}
