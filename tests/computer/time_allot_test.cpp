// The centiseconds allotted to one computer move.
#include <gtest/gtest.h>

#include "computer/time_allot.h"

namespace {

TEST(TimeAllot, Table) {
  struct allot_case {
    int mochi, byou, tesuu, srate, expected;
  } cases[] = {
      {0, 500, 10, 0, 500},         // no main time: the byoyomi, whatever the move
      {0, 500, 150, 3, 500},
      {30000, 2920, 80, 0, 2920},   // cap 1660 below mochi, byoyomi larger
      {30000, 0, 80, 0, 1660},
      {150, 0, 10, 0, 110},         // cap 160 reaches mochi: keep a margin
      {90, 0, 10, 0, 90},           // too little for a margin
      {150, 300, 10, 0, 450},       // a byoyomi follows: use all of it
      {120000, 0, 10, 0, 1160},     // exactly a bound falls to the row below
      {120001, 0, 10, 0, 1860},
      {200000, 0, 10, 5, 2560},     // the endgame column before move 51
      {200000, 0, 50, 0, 1860},
      {200000, 0, 51, 0, 4060},
      {200000, 0, 100, 0, 4060},
      {200000, 0, 101, 0, 6060},
      {70000, 0, 120, 0, 6060},
      {4500, 0, 120, 0, 560},
      {3000, 0, 120, 0, 260},
      {1500, 0, 120, 0, 160},
  };
  for (const allot_case& c : cases) {
    time_allot = time_allot_inputs{c.mochi, c.byou, c.tesuu, c.srate, false};
    EXPECT_EQ(GetMaxTimePly(), c.expected) << c.mochi << " " << c.byou << " " << c.tesuu << " " << c.srate;
  }
}

TEST(TimeAllot, UnlimitedAndRecord) {
  time_allot = time_allot_inputs{0, 500, 10, 0, true};
  EXPECT_EQ(GetMaxTimePly(), 1000000);
  time_allot.unlimited = false;
  think_time_rec record{0, 5, 0, 7};
  EXPECT_EQ(init_think_time_rec(&record), 500);
  EXPECT_EQ(record.limit, 500);
  EXPECT_EQ(record.extension_allowed, 0);
  EXPECT_EQ(record.extension, 60);
  EXPECT_EQ(record.full_window, 7);  // the move decision sets it
}

}  // namespace
