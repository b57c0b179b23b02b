// Reading the strategy data file a block at a time into the working
// piece-square tables senkei_pst, through a cache of two blocks per side that
// lives for the whole run of the program (a game asks for the same few
// (stage, strategy) pairs over and over).
#pragma once

#include "engine/senkei/senkei_file.h"

// The path of the strategy data file, set when a game's engine data is loaded.
void set_senkei_data_path(const char* path);
const char* senkei_data_path();

// One cache slot: its (stage, strategy), both -1 while empty, and its block
// already turned to the side's orientation.
struct senkei_cache_slot {
  int stage;
  int strategy;
  senkei_side_table table;
};
extern senkei_cache_slot senkei_cache[2][2];  // [side][slot]

// Fills senkei_pst of both sides for stage and strategies[side], from the cache
// or the file. 0 when both were filled, 1 on failure (file missing or
// unreadable, wrong magic, a block cut short, or an id out of range); a side
// served from the cache keeps its fresh table.
int load_senkei_data(int stage, const int strategies[2]);

// Which sides are not in the cache: 0 none, 1 side 0, 2 side 1, 3 both; copies
// every cached block it finds into that side's senkei_pst.
int find_senkei_cache(int stage, const int strategies[2]);

// The slot (0 or 1) of side that receives a new block, recording (stage, strategy) in it.
int pick_senkei_cache_slot(int side, int stage, int strategy);

// Empties every slot. The program never does; tests start from an empty cache with it.
void clear_senkei_cache();
