// The position whose mate searches once went round for ever when their time
// ran out in the middle of a futile-interposition replay, asked hundreds of
// times in one process through the computer thread with the real engine and
// book, at 1 s a move: every request answers in time with a legal move.
#include "tests/computer/repeated_request.h"

TEST(MateSearchRepeat, HundredsOfRequestsAllAnswer) { ask_again_and_again(300, 6); }
