// The engine's start, per-game load and unload (opening book, strategy data
// path, mate-search table), the speed test and the two stop setters, as the
// computer thread calls them (plain types only: callable next to the game
// model's headers).
#pragma once

#include <cstdint>


// Engine start on the computer thread; debug files are opened only when
// named. Seeds the random generator; max_iter_depth := depth (8 below 2).
// False when a named file could not be opened.
bool computer_open(const char* tree_file, const char* log_file, int depth);
void computer_close();
// Unload, then the book (when a path is given), the strategy data path,
// computer_init, the rough-strategy mask and, with mate_hash, the ttsume
// table. True only when the book could not be loaded for lack of memory (a
// missing or malformed book only leaves the game without one).
[[nodiscard]] bool computer_load(const char* sdb_path, const char* book_path, int repetition_index, int rough_senkei,
                  int mate_hash);
int computer_unload();
// The per-game reset of the move decision's state and the game history. The
// repetition index is only traced: the search's repetition value comes from
// think_state.engine_init_arg (search/think_state.h).
void computer_init(int repetition_index);
void InitTsume();
// Milliseconds of the speed benchmark (unloads the game's data first).
int computer_speed_test();
// Zero limits that a running in-game mate search or think / a mate-problem
// solve read at their next clock check (also from the user-interface thread).
int computer_stop();
int computer_tsume_stop();

// Rough-strategy option 1, 2 or other -> mask.
int rough_senkei_mask_of(int option);
