// The consistency check of a te against a position, one error text per failure.
#include "engine/check_te.h"

#include "engine/engine_log.h"
#include "engine/koma_tables.h"
#include "engine/log_text.h"

namespace {

// Hands an error text to the log, then the position and the te.
template <typename... Args>
int fail(const kyokumen* k, const te* t, const char* format, Args... args) {
  // The result is 1 in every case, so a caller can log and fail in a single return statement.
  engine_log(format, args...);
  kyokumen_tag_text(k);
  te_text_nl(t);
  return 1;
}

int fail_number(const kyokumen* k, const te* t, const char* text, int wrong, int correct) {
  engine_log("%s", text);
  engine_log("  wrong: %d,  correct: %d\n", wrong, correct);
  kyokumen_tag_text(k);
  te_text_nl(t);
  return 1;
}

bool attacks_from(const kyokumen* k, int side, const te* t) {
  // Reach is looked up, not computed: the attack record of the destination lists the ids of the
  // side's direct attackers, and one of them must stand on the from square. The record therefore
  // has to be current for the board.
  const kiki_record& r = kiki_at(k, t->to_x, t->to_y);
  for (int i = 0; i < r.direct_count[side]; ++i) {
    const koma_record& a = k->koma[r.attackers[side][i]];
    if (a.x == t->from_x && a.y == t->from_y) return true;
  }
  return false;
}

// Relies on check_te having range-checked the destination, which indexes the board and fu_rank
// here. The promotion and king tests precede the hand lookup, so mochigoma is not read for those
// codes.
int check_drop(const kyokumen* k, const te* t, int side) {
  int kind = t->my_koma & KIND_MASK;
  if (t->my_koma & NARI) return fail(k, t, " ***** Error: Mochigoma must be narazu. (my_koma = %d)\n", t->my_koma);
  if (kind == OU) return fail(k, t, " ***** Error: Ou can't be a mochigoma. (my_koma = %d)\n", t->my_koma);
  if (t->naru) return fail(k, t, " ***** Error: This koma can't promote. (my_koma = %d)\n", t->my_koma);
  if (k->mochigoma[side][kind] == 0) return fail(k, t, " ***** Error: There's no such mochigoma as %d(= my_koma).\n", kind);
  if (id_at(k, t->to_x, t->to_y) != KOMA_ID_EMPTY)
    return fail(k, t, " ***** Error: There's a koma at (to_x, to_y) = (%d, %d).\n", t->to_x, t->to_y);
  if (t->his_koma != KomaNASHI) return fail(k, t, " ***** Error: His_koma must be KomaNASHI. (his_koma = %d)\n", t->his_koma);
  // A nonzero fu_rank means the side already has a pawn on that file, and a second one is
  // forbidden.
  if (kind == FU && k->fu_rank[side][t->to_x] != 0) return fail(k, t, " ***** Error: 2fu found. ->(%d,%d)\n", t->to_x, t->to_y);
  if (dead_square(side, kind, t->to_y)) return fail(k, t, " ***** Error: 行き場のない駒を打つ手\n");
  return 0;
}

int check_board_move(const kyokumen* k, const te* t, int side) {
  if (t->from_x < 1 || t->from_x > 9) return fail(k, t, " ***** Error: From_x is out of range. (from_x = %d)\n", t->from_x);
  if (t->from_y < 1 || t->from_y > 9) return fail(k, t, " ***** Error: From_y is out of range. (from_y = %d)\n", t->from_y);
  // The whole code is compared, so a piece with the wrong owner or promotion state fails as well
  // as an empty square.
  if (code_at(k, t->from_x, t->from_y) != t->my_koma)
    return fail(k, t, " ***** Error: There's no my_koma at (from_x, from_y) = (%d, %d).\n", t->from_x, t->from_y);
  koma_code target = code_at(k, t->to_x, t->to_y);
  if (owned_by(target, side))
    return fail(k, t, " ***** Error: There's teban's own koma at (to_x, to_y) = (%d, %d).\n", t->to_x, t->to_y);
  if (target != t->his_koma) return fail(k, t, " ***** Error: His_koma is wrong. (his_koma = %d)\n", t->his_koma);
  int piece = t->my_koma & PIECE_MASK;
  // Promotion lifts this rule: a pawn may enter the last rank when naru is set, because the
  // promoted piece can move on.
  if (!t->naru && dead_square(side, piece, t->to_y)) return fail(k, t, " ***** Error: 行き場のない手 \n");
  // A promote flag on a piece that cannot promote, or outside the zone, would
  // make an illegal piece.
  if (t->naru && (!can_promote(t->my_koma) || !zone_move(side, t->from_y, t->to_y)))
    return fail(k, t, " ***** Error: This koma can't promote. (my_koma = %d)\n", t->my_koma);
  if (!attacks_from(k, side, t)) {
    engine_log(" ***** Error: 行けない所に行こうとしている\n");
    return 1;
  }
  return 0;
}

}  // namespace

// Reads the ids from the position before the move, so it must run before the te is played. With a
// from square that is neither a drop nor on the board, my_number keeps its old value.
void te_numbers(const kyokumen* k, te* t) {
  if (t->from_x == TE_DROP_X) {
    int kind = t->my_koma & KIND_MASK;
    // Both hands are counted together, and hand_top_id is asked only when at least one piece of
    // the kind is in hand.
    bool held = kind >= HI && kind <= FU && k->mochigoma[0][kind] + k->mochigoma[1][kind] > 0;
    t->my_number = held ? hand_top_id(k, kind) : KOMA_ID_EMPTY;
  } else if (on_board(t->from_x, t->from_y)) {
    t->my_number = id_at(k, t->from_x, t->from_y);
  }
  t->his_Number = t->his_koma != KomaNASHI && on_board(t->to_x, t->to_y) ? id_at(k, t->to_x, t->to_y) : KOMA_ID_EMPTY;
}

// Tests run from the te alone toward the board: piece codes and owner, destination range, the drop
// or board rules, and last the ids. The first failure ends the check, and later tests lean on the
// earlier ones. Whether the mover's king is left attacked is not examined.
int check_te(const kyokumen* k, const te* t) {
  if (t->from_x == TE_PASS_X) return 0;
  int side = k->teban;
  int mine = t->my_koma & PIECE_MASK, his = t->his_koma & PIECE_MASK;
  if (!is_valid_piece(static_cast<koma_code>(mine)))
    return fail(k, t, " ***** Error: Undefined koma (my_koma = %d) found.\n", t->my_koma);
  // Exactly one owner flag must be set before owned_by compares it with the side to move.
  bool sente = t->my_koma & SENTE_MASK, gote = t->my_koma & GOTE_MASK;
  if (!sente && !gote) return fail(k, t, " ***** Error: My_koma (my_koma = %d) needs mask of sente or gote.\n", t->my_koma);
  if (sente && gote) return fail(k, t, " ***** Error: My_koma (my_koma = %d) has both sente mask and gote mask.\n", t->my_koma);
  if (!owned_by(t->my_koma, side)) return fail(k, t, " ***** Error: Teban's koma must be moved. (my_koma = %d)\n", t->my_koma);
  if (his != 0 && !is_valid_piece(static_cast<koma_code>(his)))
    return fail(k, t, " ***** Error: Undefined koma (his_koma = %d) found.\n", t->his_koma);
  // A king is never captured: the hands have no place for it.
  if (his == OU) return fail(k, t, " ***** Error: Ou can't be captured. (his_koma = %d)\n", t->his_koma);
  if (t->to_x < 1 || t->to_x > 9) return fail(k, t, " ***** Error: To_x is out of range. (to_x = %d)\n", t->to_x);
  if (t->to_y < 1 || t->to_y > 9) return fail(k, t, " ***** Error: To_y is out of range. (to_y = %d)\n", t->to_y);
  int failed = t->from_x == TE_DROP_X ? check_drop(k, t, side) : check_board_move(k, t, side);
  if (failed) return failed;
  // The ids are recomputed in a copy, so the caller's te stays as it was and both values can be
  // logged.
  te numbered = *t;
  te_numbers(k, &numbered);
  if (numbered.my_number != t->my_number)
    return fail_number(k, t, " ***** Error: my_number is wrong.\n", t->my_number, numbered.my_number);
  if (numbered.his_Number != t->his_Number)
    return fail_number(k, t, " ***** Error: his_Number is wrong.\n", t->his_Number, numbered.his_Number);
  return 0;
}
