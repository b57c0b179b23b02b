// The time allotment of one computer move.
#include "computer/time_allot.h"

#include <algorithm>

#include "engine/engine_log.h"

time_allot_inputs time_allot;

namespace {

constexpr int kUnlimitedCs = 1000000;

// Caps by remaining main time (rows) and move-number column: the first row
// whose bound mochi exceeds gives the cap, below them all kSmallestCap.
struct cap_row {
  int mochi_above;
  int cap[4];
};
constexpr cap_row kCapRows[] = {
    {120000, {1860, 2560, 4060, 6060}}, {60000, {1160, 2160, 2760, 6060}},
    {30000, {660, 1560, 2160, 4060}},   {20000, {360, 1060, 1660, 2560}},
    {10000, {260, 560, 860, 1060}},     {5000, {160, 160, 360, 560}},
    {4000, {160, 160, 160, 560}},       {2000, {160, 160, 160, 260}},
};
constexpr int kSmallestCap = 160;

int cap_column(int tesuu, int srate) {
  if (tesuu <= 50) return srate == 0 ? 0 : 1;
  return tesuu <= 100 ? 2 : 3;
}

int cap_for(int mochi, int column) {
  for (const cap_row& row : kCapRows)
    if (mochi > row.mochi_above) return row.cap[column];
  return kSmallestCap;
}

int allotment(const time_allot_inputs& in) {
  if (in.unlimited) return kUnlimitedCs;
  if (in.mochi == 0) return in.byou;
  const int cap = cap_for(in.mochi, cap_column(in.tesuu, in.srate));
  if (cap < in.mochi) return std::max(cap, in.byou);
  // The cap reaches the whole main time: use it up, with a little margin
  // when no byoyomi follows.
  if (in.byou > 0 || in.mochi < 100) return in.mochi + in.byou;
  return in.mochi - 40;
}

}  // namespace

int GetMaxTimePly() {
  const time_allot_inputs& in = time_allot;
  engine_log("GetMaxTimePly:(mochi:%d byou:%d tesuu:%d srate:%d)\n", in.mochi, in.byou, in.tesuu, in.srate);
  const int limit = allotment(in);
  engine_log("使用可能時間計算結果:%d\n", limit);
  return limit;
}

int init_think_time_rec(think_time_rec* record) {
  record->limit = GetMaxTimePly();
  record->extension_allowed = 0;
  record->extension = 60;
  return record->limit;
}
