// What the generator refuses before it paints anything: a layout number that
// puts the squares (with their label strips), a hand box, a clock area or a
// name box outside its board picture, a square smaller than its piece cell,
// glyph widths that do not fit the clock sheet, a start-menu button outside
// its panel, and colour budgets that cannot fit the table entries the board
// view (16-239) or the start-menu panel (118-245) merges them into. And after
// painting, the same colour check on the colours really used.
#pragma once

#include <set>
#include <vector>

#include <QRgb>

#include "tools/make_design_sources.h"

namespace design_check {

inline constexpr int kViewEntries = 224;  // 16-239
inline constexpr int kMenuEntries = 128;  // 118-245

// Throws SourceError naming the file, line and number at fault.
void check_layouts(const design_source::Sources& sources);
void check_budgets(const design_source::Sources& sources);

// Throws SourceError when the colours of the pictures `what` names need more
// than `entries` table entries.
void check_colours(const std::vector<std::set<QRgb>>& pictures, int entries, const std::string& what);

}  // namespace design_check
