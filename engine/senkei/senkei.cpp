/*
 * Storage for the strategy names and per-think tables; zero initialisation makes both sides start
 * undecided (0).
 */
#include "engine/senkei/senkei.h"

const char* const senkei_name[SENKEI_COUNT] = {
    "未決定",   "居矢倉",     "角換わり",   "四間美濃",   "攻向飛車",
    "舟囲い急戦", "相振金無双", "ひだり美濃", "いびあな",   "振飛車穴熊",
    "中住まい", "筋違い角",   "２枚落上手", "２枚落下手", "飛車落上手",
    "飛車落下手", "角落上手",   "力戦中飛車", "右玉",
};

int Gsenkei[2];

int senkei_pst[2][PST_KIND_COUNT][9][9];
