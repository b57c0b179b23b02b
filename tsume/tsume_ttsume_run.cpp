// Deep mate search runs on SFEN positions.
#include "tsume/tsume_ttsume_run.h"

#include <vector>

#include "engine/te.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ttsume/ttsume.h"

// Runs one deep search on a parsed SFEN and gathers its answer: the time limit is set before the
// run, the node count is read after it, and the board is compared with a copy taken beforehand.
// Moves are turned into USI only on a mate.
std::string ttsume_outcome::line_text() const {
  std::string text;
  for (const std::string& m : line) text += (text.empty() ? "" : " ") + m;
  return text;
}

ttsume_outcome ttsume_solve(std::string_view sfen, int limitd, int capacity, std::int32_t time_cs) {
  ttsume_outcome out;
  kyokumen k;
  if (!sfen_to_kyokumen(sfen, &k)) return out;
  const kyokumen before = k;
  // Holds at least one record, so data() points to real storage even when capacity is 0 or
  // negative.
  std::vector<te> line(static_cast<std::size_t>(capacity > 0 ? capacity : 1));
  ttsume_set_time_limit(time_cs);
  out.result = ttsume_run(&k, &out.count, line.data(), capacity, limitd);
  out.nodes = ttsume_node_count();
  out.position_change = kyokumen_difference(before, k);
  if (out.result == ttsume_result::mate)
    for (int i = 0; i < out.count && i < capacity; ++i) out.line.push_back(te_to_usi(line[static_cast<std::size_t>(i)]));
  return out;
}
