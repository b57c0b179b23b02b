// The reply stage order by the category of the move just made.
#include "search/gen/te_category.h"

namespace {

// After an attacking or neutral move: every stage.
#define KV_FULL_ROW {PBEST, TAKEBACK, EVADE, KILLER, PASS, OFFENSE, AKI, SDEFENSE, DEFENSE, SPECIAL, STAGE_END}
// After a defensive move: no escapes and no simple defences.
#define KV_DEFENSIVE_ROW {PBEST, TAKEBACK, KILLER, PASS, OFFENSE, AKI, DEFENSE, SPECIAL, STAGE_END, STAGE_END, STAGE_END}
// After a pass: only the table move, a pass, attacks and pawn tactics.
#define KV_PASS_ROW {PBEST, PASS, OFFENSE, AKI, SPECIAL, STAGE_END, STAGE_END, STAGE_END, STAGE_END, STAGE_END, STAGE_END}

}  // namespace

const std::int32_t stage_order_table[STAGE_ORDER_ROWS][STAGE_ORDER_COLUMNS] = {
    KV_PASS_ROW,       // PASS
    KV_FULL_ROW,       // PBEST
    KV_FULL_ROW,       // TAKEBACK
    KV_DEFENSIVE_ROW,  // EVADE
    KV_FULL_ROW,       // KILLER
    KV_FULL_ROW,       // OFFENSE
    KV_FULL_ROW,       // AKI
    KV_DEFENSIVE_ROW,  // SDEFENSE
    KV_DEFENSIVE_ROW,  // DEFENSE
    KV_FULL_ROW,       // SPECIAL
};

#undef KV_FULL_ROW
#undef KV_DEFENSIVE_ROW
#undef KV_PASS_ROW
