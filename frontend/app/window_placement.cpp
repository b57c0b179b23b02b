/*
 * Converts a window's placement between a text of ten integers and a struct, and works out the
 * placement for start-up. Parser and formatter keep the same field order, so what one writes the
 * other reads back into the same fields.
 */
#include "frontend/app/window_placement.h"

#include "frontend/app/settings_scan.h"

std::optional<WindowPlacement> parse_window_placement(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto n = scan_colon_ints(text, 10);
  if (!n) return std::nullopt;
  const std::vector<int>& v = *n;
  return WindowPlacement{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

std::string format_window_placement(const WindowPlacement& p) {
  return join_colon_ints({p.flags, p.show_command, p.min_x, p.min_y, p.max_x, p.max_y, p.left,
                          p.top, p.right, p.bottom});
}

StartPlacement start_placement(const std::optional<std::string>& stored, int start_show_command) {
  StartPlacement start;
  const std::optional<WindowPlacement> parsed =
      stored ? parse_window_placement(*stored) : std::nullopt;
  if (parsed) {
    start.placement = *parsed;
    // Stored flags of 2 or 3 have the bit set, so a start command of 1 maximises later; 2 or 3
    // does not.
    start.maximize_after_start = (parsed->flags & kPlacementRestoreToMaximized) != 0 &&
                                 start_show_command == kShowNormal;
  } else {
    start.maximize_after_start = true;
  }
  start.placement.show_command = start_show_command;
  return start;
}
