/*
 * Fills the evaluation's working tables from the position, stage and both sides' strategies.
 */
#include "engine/eval/eval_setup.h"

#include "engine/eval/eval_king_setup.h"
#include "engine/eval/eval_silver.h"

void setup_eval_tables(const kyokumen* k, int stage, const int senkei[2]) {
  setup_king_tables(k, stage);
  setup_silver_tables(k, stage, senkei);
}
