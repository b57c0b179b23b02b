// Choosing the side to move's strategy: kept, taken from the handicap, drawn
// from the allowed strategies, or read from the kings and rooks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine_random.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_choose.h"
#include "engine/kyokumen_sfen.h"

namespace {

kyokumen position(const std::string& sfen) {
  kyokumen k;
  std::string error;
  // A failed read is reported but does not stop the test: gtest's fatal assertions cannot be used
  // in a function that returns a value.
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k, &error)) << error;
  return k;
}

// The start position with the giver's (gote's) pieces on these squares taken out of play.
kyokumen handicap(std::initializer_list<int> squares, int to_move) {
  kyokumen k;
  kyokumen_init(&k);
  for (int sq : squares) {
    int x = sq / 10, y = sq % 10;
    // The piece is found through the board, so its own record must be changed before the square is
    // emptied; the other way round its id would be lost. Each listed square must hold a piece: 82
    // gives x = 8, y = 2, gote's rook in the start position.
    k.koma[k.ban[x][y]].x = -1;
    k.ban[x][y] = KOMA_ID_EMPTY;
  }
  k.teban = static_cast<std::uint8_t>(to_move);
  // Runs last, once the board and the side to move are final.
  kyokumen_finish_setup(&k);
  return k;
}

constexpr int ALL = SENKEI_ALL_MASK;
int mask_of(std::initializer_list<int> ids) {
  int mask = 0;
  // Naming an id twice changes nothing, and an empty list gives 0, which allows no strategy.
  for (int id : ids) mask |= senkei_bit(id);
  return mask;
}

const char* const KAKUGAWARI = "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1";
const char* const SENTE_SHIKEN = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1";
// Gote's rook on 42 stands on 68 in its own view, the mirror of sente's rook in SENTE_SHIKEN.
const char* const BOTH_RANGING = "lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B1R5/LNSGKGSNL b - 1";
const char* const GOTE_RANGING = "lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

TEST(ChooseSenkei, FixedAnswers) {
  struct choose_case {
    const char* name;
    kyokumen k;
    // A current strategy of 0 leaves the choice open; another one is kept unless the position
    // speaks against it. SENKEI_MIGIGYOKU stays even with the rook on 68, while SENKEI_IYAGURA
    // gives way once both bishops are in hand. A preference narrows the allowed set, as the last
    // row shows.
    int allowed, current, preferred;
    int expected;
  };
  // In the handicap rows gote is the giver, so the side to move decides which half of a strategy
  // pair is expected: without the rook on 82, sente gets SENKEI_HISHA_SHITATE and gote
  // SENKEI_HISHA_UWATE.
  const choose_case cases[] = {
      {"start, sente", position(SFEN_HIRATE), ALL, 0, ALL, SENKEI_IYAGURA},
      {"start, gote", position(std::string(SFEN_HIRATE).replace(63, 1, "w")), ALL, 0, ALL, SENKEI_IYAGURA},
      {"both bishops in hand", position(KAKUGAWARI), ALL, 0, ALL, SENKEI_KAKUGAWARI},
      {"even game, nothing allowed", position(SFEN_HIRATE), 0, 0, ALL, SENKEI_MIKETTEI},
      {"飛香落ち, 下手", handicap({82, 11}, SENTE), ALL, 0, ALL, SENKEI_IYAGURA},
      {"飛香落ち, 上手", handicap({82, 11}, GOTE), ALL, 0, ALL, SENKEI_HISHA_UWATE},
      {"飛車落ち, 下手", handicap({82}, SENTE), ALL, 0, ALL, SENKEI_HISHA_SHITATE},
      {"飛車落ち, 上手", handicap({82}, GOTE), ALL, 0, ALL, SENKEI_HISHA_UWATE},
      {"二枚落ち, 下手", handicap({82, 22}, SENTE), ALL, 0, ALL, SENKEI_NIMAI_SHITATE},
      {"四枚落ち, 上手", handicap({82, 22, 11, 91}, GOTE), ALL, 0, ALL, SENKEI_NIMAI_UWATE},
      {"角落ち, 上手 by its mask", handicap({22}, GOTE), mask_of({SENKEI_KAKU_UWATE}), 0, ALL, SENKEI_KAKU_UWATE},
      {"a handicap strategy is kept", position(SFEN_HIRATE), ALL, SENKEI_NIMAI_SHITATE, ALL, SENKEI_NIMAI_SHITATE},
      {"a later strategy is kept", position(SENTE_SHIKEN), ALL, SENKEI_MIGIGYOKU, ALL, SENKEI_MIGIGYOKU},
      {"居矢倉 turns 角換わり", position(KAKUGAWARI), ALL, SENKEI_IYAGURA, ALL, SENKEI_KAKUGAWARI},
      {"居矢倉 with the castle begun stays", position("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B1S3R1/LN1GKGSNL b - 1"), ALL,
       SENKEI_IYAGURA, ALL, SENKEI_IYAGURA},
      {"四間美濃 against a ranging rook, castle not begun", position(BOTH_RANGING), ALL, SENKEI_SHIKEN_MINO, ALL,
       SENKEI_AIFURI_KINMUSOU},
      {"both rooks ranging", position(BOTH_RANGING), ALL, 0, ALL, SENKEI_AIFURI_KINMUSOU},
      {"no rook on the board", position("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B7/LNSGKGSNL b R 1"), ALL, 0, ALL,
       SENKEI_NAKAZUMAI},
      {"against a ranging rook, silver on 78", position("lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1BS4R1/LN1GKGSNL b - 1"), ALL, 0,
       ALL, SENKEI_HIDARI_MINO},
      {"against a ranging rook, silvers on 68 and 48", position("lnsgkgsnl/5r1b1/ppppppppp/9/9/9/PPPPPPPPP/1B1S1S1R1/LN1GKG1NL b - 1"),
       ALL, 0, ALL, SENKEI_FUNAGAKOI_KYUSEN},
      {"the preferred strategy among the allowed",
       position(SFEN_HIRATE), mask_of({SENKEI_KAKUGAWARI, SENKEI_NAKAZUMAI}), 0, mask_of({SENKEI_NAKAZUMAI}), SENKEI_NAKAZUMAI},
  };
  for (const choose_case& c : cases) {
    // Reseeding for each row keeps its answer independent of how many random numbers the rows
    // before it used.
    seed_random(1);
    EXPECT_EQ(choose_senkei(&c.k, c.allowed, c.current, c.preferred), c.expected) << c.name;
  }
}

TEST(ChooseSenkei, DrawsStayWithinTheirChoices) {
  struct draw_case {
    const char* name;
    const char* sfen;
    int allowed, preferred;
    std::set<int> choices;
  };
  // The third row shows a preference that shares no strategy with the allowed mask: it is ignored,
  // and the draw runs over the whole mask instead of failing.
  const draw_case cases[] = {
      {"a ranging rook against a static one", SENTE_SHIKEN, ALL, ALL,
       {SENKEI_SHIKEN_MINO, SENKEI_SEME_MUKAI, SENKEI_FURI_ANAGUMA}},
      {"a static rook against a ranging one", GOTE_RANGING, ALL, ALL,
       {SENKEI_FUNAGAKOI_KYUSEN, SENKEI_IBIANA, SENKEI_HIDARI_MINO}},
      {"a mask the preference misses", SFEN_HIRATE, mask_of({SENKEI_KAKUGAWARI, SENKEI_NAKAZUMAI, SENKEI_MIGIGYOKU}),
       mask_of({SENKEI_SHIKEN_MINO}), {SENKEI_KAKUGAWARI, SENKEI_NAKAZUMAI, SENKEI_MIGIGYOKU}},
  };
  for (const draw_case& c : cases) {
    kyokumen k = position(c.sfen);
    std::set<int> seen;
    seed_random(12345);  // one running sequence, as in a game
    // The current strategy is passed as 0 every time, so each call draws afresh instead of keeping
    // the last result. Comparing whole sets catches both a stray strategy and one that never comes
    // up; with three even choices, 60 draws would miss one about once in ten billion runs.
    for (int draw = 0; draw < 60; ++draw) seen.insert(choose_senkei(&k, c.allowed, 0, c.preferred));
    EXPECT_EQ(seen, c.choices) << c.name;
  }
}

TEST(ChooseSenkei, RookClasses) {
  struct class_case {
    const char* sfen;
    int side;
    int expected;
  };
  // A rook on 58 is central whether the king is on 59 or 38. The last two rows differ only in
  // gote's king while its rook is in hand, so there the king decides: on 82, its own 28, the side
  // counts as ranging, on 32, its own 78, as static.
  const class_case cases[] = {
      {SFEN_HIRATE, SENTE, ROOK_CLASS_STATIC},
      {SENTE_SHIKEN, SENTE, ROOK_CLASS_RANGING},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B2R4/LNSGKGSNL b - 1", SENTE, ROOK_CLASS_CENTRAL},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B2R1K2/LNSG1GSNL b - 1", SENTE, ROOK_CLASS_CENTRAL},
      {GOTE_RANGING, GOTE, ROOK_CLASS_RANGING},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B7/LNSGKGSNL b R 1", SENTE, ROOK_CLASS_STATIC},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1", GOTE, ROOK_CLASS_RANGING},
      {"lnsg1gsnl/1k5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1", GOTE, ROOK_CLASS_RANGING},
      {"lnsg1gsnl/6kb1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1", GOTE, ROOK_CLASS_STATIC},
  };
  for (const class_case& c : cases) {
    kyokumen k = position(c.sfen);
    EXPECT_EQ(rook_class(&k, c.side), c.expected) << c.sfen << " side " << c.side;
  }
}

}  // namespace
