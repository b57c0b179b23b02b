// Running the deep mate search on SFEN positions the way its
// callers do (ttsume_run with a line capacity and limitd), giving back the
// result, the polished line in USI and whether the position came back as it
// was given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsume/ttsume/ttsume_result.h"

struct ttsume_outcome {
  std::optional<ttsume_result> result;  // empty: bad SFEN
  int count = 0;                   // line records on a mate
  std::vector<std::string> line;   // the polished line in USI on a mate
  std::string position_change;     // empty when the position is unchanged
  std::uint32_t nodes = 0;
  std::string line_text() const;   // the line joined by spaces
};

// limitd 0: no length limit (iterations up to depth 200).
ttsume_outcome ttsume_solve(std::string_view sfen, int limitd = 0, int capacity = 100,
                            std::int32_t time_cs = 1111111);
