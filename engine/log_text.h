// Text forms of moves and positions for the engine's trace (engine_log): a move
// in Japanese notation, a board diagram, and the position in the tag format.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

void te_text(const te* t);
void te_text_nl(const te* t);
void te_text_to(int x, int y, koma_code code);
void suji_text(int file);
void dan_text(int number);
void koma_text(koma_code code);
void ban_text(const kyokumen* k);
void ban_tag_rows(const kyokumen* k);
void kyokumen_tag_text(const kyokumen* k);
