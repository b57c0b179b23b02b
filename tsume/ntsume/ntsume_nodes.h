// The two kinds of node of the search core and the small rules they share:
// numbers, capped sums, the undecided disproof of a limit, and the path
// bracket around every recursive search call.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tsume/ntsume/ntsume_node.h"
#include "tsume/ntsume/ntsume_result.h"
#include "tsume/ntsume/ntsume_table.h"

inline std::uint32_t ntsume_capped_sum(std::uint32_t a, std::uint32_t b) { return std::min(a + b, NTSUME_SUM_CAP); }

inline void ntsume_set_numbers(ntsume_node* n, std::uint32_t pn, std::uint32_t dn) {
  n->pn = pn;
  n->dn = dn;
}

// A disproof that came from a limit (depth, pool, the path): the node fails
// here, but the result is undecided and is never stored as a disproof.
ntsume_result ntsume_undecided_disproof(ntsume_node* n);
// ntsume_search on the child, bracketed by its path entry.
ntsume_result ntsume_search_child(ntsume_node* child);

// The attacker (OR) node of an open position whose checks are ready;
// table_pn is the pn the table held for it (1 when it was not found).
ntsume_result ntsume_attacker_node(ntsume_node* n, std::uint32_t threshold, bool in_table, std::uint32_t table_pn);
// The defender (AND) node of an open position whose evasions are ready.
ntsume_result ntsume_defender_node(ntsume_node* n, std::uint32_t threshold, bool in_table);
