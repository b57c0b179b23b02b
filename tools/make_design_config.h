// The design configuration data/configV2.dat as the program reads it, made
// from the same sources as the pictures: per design its "%number" line, six
// "%data" size lines, "%menufile" and 13 "%menuitem" lines; then "%koma" and
// the piece sets. The text is UTF-8 here; the caller writes it as CP932.
#pragma once

#include <string>

#include "tools/make_design_sources.h"

namespace design_config {

// Picture file names below bitmaps/.
std::string board_file(const design_source::DesignSource& design, int cell);
std::string clock_file(const design_source::DesignSource& design, int cell);
std::string piece_file(const design_source::PieceSetSource& set, int cell);
std::string menu_file(const design_source::DesignSource& design, bool highlighted);

std::string config_text(const design_source::Sources& sources);

}  // namespace design_config
