/*
 * Holds the constant piece values, table kinds, hand values and stage limits that the evaluation
 * looks up by piece code, count or progress.
 */
#include "engine/eval/eval_tables.h"

namespace {

// Rows by code 0..0x17; codes 0, 0x10, 0x13 and 0x18.. never occur.
constexpr int N = KING_TABLE_NONE;

}  // namespace

//                                          -    HI   KA   KI   GI   KE   KY  FU  OU
const int koma_value[EVAL_CODE_COUNT] = {0,    830, 825, 690, 620, 470, 420, 78, 1000000,
                                         0,    0,   0,   0,   0,   0,   0,
                                         //  -  RY    UM    -  NG   NK   NY   TO
                                         0,    1280, 1130, 0, 690, 690, 690, 690};
// Promoted silver, knight, lance and pawn share kind 0 with the gold.
const int king_table_kind[EVAL_CODE_COUNT] = {N, N, N, 0, 1, 2, 3, 4, N, N, N, N, N, N, N, N,
                                              N, N, 5, N, 0, 0, 0, 0, N, N, N, N, N, N, N, N};
// Dragon and horse share kind 8. Unused codes hold 0, the rook's kind, so 0 does not mark a
// missing piece.
const int pst_kind[EVAL_CODE_COUNT] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0,
                                       0, 8, 8, 0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};

// Values add up piece by piece: two golds in hand are worth 765 + 750 = 1515.
const int mochigoma_value[8][MOCHIGOMA_MAX] = {
    {},
    {1270, 1140},
    {1090, 890},
    {765, 750, 740, 730},
    {680, 670, 660, 650},
    {440, 330, 320, 310},
    {400, 300, 290, 285},
    {91, 81, 58, 20, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

// Also summed: three non-pawn pieces cost 0 + 5 + 130 = 135.
const int hand_excess_penalty[HAND_EXCESS_ENTRIES] = {0,   5,   130, 160, 180, 180, 180, 180, 180, 180,
                                                      180, 180, 180, 180, 180, 180, 180, 180, 180, 180};

// srate 0 to 2 is the opening, 3 to 11 the middle game and 12 upward the endgame.
const int stage_by_srate[16] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
