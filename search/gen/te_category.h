// The categories with which the staged search labels its move lists (each is
// also the generation stage that produced the list), and the constant table
// that fixes in which order the stages of the opponent's replies are generated
// after a move of a given category.
#pragma once

#include <cstdint>

enum te_category : std::int32_t {
  PASS = 0,       // the null move
  PBEST = 1,      // the best reply stored in the transposition table
  TAKEBACK = 2,   // recaptures on the last move's square; all evasions when in check
  EVADE = 3,      // escapes of threatened pieces
  KILLER = 4,     // best replies found at sibling nodes
  OFFENSE = 5,    // attacking moves; every root move carries it
  AKI = 6,        // discovered attacks
  SDEFENSE = 7,   // simple defences of threatened pieces
  DEFENSE = 8,    // defences against the threats found along the path
  SPECIAL = 9,    // pawn tactics
  TAKE = 10,      // the deep search's exchange replies
};

// Ends a row of stage_order_table.
inline constexpr std::int32_t STAGE_END = 12;
// Marks transposition-table entries made by a seeded pattern; never a list category.
inline constexpr std::int32_t SEEDED_CATEGORY = 255;

inline constexpr int STAGE_ORDER_ROWS = 10;
inline constexpr int STAGE_ORDER_COLUMNS = 11;

// Row: the category of the move just made; columns: the reply stages in order,
// STAGE_END closing the row. At most the first ten columns are read.
extern const std::int32_t stage_order_table[STAGE_ORDER_ROWS][STAGE_ORDER_COLUMNS];
