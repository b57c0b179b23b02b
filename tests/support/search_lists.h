// Test support for the search's move lists: moves from USI text, lists of
// prepared scores, and the order of a list read back as indices.
#pragma once

#include <string_view>
#include <vector>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/te_list_search.h"

// The te of a USI move on k; fails the current test when it does not read.
te usi_te(const kyokumen& k, std::string_view usi);

// A hand-made move (no position needed): origin (0 for a drop), destination,
// mover's and captured codes, promotion.
te make_te(int fx, int fy, int tx, int ty, koma_code my, koma_code his = KomaNASHI, int naru = 0);

// Entries over a scratch array, linked in order, with the given scores.
struct entry_list {
  std::vector<te> moves;
  std::vector<te_list_entry> entries;
  te_list_entry* head = nullptr;
  explicit entry_list(const std::vector<int>& scores);
  // The positions (in construction order) of the entries from h on, up to stop.
  std::vector<int> order(const te_list_entry* h, const te_list_entry* stop = nullptr) const;
  // True when every prev link mirrors the next links from h on.
  bool links_consistent(const te_list_entry* h) const;
};
