// Opening strategies (senkei): the ids 0..18, their names and mask bits, the
// strategy of each side for the current think (Gsenkei) and the working
// piece-square tables (senkei_pst) that the evaluation reads. The tables are
// filled per think from the strategy data file (senkei_data.h) and tailored to
// the root position (senkei_adjust.h).
#pragma once

inline constexpr int SENKEI_MIKETTEI = 0;          // 未決定 (undecided)
inline constexpr int SENKEI_IYAGURA = 1;           // 居矢倉
inline constexpr int SENKEI_KAKUGAWARI = 2;        // 角換わり
inline constexpr int SENKEI_SHIKEN_MINO = 3;       // 四間美濃
inline constexpr int SENKEI_SEME_MUKAI = 4;        // 攻向飛車
inline constexpr int SENKEI_FUNAGAKOI_KYUSEN = 5;  // 舟囲い急戦
inline constexpr int SENKEI_AIFURI_KINMUSOU = 6;   // 相振金無双
inline constexpr int SENKEI_HIDARI_MINO = 7;       // ひだり美濃
inline constexpr int SENKEI_IBIANA = 8;            // いびあな
inline constexpr int SENKEI_FURI_ANAGUMA = 9;      // 振飛車穴熊
inline constexpr int SENKEI_NAKAZUMAI = 10;        // 中住まい
inline constexpr int SENKEI_SUJICHIGAI = 11;       // 筋違い角
inline constexpr int SENKEI_NIMAI_UWATE = 12;      // ２枚落上手
inline constexpr int SENKEI_NIMAI_SHITATE = 13;    // ２枚落下手
inline constexpr int SENKEI_HISHA_UWATE = 14;      // 飛車落上手
inline constexpr int SENKEI_HISHA_SHITATE = 15;    // 飛車落下手
inline constexpr int SENKEI_KAKU_UWATE = 16;       // 角落上手
inline constexpr int SENKEI_RIKISEN_NAKABISHA = 17;  // 力戦中飛車
inline constexpr int SENKEI_MIGIGYOKU = 18;        // 右玉
inline constexpr int SENKEI_COUNT = 19;

// Strategy masks: bit id - 1 stands for strategy id (1..18); strategy 0 has no bit.
inline constexpr int SENKEI_ALL_MASK = 0x3FFFF;
constexpr int senkei_bit(int id) { return id >= 1 && id < SENKEI_COUNT ? 1 << (id - 1) : 0; }
constexpr bool senkei_in_mask(int mask, int id) { return (mask & senkei_bit(id)) != 0; }

// The engine's names of the strategies (UTF-8), by id.
extern const char* const senkei_name[SENKEI_COUNT];

// Evaluation stages: 0 opening, 1 middle game, 2 endgame.
inline constexpr int EVAL_STAGE_COUNT = 3;

// Piece-square kinds, the order of the diagrams in a strategy block.
inline constexpr int PST_HI = 0;       // rook
inline constexpr int PST_KA = 1;       // bishop
inline constexpr int PST_KI = 2;       // gold and the promoted minor pieces
inline constexpr int PST_GI = 3;       // silver
inline constexpr int PST_KE = 4;       // knight
inline constexpr int PST_KY = 5;       // lance
inline constexpr int PST_FU = 6;       // pawn
inline constexpr int PST_OU = 7;       // king
inline constexpr int PST_RYUUMA = 8;   // dragon and horse
inline constexpr int PST_KIND_COUNT = 9;

// The strategy of each side for the current think.
extern int Gsenkei[2];

// The working piece-square table of each side: [side][pst kind][file - 1][rank - 1].
extern int senkei_pst[2][PST_KIND_COUNT][9][9];
