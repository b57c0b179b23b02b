// Move-list routines of the deep mate search: the horizon filter of the last
// allowed checks, the ordering of evasions and checks, the root's sort by last
// results, the skip marks set after a refutation, and the removal of drops to
// one square. Lists are the engine's linked te lists; the flags field holds
// the deep search's result of each check.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

// Keeps only the checks (attacker to move) that can mate at once; lowers *count.
te* ttsume_horizon_filter(const kyokumen* k, te* checks, int* count);
// Captures, and the first well-defended drop, in front of the first
// non-capture; then the evasion whose code is hint (when not 0) to the head.
te* ttsume_order_evasions(const kyokumen* k, te* evasions, std::uint16_t hint);
// Well-covered captures to the head.
te* ttsume_order_checks(const kyokumen* k, te* checks);
// Stable sort by the flags field, ascending.
te* ttsume_sort_by_flags(te* checks);
void ttsume_clear_flags(te* list);
// Skip marks (flags 29998) on later checks after c was refuted on its square.
void ttsume_mark_narazu_twin(te* c);
void ttsume_mark_drops_after_fu(te* c);
void ttsume_mark_drops_after_kyo(te* c);
// Unlinks every drop after `drop` to the same square, lowering *count for each.
te* remove_same_square_drops(te* head, const te* drop, int* count);
