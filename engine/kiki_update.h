// The incremental pieces of the attack tables: sorted insertion and removal of
// one attacker entry, all attacks of one piece, the ranging-attack walk along one
// ray (direct and x-ray groups at once), the nearest-piece table update, and the
// walks of the ranging pieces whose rays pass through a square. do_te and
// undo_te are built from these; build_kiki uses update_koma_kiki.
#pragma once

#include "engine/kyokumen.h"

// Groups of an attacker list: 0 (or 1) direct, 2 (or 3) x-ray; the ray walk
// also uses 4 for "nothing".
inline constexpr int KIKI_DIRECT = 0;
inline constexpr int KIKI_XRAY = 2;
inline constexpr int KIKI_XRAY_ONE = 3;
inline constexpr int KIKI_NONE = 4;

// One ranging-attack update along one ray.
struct ray_update {
  std::int32_t x, y;      // the ranging piece's square
  std::int32_t code;      // its koma_code
  std::int32_t id;        // its koma_id
  std::int32_t dir;       // absolute direction of the ray
  std::int32_t start_x, start_y;  // 0: walk from the piece; else the cell walked onward from
  std::int32_t old_code, new_code;
  std::int32_t base_state;
};

// Inserts id into the direct (mode 0/1) or x-ray (mode 2/3) group of side's list on (x, y).
void insert_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track);
// Removes id from the named group of side's list on (x, y); the id must be there.
void remove_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track);
// Adds (delta +1) or removes (delta -1) every attack of piece id on (x, y), except
// the ranging attacks along skip_line and its opposite (DIR_NONE: none skipped).
void update_koma_kiki(kyokumen* k, int x, int y, int id, int skip_line, int delta, int track);
// The ray walk of one ranging piece (see ray_update).
void update_ranging_kiki(kyokumen* k, const ray_update* u, int track);
// Keeps the nearest-piece table exact after cell (x, y) becomes occupied by id
// (or empty, id 40); with line_dir a direction L, the cells toward L are not
// touched and exactly dist cells toward L ^ 2 are set.
void update_ray_table(kyokumen* k, int x, int y, int id, int line_dir, int dist);
// The ray walks of the ranging pieces (rooks, bishops and their promotions,
// unpromoted lances) whose rays pass through (x, y), except exclude_id, after
// the occupant of (x, y) changes from old_code to new_code (0: empty), in the
// order of the square's attacker lists (sente's first).
void update_line_sliders(kyokumen* k, int x, int y, int exclude_id, int old_code, int new_code, int track);
