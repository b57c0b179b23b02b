// The tests' SFEN reader and writer: positions read back as written, and a bad
// SFEN is reported without touching the position.
#include <gtest/gtest.h>

#include <string>

#include "model/banmen_sfen.h"
#include "tests/support/perft_cases.h"

namespace {

TEST(ModelSfen, ReadsBackWhatItWrites) {
  const auto cases = read_perft_cases(KORVANE2_TEST_DATA_DIR "/perft.txt");
  ASSERT_FALSE(cases.empty());
  for (const PerftCase& c : cases) EXPECT_EQ(WriteSfen(SfenPosition(c.sfen)), c.sfen);
  EXPECT_EQ(WriteSfen(SfenPosition("sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b -")), WriteSfen(Banmen()));
  EXPECT_EQ(SfenPosition("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"), Banmen());
}

TEST(ModelSfen, ReportsBadInput) {
  const char* const cases[] = {
      "",
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL",       // no side
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL x - 1",  // bad side
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1 b - 1",            // 8 ranks
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL/9 b - 1",
      "lnsgkgsnl/1r6b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",  // 10 squares
      "lnsgkgsnl/1r4b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",  // 8 squares
      "lnsgkgsnl/1r5x1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",  // unknown letter
      "lnsgkgsnl/1r5+g1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", // a promoted gold
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b P 1",  // 19 pawns
      "4k4/9/9/9/9/9/9/9/4K4 b K 1",                                      // a king in hand
      "4k4/9/9/9/9/9/9/9/4K4 b 3 1",
      "4k4/9/9/9/9/9/9/9/4K4 b 19P 1",
      "4k4/9/9/9/9/9/9/9/4K4 b - one",
  };
  for (const char* sfen : cases) {
    Banmen position;
    position.At(5, 5) = koma_of(kKin, 0);
    const Banmen before = position;
    std::string error;
    EXPECT_FALSE(ReadSfen(sfen, position, &error)) << sfen;
    EXPECT_FALSE(error.empty()) << sfen;
    EXPECT_EQ(position, before) << sfen;
  }
}

}  // namespace
