// Piece codes, positions and moves between the game model's forms (board
// image, history entries, Sashite) and the engine's.
#include "computer/convert.h"

#include "engine/do_te.h"
#include "engine/engine_log.h"

namespace {

// Engine kind of each game-model type 0..15 (13 is unused).
constexpr koma_code kKomaOfType[16] = {KomaNASHI, FU, KY, KE, GI, KI,        KA, HI,
                                       OU,        TO, NY, NK, NG, KomaNASHI, UM, RY};

// Engine id of the first piece of a kind.
int first_id_of(int kind) { return first_koma_id[kind]; }

// Both hands are summed because the ids of a kind held by either side share one stack.
int hand_count(const kyokumen* k, int kind) { return k->mochigoma[0][kind] + k->mochigoma[1][kind]; }

// The id standing last in kind's hand stack (the one a drop plays and a
// capture of that kind put there).
koma_id last_hand_id(const kyokumen* k, int kind) {
  // The stack starts at the slot of the kind's first id: with three pawns in the two hands
  // together, the top is slot first + 2. At least one piece of the kind must be in hand.
  return k->mochigoma_ids[first_id_of(kind) + hand_count(k, kind) - 1];
}

int conversion_error(const char* what) {
  engine_log("kyokumen_from_banmen: %s\n", what);
  return -1;
}

// Places one board piece of the image; false when its kind has no id left.
bool place_board_piece(kyokumen* k, koma_code code, int x, int y, int placed[9]) {
  const int kind = code & KIND_MASK;
  koma_id id;
  if (kind == OU) {
    // A king's id is its side, 0 or 1; an x other than -1 means that this side's king is already
    // placed.
    id = side_of(code);
    if (k->koma[id].x != -1) return false;
  } else {
    if (placed[kind] >= koma_id_count[kind]) return false;
    id = first_id_of(kind) + placed[kind]++;
  }
  k->ban[x][y] = id;
  k->koma[id] = koma_record{static_cast<int8_t>(x), static_cast<int8_t>(y), code};
  return true;
}

}  // namespace

koma_code type_to_koma(Koma code) {
  const koma_code kind = kKomaOfType[koma_type(code)];
  if (kind == KomaNASHI) return KomaNASHI;
  return kind | side_mask(koma_side(code));
}

Koma koma_to_type(koma_code code) {
  const koma_code piece = code & PIECE_MASK;
  for (int type = 1; type < 16; ++type)
    if (kKomaOfType[type] != 0 && kKomaOfType[type] == piece) return koma_of(type, side_of(code));
  return kNoKoma;
}

// Board pieces take the first ids of their kind, pieces in hand the next ones, and ids left over
// are marked out of play with x -1, so the board must be read before the hands. build_fu_files and
// build_kiki run last, on the finished placement.
int kyokumen_from_banmen(kyokumen* k, const uint8_t board[176], int side) {
  kyokumen_clear_pieces(k);
  int placed[9] = {};
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const uint8_t cell = board[board_image_cell(x, y)];
      // Only piece codes belong on the board; a stray byte is no piece.
      if (cell > 0x1F) return conversion_error("a board cell holds no piece code");
      const koma_code code = type_to_koma(koma_at(cell));
      if (code == 0) continue;  // ban already holds the empty id
      if (!place_board_piece(k, code, x, y, placed)) return conversion_error("too many pieces of a kind");
    }

  for (int kind = HI; kind <= FU; ++kind) {
    const int held[2] = {board[board_image_cell(kBoardImageHandFile[0], koma_to_type(koma_code(kind)))],
                         board[board_image_cell(kBoardImageHandFile[1], koma_to_type(koma_code(kind)))]};
    if (placed[kind] + held[0] + held[1] > koma_id_count[kind]) return conversion_error("too many pieces of a kind");
    int next = placed[kind];
    for (int s = 0; s < 2; ++s) {
      k->mochigoma[s][kind] = static_cast<uint8_t>(held[s]);
      for (int n = 0; n < held[s]; ++n, ++next) {
        const koma_id id = first_id_of(kind) + next;
        // Ids go on after those on the board, while stack slots start at the kind's first. With 10
        // pawns on the board and hands of 5 and 3, ids first + 10 to first + 17 fill slots first +
        // 0 to first + 7, the first player's five at the bottom.
        k->mochigoma_ids[first_id_of(kind) + next - placed[kind]] = id;
        k->koma[id] = koma_record{0, 0, static_cast<koma_code>(kind | side_mask(s))};
      }
    }
    for (; next < koma_id_count[kind]; ++next)
      k->koma[first_id_of(kind) + next] = koma_record{-1, 0, static_cast<koma_code>(kind | GOTE_MASK)};
  }
  for (int s = 0; s < 2; ++s) {
    if (k->koma[s].x == -1) k->koma[s] = koma_record{-1, 0, static_cast<koma_code>(OU | side_mask(s))};
    int nonfu = 0;
    for (int kind = HI; kind <= KY; ++kind) nonfu += k->mochigoma[s][kind];
    k->mochigoma_nonfu[s] = static_cast<uint8_t>(nonfu);
  }
  k->teban = static_cast<uint8_t>(side & 1);
  build_fu_files(k);
  build_kiki(k);
  return 0;
}

// The checks come before undo_te, so a refused entry leaves the position as it was. Entries must
// come newest first, since each is tested against the position right after its move.
int te_from_history_move(kyokumen* k, const history_move* entry, te* out) {
  te t{};
  t.from_x = entry->from_file;
  t.from_y = entry->from_rank;
  t.to_x = entry->to_file;
  t.to_y = entry->to_rank;
  t.my_koma = type_to_koma(entry->piece);
  t.his_koma = type_to_koma(entry->captured);
  t.naru = entry->promote ? 1 : 0;
  // The entry comes from outside the engine: it must fit the position before
  // anything is taken back.
  if (t.my_koma == 0 || !on_board(t.to_x, t.to_y)) return -1;
  // A move on the board leaves its origin empty. For a drop the rank field holds the piece type,
  // so no origin is tested.
  if (t.from_x != TE_DROP_X && (!on_board(t.from_x, t.from_y) || id_at(k, t.from_x, t.from_y) != KOMA_ID_EMPTY))
    return -1;
  const int mover = side_of(t.my_koma);
  t.my_number = id_at(k, t.to_x, t.to_y);
  if (t.my_number >= KOMA_ID_PIECES || !owned_by(k->koma[t.my_number].code, mover)) return -1;
  t.his_Number = KOMA_ID_EMPTY;
  if (t.his_koma != 0) {
    const int kind = t.his_koma & KIND_MASK;
    if (kind < HI || kind > FU || k->mochigoma[mover][kind] == 0) return -1;
    t.his_Number = last_hand_id(k, kind);
  }
  undo_te(k, &t, 0);
  *out = t;
  return 0;
}

void te_from_packed(const kyokumen* k, packed_te word, te* out) { unpack_te(k, word, out); }

Sashite sashite_from_te(const te& move, int side) {
  Sashite s;
  // A drop names the hand file and the bare piece type: a pawn dropped by the second player gives
  // file 12, rank 1.
  if (move.from_x < 1) {
    s.from_file = static_cast<uint8_t>(kSenteHandFile + side);
    s.from_rank = static_cast<uint8_t>(koma_to_type(move.my_koma & KIND_MASK));
  } else {
    s.from_file = static_cast<uint8_t>(move.from_x);
    s.from_rank = static_cast<uint8_t>(move.from_y);
  }
  s.to_file = static_cast<uint8_t>(move.to_x);
  s.to_rank = static_cast<uint8_t>(move.to_y);
  s.promote = move.naru;
  return s;
}

// From file, from rank, to file and to rank take four bits each from the lowest up, and promotion
// is bit 16. A move from (3,3) to (3,4) packs to 0x4333; a pawn dropped by the second player on
// (5,5) packs to 0x551C, where C is hand file 12 and 1 the type.
uint32_t pack_yosoku(const kyokumen* after_move, packed_te reply) {
  if (reply == PACKED_PASS) return 0;
  const uint32_t w = static_cast<uint32_t>(reply);
  uint32_t word;
  if (packed_from_x(reply) != 0)
    word = w & 0xFF;
  else
    word = (kSenteHandFile + after_move->teban) | (koma_to_type(packed_my_koma(reply) & KIND_MASK) << 4);
  word |= w & 0xFF00;
  if (packed_naru(reply)) word |= 1u << 16;
  return word;
}

// Reverses pack_yosoku field by field without a position; a drop comes back with file 11 or 12,
// and the word 0 of a pass gives squares of 0.
Sashite unpack_yosoku(uint32_t yosoku) {
  return Sashite(yosoku & 0xF, (yosoku >> 4) & 0xF, (yosoku >> 8) & 0xF, (yosoku >> 12) & 0xF, kNoKoma, kNoKoma,
                 (yosoku >> 16) & 1);
}
