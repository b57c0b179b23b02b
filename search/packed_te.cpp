// Packing a move into its 32-bit word and decoding a word against a position.
#include "search/packed_te.h"

packed_te pack_te(const te* t) {
  if (t->from_x == TE_PASS_X) return PACKED_PASS;
  std::uint32_t w = 0;
  // A drop leaves the origin, captured and promote fields zero whatever the te holds there, so
  // equal drops give equal words.
  if (t->from_x != TE_DROP_X) {
    w |= static_cast<std::uint32_t>(t->from_x & 0xf);
    w |= static_cast<std::uint32_t>(t->from_y & 0xf) << 4;
    w |= static_cast<std::uint32_t>(t->his_koma & 0x7f) << 23;
    w |= static_cast<std::uint32_t>(t->naru & 1) << 30;
  }
  w |= static_cast<std::uint32_t>(t->to_x & 0xf) << 8;
  w |= static_cast<std::uint32_t>(t->to_y & 0xf) << 12;
  w |= static_cast<std::uint32_t>(t->my_koma & 0x7f) << 16;
  // Bit 31 stays clear, so a packed move cannot equal the negative PACKED_PASS. A move from 7,7 to
  // 7,6 has 0x6777 in its low 16 bits.
  return static_cast<packed_te>(w);
}

namespace {

koma_id board_id(const kyokumen* k, int x, int y) {
  // A four-bit field can hold 0 to 15, so the coordinates are checked before they index the board.
  return on_board(x, y) ? id_at(k, x, y) : KOMA_ID_EMPTY;
}

koma_id drop_id(const kyokumen* k, koma_code code) {
  int kind = code & KIND_MASK;
  if (kind < HI || kind > FU) return KOMA_ID_EMPTY;
  if (k->mochigoma[side_of(code)][kind] == 0) return KOMA_ID_EMPTY;
  return hand_top_id(k, kind);
}

}  // namespace

void unpack_te(const kyokumen* k, packed_te w, te* out) {
  *out = te{};
  if (w == PACKED_PASS) {
    out->from_x = TE_PASS_X;
    out->my_number = KOMA_ID_EMPTY;
    out->his_Number = KOMA_ID_EMPTY;
    return;
  }
  out->from_x = packed_from_x(w);
  out->from_y = packed_from_y(w);
  out->to_x = packed_to_x(w);
  out->to_y = packed_to_y(w);
  out->my_koma = packed_my_koma(w);
  out->his_koma = packed_his_koma(w);
  out->naru = static_cast<std::uint8_t>(packed_naru(w));
  if (out->from_x == TE_DROP_X) {
    out->my_number = drop_id(k, out->my_koma);
    out->his_Number = KOMA_ID_EMPTY;
  } else {
    // The ids come from the present board but the codes from the word, so the two can disagree
    // when the word was packed in another position; te_still_legal compares the codes with the
    // board.
    out->my_number = board_id(k, out->from_x, out->from_y);
    out->his_Number = board_id(k, out->to_x, out->to_y);
  }
}
