// The main window's placement as the settings keep it ("WindowPos": flags,
// show command, minimised x, y, maximised x, y, normal left, top, right,
// bottom) and what start-up makes of it: where the window goes and whether
// the board view maximises it after its first paint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kPlacementRestoreToMaximized = 2;  // flag: maximised when last closed
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

struct WindowPlacement {
  int flags = 0;
  int show_command = kShowNormal;
  int min_x = 0, min_y = 0;
  int max_x = 0, max_y = 0;
  int left = 0, top = 0, right = 640, bottom = 480;
};

// nullopt unless the text is not empty and all ten numbers scan.
std::optional<WindowPlacement> parse_window_placement(std::string_view text);
std::string format_window_placement(const WindowPlacement& placement);

struct StartPlacement {
  WindowPlacement placement;
  bool maximize_after_start = false;
};

// From the stored text (nullopt when none): the default 640 x 480 at the
// origin, maximised after start, when nothing usable was stored; a stored
// placement closed maximised is maximised again when the program starts
// normally. The show command becomes the start-up's.
StartPlacement start_placement(const std::optional<std::string>& stored, int start_show_command);
