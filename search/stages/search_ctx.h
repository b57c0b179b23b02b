// What the staged and the deep search hand down from node to node: the search
// context of a position (the position itself, its incremental evaluation and
// its key) and the two sides' mate-threat records.
#pragma once

#include "engine/hash_key.h"
#include "engine/kyokumen.h"
#include "engine/te.h"

// One node's view of the position: the shared position, made and unmade in
// place; its evaluation (first player's view; the root's full static value,
// below it the incremental value of the move that led here, without the
// positional term); its game-search key.
struct search_ctx {
  kyokumen* position;
  int eval;
  kyokumen_key_t key;
};

// A mate threat against side s: in `position`, after s plays `move` (or passes)
// the opponent of s has a mate. Every later move of s is tested against it. An
// empty record has no position. The position belongs to the node that made the
// record and lives as long as the child searches that read it.
struct threat_rec {
  const kyokumen* position = nullptr;
  te move{};
  int ply = 0;
  bool empty() const { return position == nullptr; }
};

// The records of both sides, indexed by side; passed down by value.
struct threat_pair {
  threat_rec side[2];
};

// The lines of the search: up to this many packed move words. A node at ply
// MAX_SEARCH_PLY or deeper is not searched (it answers its static value), so
// that no line outgrows its buffer.
inline constexpr int PV_LENGTH = 28;
inline constexpr int MAX_SEARCH_PLY = PV_LENGTH - 1;
