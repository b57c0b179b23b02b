// SFEN and USI texts for the engine position.
#include "engine/kyokumen_sfen.h"

#include <cctype>
#include <cstring>

#include "common/sfen_play_check.h"
#include "common/sfen_text.h"
#include "engine/check_te.h"

namespace {

// The order is that of the kind codes, so index + 1 is the kind: R is 1 (HI), P is 7 (FU), K is 8
// (OU).
constexpr const char* piece_letters = "RBGSNLPK";  // kinds 1..8

int kind_of_letter(char c) {
  const char* p = std::strchr(piece_letters, std::toupper(static_cast<unsigned char>(c)));
  // strchr also finds the terminating zero, so a '\0' argument would yield a pointer past the last
  // letter; the test of *p turns that into 0, as for an unknown letter.
  return p && *p ? static_cast<int>(p - piece_letters) + 1 : 0;
}

bool fail(std::string* error, std::string text) {
  // Callers may pass no error string. The constant false result lets them report and return in one
  // statement.
  if (error) *error = std::move(text);
  return false;
}

// The next free id of kind (a king goes to the id of its side).
int take_id(kyokumen* k, int kind, int side) {
  // An x of -1 marks an unused id, which holds because kyokumen_clear_pieces ran first. A second
  // king of the same side finds its only id taken and gets -1.
  if (kind == OU) return k->koma[side].x == -1 ? side : -1;
  for (int id = first_koma_id[kind]; id < first_koma_id[kind] + koma_id_count[kind]; ++id)
    if (k->koma[id].x == -1) return id;
  return -1;
}

// Gives the pieces of the board their ids: the first player's and then the
// second player's, each in reading order, so that the even-game start gets the
// ids of kyokumen_init.
bool place_board(const SfenSetup& setup, kyokumen* k, std::string* error) {
  // Files run from 9 down to 1 within a rank, the left-to-right order of SFEN text.
  for (int side = 0; side < 2; ++side)
    for (int ry = 1; ry <= 9; ++ry)
      for (int rx = 9; rx >= 1; --rx) {
        const SfenSquare& square = setup.square[rx][ry];
        if (!square.letter || square.side != side) continue;
        const int kind = kind_of_letter(square.letter);
        int id = take_id(k, kind, side);
        if (id < 0) {
          const char letter = square.letter;
          return fail(error, std::string("too many pieces '") + (side == SENTE ? letter : static_cast<char>(std::tolower(letter))) + "'");
        }
        // A promoted pawn of gote becomes 0x07 | 0x10 | 0x40 = 0x57.
        const koma_code code = static_cast<koma_code>(kind | (square.promoted ? NARI : 0) | side_mask(side));
        k->koma[id] = {static_cast<std::int8_t>(rx), static_cast<std::int8_t>(ry), code};
        k->ban[rx][ry] = id;
      }
  return true;
}

// The setup's hands are indexed by position in kSfenLetters, so each letter is translated to the
// engine's kind. Only counts are stored; kyokumen_finish_setup chooses the ids.
void place_hands(const SfenSetup& setup, kyokumen* k) {
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 7; ++i)
      k->mochigoma[side][kind_of_letter(kSfenLetters[i])] = static_cast<std::uint8_t>(setup.hand[side][i]);
}

char square_letter(int y) { return static_cast<char>('a' + y - 1); }

}  // namespace

bool sfen_to_kyokumen(std::string_view sfen, kyokumen* k, std::string* error) {
  SfenSetup setup;
  if (!ParseSfen(sfen, setup, error, SfenMoveNumber::kIgnored)) return false;
  // The text is parsed before k is touched, so a syntax error leaves k as it was, while a failure
  // in place_board leaves it half built. The hands must follow this call, since it clears them.
  kyokumen_clear_pieces(k);
  if (!place_board(setup, k, error)) return false;
  place_hands(setup, k);
  k->teban = setup.side_to_move == 0 ? SENTE : GOTE;
  kyokumen_finish_setup(k);
  return true;
}

bool playable_sfen_to_kyokumen(std::string_view sfen, kyokumen* k, std::string* error) {
  SfenSetup setup;
  // This setup serves only the check; sfen_to_kyokumen parses the text again, and k is not touched
  // unless the check passes.
  return ParsePlayableSfen(sfen, setup, error) && sfen_to_kyokumen(sfen, k, error);
}

std::string kyokumen_to_sfen(const kyokumen* k) {
  SfenSetup setup;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const koma_code code = code_at(k, x, y);
      if (code == KomaNASHI) continue;
      // KIND_MASK drops owner and promotion, which go into their own fields: 0x57 gives kind 7,
      // letter P, promoted, side 1.
      setup.square[x][y] = {piece_letters[(code & KIND_MASK) - 1], (code & NARI) != 0, (code & GOTE_MASK) ? 1 : 0};
    }
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 7; ++i) setup.hand[side][i] = k->mochigoma[side][kind_of_letter(kSfenLetters[i])];
  setup.side_to_move = k->teban == SENTE ? 0 : 1;
  return FormatSfen(setup);
}

std::string te_to_usi(const te& t) {
  if (t.from_x == TE_PASS_X) return "pass";
  std::string s;
  if (t.from_x == TE_DROP_X) {
    // The letter is a capital for both sides, as usi_to_te demands when it reads a drop back.
    s += piece_letters[(t.my_koma & KIND_MASK) - 1];
    s += '*';
  } else {
    s += static_cast<char>('0' + t.from_x);
    s += square_letter(t.from_y);
  }
  s += static_cast<char>('0' + t.to_x);
  s += square_letter(t.to_y);
  if (t.naru) s += '+';
  return s;
}

// Decides whether the text is well formed and names a piece the side to move owns or holds, not
// whether the move is legal. For "7g7f" it reads from (7, 7) to (7, 6). After a false result t may
// be partly filled.
bool usi_to_te(const kyokumen* k, std::string_view usi, te* t) {
  *t = {};
  int side = k->teban;
  if (usi == "pass") {
    t->from_x = TE_PASS_X;
    t->my_koma = side_mask(side);
    return true;
  }
  // This length test makes the reads of usi[0] to usi[3] below valid.
  if (usi.size() < 4 || usi.size() > 5) return false;
  auto file = [](char c) { return c >= '1' && c <= '9' ? c - '0' : -1; };
  auto rank = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : -1; };
  t->to_x = file(usi[2]);
  t->to_y = rank(usi[3]);
  if (t->to_x < 0 || t->to_y < 0) return false;
  if (usi[1] == '*') {
    int kind = kind_of_letter(usi[0]);
    // kind_of_letter accepts small letters too, so the capital is tested separately. Kings are
    // never held, and a drop has no fifth character because it cannot promote.
    if (kind == 0 || kind == OU || !std::isupper(static_cast<unsigned char>(usi[0])) || usi.size() != 4) return false;
    if (k->mochigoma[side][kind] == 0) return false;
    t->from_x = TE_DROP_X;
    t->my_koma = static_cast<koma_code>(kind | side_mask(side));
  } else {
    t->from_x = file(usi[0]);
    t->from_y = rank(usi[1]);
    if (t->from_x < 0 || t->from_y < 0) return false;
    koma_code code = code_at(k, t->from_x, t->from_y);
    // An empty square has neither owner mask and fails owned_by; a wall has both and would pass,
    // hence its own test.
    if (!owned_by(code, side) || code == KABE) return false;
    t->my_koma = code;
    t->his_koma = code_at(k, t->to_x, t->to_y);
    t->naru = usi.size() == 5 && usi[4] == '+';
    // A fifth character other than '+' is an error, not a plain move.
    if (usi.size() == 5 && !t->naru) return false;
  }
  te_numbers(k, t);
  return true;
}
