// Colon-separated integers as the settings store them ("4:0:0:1"), read the
// way "%i" reads them (decimal, or 0x hexadecimal, or 0 octal).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The first `count` numbers of `text`, or nullopt when fewer scan.
std::optional<std::vector<int>> scan_colon_ints(std::string_view text, int count);
// The numbers joined by ':'.
std::string join_colon_ints(const std::vector<int>& numbers);
