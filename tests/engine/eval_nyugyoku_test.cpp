// The entering-king declaration: the king's rank, the attack on its square,
// the number of pieces in the zone and the points.
#include <gtest/gtest.h>

#include <string>

#include "engine/eval/eval_nyugyoku.h"
#include "engine/kyokumen_sfen.h"

namespace {

TEST(Nyugyoku, PointsPiecesAndTheKingsSquareDecide) {
  struct declare_case {
    const char* name;
    const char* sfen;
    int expected;
  };
  // Sente's king on 52 with nine pawns and a gold in the zone (10 pieces, 10 points).
  const declare_case cases[] = {
      {"31 points", "5G3/4K4/9/PPPPPPPPP/9/9/9/9/k8 b 2R2BP 1", NYUGYOKU_DECLARE},
      {"30 points", "5G3/4K4/9/PPPPPPPPP/9/9/9/9/k8 b 2R2B 1", NYUGYOKU_LOWER},
      {"24 points", "5G3/4K4/9/PPPPPPPPP/9/9/9/9/k8 b 2R4P 1", NYUGYOKU_LOWER},
      {"23 points", "5G3/4K4/9/PPPPPPPPP/9/9/9/9/k8 b RB3P 1", NYUGYOKU_NONE},
      {"nine pieces with 40 points", "9/4K4/9/PPPPPPPPP/9/9/9/9/k8 b 2R2B4G4S3N 1", NYUGYOKU_NONE},
      {"a rook on the board counts 5", "5R3/4K4/9/PPPPPPPPP/9/9/9/9/k8 b R2B 1", NYUGYOKU_LOWER},
      {"the king on rank 3", "5G3/9/4K4/PPPPPPPPP/9/9/9/9/k8 b 2R2BP 1", NYUGYOKU_NONE},
      {"the king's square attacked", "5G3/4K4/3b5/PPPPPPPPP/9/9/9/9/k8 b 2RBP 1", NYUGYOKU_NONE},
      {"gote to move, mirrored", "8K/9/9/9/9/ppppppppp/9/4k4/3g5 w 2r2bp 1", NYUGYOKU_DECLARE},
  };
  for (const declare_case& c : cases) {
    kyokumen k;
    std::string error;
    ASSERT_TRUE(sfen_to_kyokumen(c.sfen, &k, &error)) << c.name << ": " << error;
    EXPECT_EQ(check_nyugyoku_declare(&k), c.expected) << c.name;
  }
}

}  // namespace
