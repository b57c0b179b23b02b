// Recognisers of six recurring rook-file tactics too deep for the nominal
// depth. Each recognised line of three moves is played on the hands only, and
// the key of the position at its end is stored in the transposition table
// with an extension of two plies, so that the search looks deeper when it
// reaches that position along the line.
#pragma once

#include "engine/hash_key.h"
#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/search_tt.h"

// Runs the recognisers whose ply limit allows ply, in order; returns 0.
int seed_tactic_patterns(kyokumen* k, const kyokumen_key_t* key, int ply);

// Each returns the number of lines it seeded; the position is left as found.
int tactic_pattern1(kyokumen* k, const kyokumen_key_t* key, int ply);
int tactic_pattern2(kyokumen* k, const kyokumen_key_t* key, int ply);
int tactic_pattern3(kyokumen* k, const kyokumen_key_t* key, int ply);
int tactic_pattern4(kyokumen* k, const kyokumen_key_t* key, int ply);
int tactic_pattern5(kyokumen* k, const kyokumen_key_t* key, int ply);
int tactic_pattern6(kyokumen* k, const kyokumen_key_t* key, int ply);

// Plays the n moves on the hands, stores the end key at ply + n with
// extension n - 1 and category 255, takes them back; the entry or null.
tt_entry* seed_sequence(kyokumen* k, const kyokumen_key_t* key, int ply, const te* moves, int n);

// Only the side to move and the hands change.
void light_do_te(kyokumen* k, const te* t);
void light_undo_te(kyokumen* k, const te* t);

// The ply limit of recogniser 1..6 (index 0 unused).
extern const int tactic_pattern_ply_limit[7];
