// How many centiseconds the computer may think on one move, from the
// remaining main time, the byoyomi, the move number and whether the endgame
// has been reached, and the think's time record built from it.
#pragma once

#include <cstdint>

#include "search/think.h"

// The inputs, copied from each move request (and by a ponder's continuation).
struct time_allot_inputs {
  int32_t mochi = 0;  // remaining main time, centiseconds
  int32_t byou = 0;   // byoyomi per move, centiseconds
  int32_t tesuu = 0;  // move number
  int32_t srate = 0;  // 0 before the endgame
  bool unlimited = false;  // cleared at engine initialisation, set by nothing
};
extern time_allot_inputs time_allot;

// The allotment in centiseconds from time_allot.
int GetMaxTimePly();
// limit := GetMaxTimePly(), no extension allowed, extension 60; returns the limit.
int init_think_time_rec(think_time_rec* record);
