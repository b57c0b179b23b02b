// The check generator's constant tables.
#include "engine/check_tables.h"

// Masking with PIECE_MASK drops the owner, so both sides share the classes, but keeps the
// promotion that tells NG from GI. The result indexes columns_of_class, which names the columns of
// check_source_table to try, so the class numbers and that array must stay in step.
int check_class_of_code(koma_code code) {
  switch (code & PIECE_MASK) {
    // These five move alike and cannot promote, so columns_of_class gives them -1 as promoting
    // column; test for it before using it as an index.
    case KI: case NG: case NK: case NY: case TO: return CHECK_CLASS_GOLD;
    case GI: return CHECK_CLASS_SILVER;
    // An unpromoted knight checks from (-1, 2) and (1, 2), which is why its plain column needs
    // sources as far away as (0, 4), (-2, 4) and (2, 4).
    case KE: return CHECK_CLASS_KNIGHT;
    case FU: return CHECK_CLASS_PAWN;
    // Kings, empty squares and ranging pieces end here; lances, rooks and bishops are covered by
    // check_line_kinds instead. CHECK_CLASS_NONE is 4, one past the end of columns_of_class, so it
    // must be sorted out before indexing.
    default: return CHECK_CLASS_NONE;
  }
}

namespace {
// An empty cell can mean that the piece already attacks the king from the source: a gold on (-1,
// 1) reaches it diagonally, while a pawn there can still promote on (-1, 0). It can also mean that
// no square within reach gives check, as for an unpromoted silver on (-2, 1).
constexpr check_destinations none = {0, {}};
// Destinations are offsets from the king, not from the source. A promoting knight on (-1, 1) jumps
// by (1, -2) to (0, -1), behind the king, and from there strikes straight back as a gold.
constexpr check_destinations one(dir_step a) { return {1, {a}}; }
// Row (-1, 0) shows why a silver has two columns: on (0, 1) it checks either way, but on (0, -1)
// only when promoted and on (-1, -1) only when not.
constexpr check_destinations two(dir_step a, dir_step b) { return {2, {a, b}}; }
// Three fills the to array; in smaller cells the entries past count are not destinations and must
// not be read. The cells hold geometry only: occupied squares, the promotion zone and pins are not
// encoded in them.
constexpr check_destinations three(dir_step a, dir_step b, dir_step c) { return {3, {a, b, c}}; }
}  // namespace

//   source      gold-like                         silver, promoting                 silver                            knight, promoting       knight                  pawn, promoting  pawn
const check_source_row check_source_table[CHECK_SOURCE_ROWS] = {
    {{-1, 1},  {none,                             none,                             none,                             one({0, -1}),           none,                   one({-1, 0}),    none}},
    {{1, 1},   {none,                             none,                             none,                             one({0, -1}),           none,                   one({1, 0}),     none}},
    {{-2, 1},  {two({-1, 1}, {-1, 0}),            one({-1, 0}),                     none,                             none,                   none,                   none,            none}},
    {{2, 1},   {two({1, 1}, {1, 0}),              one({1, 0}),                      none,                             none,                   none,                   none,            none}},
    {{0, 2},   {three({0, 1}, {-1, 1}, {1, 1}),   three({0, 1}, {-1, 1}, {1, 1}),   three({0, 1}, {-1, 1}, {1, 1}),   two({-1, 0}, {1, 0}),   none,                   one({0, 1}),     one({0, 1})}},
    {{-1, 2},  {two({0, 1}, {-1, 1}),             two({0, 1}, {-1, 1}),             two({0, 1}, {-1, 1}),             none,                   none,                   one({-1, 1}),    none}},
    {{1, 2},   {two({0, 1}, {1, 1}),              two({0, 1}, {1, 1}),              two({0, 1}, {1, 1}),              none,                   none,                   one({1, 1}),     none}},
    {{-2, 2},  {one({-1, 1}),                     one({-1, 1}),                     one({-1, 1}),                     one({-1, 0}),           none,                   none,            none}},
    {{2, 2},   {one({1, 1}),                      one({1, 1}),                      one({1, 1}),                      one({1, 0}),            none,                   none,            none}},
    {{-1, 0},  {none,                             two({0, 1}, {0, -1}),             two({0, 1}, {-1, -1}),            none,                   none,                   none,            none}},
    {{1, 0},   {none,                             two({0, 1}, {0, -1}),             two({0, 1}, {1, -1}),             none,                   none,                   none,            none}},
    {{-2, 0},  {one({-1, 0}),                     one({-1, 1}),                     two({-1, 1}, {-1, -1}),           none,                   none,                   none,            none}},
    {{2, 0},   {one({1, 0}),                      one({1, 1}),                      two({1, 1}, {1, -1}),             none,                   none,                   none,            none}},
    {{0, 3},   {none,                             none,                             none,                             two({1, 1}, {-1, 1}),   none,                   none,            none}},
    {{-1, 3},  {none,                             none,                             none,                             one({0, 1}),            none,                   none,            none}},
    {{1, 3},   {none,                             none,                             none,                             one({0, 1}),            none,                   none,            none}},
    {{-2, 3},  {none,                             none,                             none,                             one({-1, 1}),           none,                   none,            none}},
    {{2, 3},   {none,                             none,                             none,                             one({1, 1}),            none,                   none,            none}},
    {{0, -1},  {none,                             two({-1, 0}, {1, 0}),             none,                             none,                   none,                   none,            none}},
    {{-1, -1}, {two({0, -1}, {-1, 0}),            none,                             none,                             none,                   none,                   none,            none}},
    {{1, -1},  {two({0, -1}, {1, 0}),             none,                             none,                             none,                   none,                   none,            none}},
    {{-2, -1}, {none,                             one({-1, 0}),                     none,                             none,                   none,                   none,            none}},
    {{2, -1},  {none,                             one({1, 0}),                      none,                             none,                   none,                   none,            none}},
    {{0, 4},   {none,                             none,                             none,                             none,                   two({-1, 2}, {1, 2}),   none,            none}},
    {{-2, 4},  {none,                             none,                             none,                             none,                   one({-1, 2}),           none,            none}},
    {{2, 4},   {none,                             none,                             none,                             none,                   one({1, 2}),            none,            none}},
    {{0, -2},  {one({0, -1}),                     none,                             two({-1, -1}, {1, -1}),           none,                   none,                   none,            none}},
    {{-1, -2}, {none,                             one({0, -1}),                     none,                             none,                   none,                   none,            none}},
    {{1, -2},  {none,                             one({0, -1}),                     none,                             none,                   none,                   none,            none}},
    {{-2, -2}, {none,                             none,                             one({-1, -1}),                    none,                   none,                   none,            none}},
    {{2, -2},  {none,                             none,                             one({1, -1}),                     none,                   none,                   none,            none}},
};
