// The hand-over of the real think's time to a running ponder.
#include "computer/ponder_continue.h"

#include "computer/move_decision.h"
#include "computer/time_allot.h"
#include "engine/engine_log.h"
#include "search/think.h"
#include "search/think_clock.h"

int computer_sakiyomi_continue(int mochi, int byou, int extra, int tesuu) {
  // GetMaxTimePly reads these, so they are stored first; srate keeps the value computed for the
  // ponder's own request.
  time_allot.mochi = mochi;
  time_allot.byou = byou;
  time_allot.tesuu = tesuu;
  const int diff = static_cast<int>((think_clock_ms() - decision_state.computer_think_start) / 10);
  // A ponder 5000 ms into its think gives diff 500; an allotment of 1860 then makes the limit
  // 2360.
  const int total = GetMaxTimePly() + diff;
  engine_log("先読み継続(%d,%d,%d,%d): diff=%d total=%d(0.01sec)\n", mochi, byou, extra, tesuu, diff, total);
  set_think_limit(total);
  return 1;
}
