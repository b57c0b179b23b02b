// The leaf tests shared by the search and the replays: the king-capture rule
// (the side to move attacks the opponent's king: the move before was
// illegal), the mate-in-one test of an attacker node, and the storing of a
// mated defender position.
#pragma once

#include "tsume/ntsume/ntsume_node.h"

// Flags of ntsume_mate1_or.
inline constexpr int MATE1_GENERATE = 1;  // restore or generate the node's checks
inline constexpr int MATE1_TABLE = 2;     // look every check's child up in the table
inline constexpr int MATE1_TRIAL = 4;     // make each main check and test for an evasion

// True when the side to move attacks the opponent's king; the node is then
// settled and stored with the capture as its move.
bool ntsume_king_capture(ntsume_node* n);
// True when a mate in one is found at the attacker node (stored, and recorded
// as the child's previous move). A pawn-drop mate is no mate: it re-opens the
// deferred checks above and the trial goes on.
bool ntsume_mate1_or(ntsume_node* n, int flags);
// Stores the defender node n, which has no evasion, as mated: dn 32766 when
// the move into it is a pawn move without promotion, else infinite. When that
// move captured, the position with the captured piece handed back to the
// defender is stored instead if the defender is mated even then.
void ntsume_store_mated(ntsume_node* n);
