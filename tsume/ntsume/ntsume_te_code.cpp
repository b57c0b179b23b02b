// Encoding and decoding of the 14-bit move code.
#include "tsume/ntsume/ntsume_te_code.h"

#include "engine/gen_oute.h"

namespace {

// How a piece's steps are named.
enum class step_class { line, diagonal, other };

// Rook, lance and dragon moving along a line; bishop and horse moving
// diagonally; a dragon's diagonal and a horse's orthogonal steps have codes of
// their own (17..20); every other piece its 8 * dx + dy + 11.
step_class class_of(koma_code code) {
  switch (code & PIECE_MASK) {
    case HI: case KY: case RY: return step_class::line;
    case KA: case UM: return step_class::diagonal;
    default: return step_class::other;
  }
}

int mod9(int v) { return v < 0 ? v + 9 : v; }

// Brings a file or rank that left the board by a wrapped step back onto it.
int unwrap(int v) {
  if (v > 9) return v - 9;
  if (v < 1) return v + 9;
  return v;
}

int step_code(const te* t) {
  int dx = t->to_x - t->from_x;
  int dy = t->to_y - t->from_y;
  int piece = t->my_koma & PIECE_MASK;
  switch (class_of(t->my_koma)) {
    case step_class::line:
      if (piece == RY && dx != 0 && dy != 0) return 17 + (dx == 1) + 2 * (dy == 1);
      return dy == 0 ? mod9(dx) : 8 + mod9(dy);
    case step_class::diagonal:
      if (piece == UM && (dx == 0 || dy == 0)) return 17 + (dx + dy == 1) + 2 * (dx - dy == 1);
      return mod9(dx) + (t->from_x + t->from_y == t->to_x + t->to_y ? 8 : 0);
    case step_class::other:
      break;
  }
  return 8 * dx + dy + 11;
}

// The (dx, dy) of a step code for a piece of the class, before unwrapping.
void step_of(koma_code code, int step, int* dx, int* dy) {
  switch (class_of(code)) {
    case step_class::line:
      if (step >= 17) {  // dragon's diagonal step
        *dx = (step - 17) & 1 ? 1 : -1;
        *dy = (step - 17) & 2 ? 1 : -1;
      } else if (step <= 8) {
        *dx = step;
        *dy = 0;
      } else {
        *dx = 0;
        *dy = step - 8;
      }
      return;
    case step_class::diagonal:
      if (step >= 17) {  // horse's orthogonal step
        static constexpr dir_step steps[4] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
        *dx = steps[step - 17].dx;
        *dy = steps[step - 17].dy;
      } else {
        *dx = step > 8 ? step - 8 : step;
        *dy = step > 8 ? -*dx : *dx;  // the sign of dy is fixed once dx is unwrapped
      }
      return;
    case step_class::other:
      break;
  }
  int v = step - 11;  // 8 * dx + dy with dy in -2..2
  *dx = (v + 2 + 80) / 8 - 10;
  *dy = v - 8 * *dx;
}

}  // namespace

int ntsume_encode_te(const te* t) {
  if (is_drop(*t)) return (81 + (t->my_koma & KIND_MASK)) * 128 + square_index(t->to_x, t->to_y);
  return square_index(t->from_x, t->from_y) * 128 + (t->naru ? 64 : 0) + ((t->te_flags & OUTE_DISCOVERED) ? 32 : 0) +
         step_code(t);
}

void ntsume_decode_te(const kyokumen* k, te* out, int code) {
  *out = te{};
  if (code >= TE_CODE_DROP_BASE) {
    int kind = code / 128 - 81;
    int square = code % 128;
    out->from_x = TE_DROP_X;
    out->to_x = square / 9 + 1;
    out->to_y = square % 9 + 1;
    out->my_koma = static_cast<koma_code>(kind | side_mask(k->teban));
    out->my_number = hand_top_id(k, kind);
    out->his_Number = KOMA_ID_EMPTY;
    return;
  }
  int from = code / 128;
  out->from_x = from / 9 + 1;
  out->from_y = from % 9 + 1;
  out->my_number = k->ban[out->from_x][out->from_y];
  out->my_koma = k->koma[out->my_number].code;
  out->naru = (code & 64) ? 1 : 0;
  out->te_flags = (code & 32) ? OUTE_DISCOVERED : 0;
  int dx = 0;
  int dy = 0;
  step_of(out->my_koma, code & 31, &dx, &dy);
  bool diagonal_line = class_of(out->my_koma) == step_class::diagonal && (code & 31) < 17;
  out->to_x = unwrap(out->from_x + dx);
  if (diagonal_line) {
    // The code names dx modulo 9 and which diagonal; dy follows from the real dx.
    int real_dx = out->to_x - out->from_x;
    dy = (code & 31) > 8 ? -real_dx : real_dx;
    out->to_y = out->from_y + dy;
  } else {
    out->to_y = unwrap(out->from_y + dy);
  }
  out->his_Number = k->ban[out->to_x][out->to_y];
  out->his_koma = k->koma[out->his_Number].code;
}
