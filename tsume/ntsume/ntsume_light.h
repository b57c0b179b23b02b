// Light positions for the proof and hardness replays: a stack of position
// slots of which only the side to move, the piece records, the board, the
// hands and the hand stacks are kept (never the attack tables), with a make
// and unmake of their own; the light keys of the model line per ply; the
// listed pieces that stand differently in the model line and in the sibling
// line; and the restricted check generator of the proof replay.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/ntsume/ntsume_node.h"
#include "tsume/common/tsume_key.h"

inline constexpr int NTSUME_LIGHT_SLOTS = 32;
inline constexpr int NTSUME_LIST_MAX = KOMA_ID_PIECES;

// Sets up the slots (the empty square's record has code 0).
void ntsume_light_init();
// Copies the search position's kept fields into the next slot; false (nothing
// pushed) when every slot is in use, so that a re-test nested too deep is skipped.
bool ntsume_push_light_pos();
void ntsume_pop_light_pos();
// The current slot.
kyokumen* ntsume_light();
// Slots in use beyond slot 0 (for tests).
int ntsume_light_depth();

void ntsume_quick_do_te(kyokumen* light, const te* t);
void ntsume_quick_undo_te(kyokumen* light, const te* t);

// Listed pieces: ids whose square or code differs between the light and the
// search position.
struct ntsume_piece_list {
  int ids[NTSUME_LIST_MAX];
  int count = 0;
};
// Re-judges the pieces the two moves touched (movers, then captured pieces).
void ntsume_update_piece_list(ntsume_piece_list* list, const te* light_move, const te* real_move);
// Builds in light_move the capture onto the real move's destination by a
// listed defender piece in the light position; true when there is one.
bool ntsume_find_listed_te(const ntsume_piece_list& list, te* light_move, const te* real_move);
// True when the piece attacks (file, rank) in the light position.
bool ntsume_piece_attacks(int id, int file, int rank);
// 1 when piece id stands differently in the light and the search position.
bool ntsume_piece_differs(int id);

// The restricted checks of an attacker node toward the model move's square,
// written into the node's pool slots; returns their number.
int ntsume_gen_te_to_square(ntsume_node* n, const te* model, const ntsume_piece_list& list);
