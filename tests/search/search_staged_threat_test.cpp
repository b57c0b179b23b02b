// The staged search's threat probing at the root: a move that adds attacks
// around the opponent's king is answered with the opponent's natural reply
// (taking the moved piece, else its best capture, else a pass); when the mate
// search then finds a mate, the move's table entry keeps that reply as a
// threat code and every later reply of the opponent is tested against the
// mate. So a sacrifice whose mate lies beyond a depth-2 search wins there.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/search/flat_senkei_file.h"
#include "tests/search/staged_call.h"

namespace {

struct threat_case {
  const char* what;
  const char* sfen;
  const char* threat;  // the root move that threatens the mate
  std::uint16_t code;  // the threat code of the natural reply to it
};

TEST(SearchStagedThreat, TheNaturalReplyThatAllowsAMateIsKeptAndDecides) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  const threat_case cases[] = {
      {"the king takes the silver on 1a and the bishop and the pawn mate", "7k1/9/7P1/9/9/9/9/9/K8 b BS 1", "S*1a",
       tt_threat_code(2, 1, 1, 1)},
      {"nothing to take: after a pass the rook in hand mates", "8k/9/9/9/9/9/9/9/K8 b RG 1", "G*2c",
       TT_THREAT_PASS},
  };
  for (const threat_case& c : cases) {
    SCOPED_TRACE(c.what);
    staged_call call(c.sfen);
    call.list({"9i9h", c.threat});  // the king's step first: far from the other king, it is not probed
    const staged_call::outcome out = call.run(2, worst_score(SENTE), best_score(SENTE));

    const tt_entry* entry = call.table_entry_after(c.threat);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<std::uint16_t>(entry->value), c.code);
    const tt_entry* quiet = call.table_entry_after("9i9h");
    EXPECT_TRUE(quiet == nullptr || quiet->value == 0);

    EXPECT_EQ(out.value, best_score(SENTE));
    ASSERT_GE(out.pv_length, 1);
    EXPECT_EQ(call.usi_of(out.pv[0]), c.threat);
  }
}

}  // namespace
