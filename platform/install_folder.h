// The install folder: where the program's data folders (data/, bitmaps/,
// wave/, nintei/, html/, user/) are. It is the folder named by the environment
// variable KORVANE2_HOME when that is set (tests use it), else the folder of
// the executable. Always ends with '/'.
#pragma once

#include <optional>
#include <string>

// nullopt when neither can be found.
std::optional<std::string> find_install_folder();
