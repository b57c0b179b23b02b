// Text forms of moves and positions, handed piece by piece to engine_log.
#include "engine/log_text.h"

#include "engine/engine_log.h"

namespace {

// Both digit tables are indexed by the digit itself, so the range is settled before the lookup:
// suji_text lets only 1 to 9 through, and dan_text passes one digit at a time.
constexpr const char* kanji_digit[10] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char* wide_digit[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Piece names and tags by code & 0x9f (0x00..0x17); null where no piece has the code.
constexpr const char* koma_names[24] = {nullptr, "飛", "角", "金", "銀", "桂", "香", "歩", "玉",
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, "龍", "馬", nullptr, "全", "圭", "杏", "と"};
// Sente tags are upper case and gote tags lower case. A promoted piece sits 16 above its base
// kind, so HI at 1 gives RY at 17, and slot 19, above KI, stays null.
constexpr const char* sente_tags[24] = {"-- ", "HI ", "KA ", "KI ", "GI ", "KE ", "KY ", "FU ", "OU ",
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, "RY ", "UM ", nullptr, "GI*", "KE*", "KY*", "TO "};
constexpr const char* gote_tags[24] = {"-- ", "hi ", "ka ", "ki ", "gi ", "ke ", "ky ", "fu ", "ou ",
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, "ry ", "um ", nullptr, "gi*", "ke*", "ky*", "to "};
constexpr const char* hand_tags_sente[8] = {"", "HI ", "KA ", "KI ", "GI ", "KE ", "KY ", "FU "};
constexpr const char* hand_tags_gote[8] = {"", "hi ", "ka ", "ki ", "gi ", "ke ", "ky ", "fu "};

// The side bit picks the table and the masked code picks the entry. The mask can leave values past
// the 24 slots, so the bound is tested before the lookup; such codes and null slots print like an
// empty square.
const char* piece_tag(koma_code code) {
  int piece = code & PIECE_MASK;
  const char* const* tags = (code & GOTE_MASK) ? gote_tags : sente_tags;
  const char* tag = piece < 24 ? tags[piece] : nullptr;
  return tag ? tag : "-- ";
}

void hand_line(const kyokumen* k, int side, const char* title) {
  engine_log("%s", title);
  for (int kind = HI; kind <= FU; ++kind) {
    int n = k->mochigoma[side][kind];
    if (n == 0) continue;
    koma_text(static_cast<koma_code>(kind));
    // The count is written only from two up: one pawn in hand gives 歩, eighteen give 歩一八.
    if (n > 1) dan_text(n);
    engine_log("　");
  }
}

void hand_tags(const kyokumen* k, int side, const char* open, const char* const* tags, const char* close) {
  engine_log("%s", open);
  // Zero counts are printed too, so each kind keeps a fixed place in the line.
  for (int kind = HI; kind <= FU; ++kind) engine_log(" %s%d", tags[kind], k->mochigoma[side][kind]);
  engine_log("%s", close);
}

}  // namespace

void suji_text(int file) { engine_log("%s", file >= 1 && file <= 9 ? wide_digit[file] : "--"); }

void dan_text(int number) {
  if (number < 1) {
    engine_log("--");
  } else if (number == 10) {
    engine_log("〇");
  } else if (number > 10) {
    // The leading digits go first, through the recursion: 18 calls dan_text(1) for 一, then adds
    // kanji_digit[8], 八.
    dan_text(number / 10);
    engine_log("%s", kanji_digit[number % 10]);
  } else {
    engine_log("%s", kanji_digit[number]);
  }
}

void koma_text(koma_code code) {
  int piece = code & PIECE_MASK;
  const char* name = piece < 24 ? koma_names[piece] : nullptr;
  engine_log("%s", name ? name : "・");
}

void te_text_to(int x, int y, koma_code code) {
  engine_log("%s", (code & SENTE_MASK) ? "▲" : "△");
  suji_text(x);
  dan_text(y);
  koma_text(code);
}

void te_text(const te* t) {
  // The origin file doubles as the marker for passes and drops, so a pass has to be caught before
  // the target square is printed.
  if (t->from_x == TE_PASS_X) {
    engine_log("%sパス", (t->my_koma & SENTE_MASK) ? "▲" : "△");
    return;
  }
  te_text_to(t->to_x, t->to_y, t->my_koma);
  // my_koma is the piece before promotion, so a sente pawn going from 2四 to 2三 and promoting reads
  // ▲２三歩成(２四).
  if (t->naru) engine_log("成");
  if (t->from_x == TE_DROP_X) {
    engine_log("打");
    return;
  }
  engine_log("(");
  suji_text(t->from_x);
  dan_text(t->from_y);
  engine_log(")");
}

void te_text_nl(const te* t) {
  te_text(t);
  engine_log("\n");
}

void ban_text(const kyokumen* k) {
  engine_log("\n%s", k->teban == SENTE ? "[先手番]\n" : "[後手番]\n");
  hand_line(k, GOTE, "後手の持駒：");
  engine_log("\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n");
  for (int y = 1; y <= 9; ++y) {
    engine_log("|");
    // Files run from 9 down to 1 to match the heading above the board, with rank 1 as the top row.
    for (int x = 9; x >= 1; --x) {
      koma_code code = code_at(k, x, y);
      // The piece name is the same for both sides, so this column alone tells them apart.
      engine_log("%s", (code & GOTE_MASK) ? "v" : " ");
      koma_text(code);
    }
    engine_log("| ");
    dan_text(y);
    engine_log("\n");
  }
  engine_log("+---------------------------+\n");
  hand_line(k, SENTE, "先手の持駒：");
  engine_log("\n\n");
}

void ban_tag_rows(const kyokumen* k) {
  for (int y = 1; y <= 9; ++y) {
    for (int x = 9; x >= 1; --x) engine_log(" %s", piece_tag(code_at(k, x, y)));
    engine_log("\n");
  }
}

void kyokumen_tag_text(const kyokumen* k) {
  engine_log("<teban>%s</teban>\n", k->teban == SENTE ? "sente" : "gote");
  hand_tags(k, GOTE, "<mochi-gote>", hand_tags_gote, "</mochi-gote>\n");
  engine_log("<ban>\n");
  ban_tag_rows(k);
  engine_log("</ban>\n");
  hand_tags(k, SENTE, "<mochi-sente>", hand_tags_sente, "</mochi-sente>\n");
}
