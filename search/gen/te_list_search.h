// The game search's move lists: te_list_entry records, linked both ways, that
// point at te records owned by a generator's array. Building (plain and with
// the transposition filters and the node's searched words), exchange-value
// scoring, stable sorting, late-move reduction, unlinking and reordering, and
// the test that a remembered move can still be played.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/gen/te_category.h"

// Score of an entry whose search was cut by the time limit.
inline constexpr std::int32_t SCORE_ABORTED = 9999999;
// Entries of one stage list (the node's te array holds as many moves).
inline constexpr int STAGE_LIST_CAPACITY = 256;
// The most legal moves of a shogi position: "never" in the reduction table.
inline constexpr int MAX_LEGAL_MOVES = 593;

struct te_list_entry {
  ::te* te;                // the move; owned by the array it was generated into
  std::int32_t score;      // sente-positive value
  std::int32_t searched;   // 1: given a sibling's value without a search (skipped)
  std::int32_t category;   // te_category of the list
  std::int32_t depth;      // ply adjustment below this move (negative reduces)
  te_list_entry* next;
  te_list_entry* prev;
};

// One entry per te of the chain, in chain order; the head, or null when empty.
te_list_entry* te_list_from_chain(te_list_entry* entries, te* chain, int category);
// The same from count consecutive te records; null when array is null or count 0.
te_list_entry* te_list_from_array(te_list_entry* entries, te* array, int count, int category);

// A stage list from a generated chain, leaving out the transposition repeats
// of the last two moves and the words already searched at this node; the
// entries are entries[0..result-1] linked in order. last: the opponent's move
// just made (at ply cur_ply); previous: the side to move's move one ply
// earlier; a from file of -1 in either switches the transposition filters off.
// cur_ply enables the filter that needs the previous move to be a search move
// (cur_ply >= 2). At most capacity entries are written.
int te_list_filtered(te_list_entry* entries, te* chain, int category, const packed_te* searched_words,
                     int searched_count, const te* last, const te* previous, int cur_ply,
                     int capacity = STAGE_LIST_CAPACITY);

// The transposition filters alone: 1 when the candidate repeats or undoes the
// last two moves as te_list_filtered leaves out. with_ply_rule: whether the
// filter of the back move of the previous move applies.
int te_is_transposition(const te* candidate, const te* last, const te* previous, int with_ply_rule);

// Late-move reduction of the entries' depth fields (see reduction_table).
void reduce_late_te(te_list_entry* list, int ply, int horizon, int stage);

// Scores every entry by the static exchange value of its move for the mover.
void score_te_list_see(const kyokumen* k, te_list_entry* list);

// Stable insertion sorts by score; return the new head.
te_list_entry* sort_te_list_desc(te_list_entry* list);
te_list_entry* sort_te_list_asc(te_list_entry* list);

// Unlinks every entry scored SCORE_ABORTED; the head, or null when none is left.
te_list_entry* drop_aborted_entries(te_list_entry* list);
// Unlinks entry (nothing for null) and returns the head afterwards.
te_list_entry* unlink_entry(te_list_entry* entry, te_list_entry* head);
// Moves entry in front of head (nothing when they are the same) and returns it.
te_list_entry* entry_to_front(te_list_entry* entry, te_list_entry* head);
// The root re-search reordering: current, first, then the entries that
// followed current, then those that stood before current (other than first).
// *head receives current; *end the first moved-back entry (null when none).
void splice_entries_front(te_list_entry** head, te_list_entry** end, te_list_entry* first,
                          te_list_entry* current);

// 1 when the remembered te can be played by the side to move (legality of
// the king's safety is left to the search).
int te_still_legal(const kyokumen* k, const te* t);
// 1 for a quiet move (no capture, no promotion) of a rook, gold, silver, king or dragon.
int is_quiet_kind(const te* t);

// Rows by plies remaining below the reply (0..15), four thresholds each.
extern const std::int32_t reduction_table[16][4];
