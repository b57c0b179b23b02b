// The position whose mate searches run out of time in the middle of the
// futile-interposition replays, asked a few times through the computer
// thread with the real engine: the requests, the engine's limits and the
// answers cross threads without a race.
#include "tests/computer/repeated_request.h"

TEST(MateSearchRepeatThreads, EveryRequestAnswers) { ask_again_and_again(6, 6); }
