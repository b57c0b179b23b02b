// Perft: leaf counts of the legal move tree of an engine position, over the
// legality filter (engine/legal_te.h). The counts compare with other shogi
// programs on the same positions.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"

// Leaf count of the legal move tree to depth. Without bulk every move is tested
// and counted by making it; with bulk legality is read from the tables where
// that is sure and the last ply is counted without making its moves.
std::uint64_t perft(kyokumen* k, int depth, bool bulk = false);
