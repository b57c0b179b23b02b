// Internal helper of the generators: appends te records to a caller's array
// without ever passing its capacity (later records are dropped when it is full).
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

struct te_writer {
  te* array;
  int capacity;
  int count = 0;

  bool full() const { return count >= capacity; }
  te* last() { return count > 0 ? &array[count - 1] : nullptr; }

  // A board move of piece id on (fx, fy) to (tx, ty) over whatever stands there.
  te* move(const kyokumen* k, int fx, int fy, int tx, int ty, int id, int naru, std::uint16_t flags) {
    koma_id his = k->ban[tx][ty];
    return add(fx, fy, tx, ty, id, k->koma[id].code, his, k->koma[his].code, naru, flags);
  }
  // A drop of kind by side on (tx, ty), using the top id of the kind's hand stack.
  te* drop(const kyokumen* k, int side, int kind, int tx, int ty, std::uint16_t flags) {
    return add(TE_DROP_X, 0, tx, ty, hand_top_id(k, kind), static_cast<koma_code>(kind | side_mask(side)), KOMA_ID_EMPTY,
               KomaNASHI, 0, flags);
  }
  te* add(int fx, int fy, int tx, int ty, int id, koma_code code, int his_id, koma_code his_code, int naru,
          std::uint16_t flags) {
    if (full()) return nullptr;
    te& t = array[count++];
    t.from_x = fx;
    if (fx != TE_DROP_X) t.from_y = fy;  // a drop leaves from_y as it was
    t.to_x = tx;
    t.to_y = ty;
    t.my_number = id;
    t.his_Number = his_id;
    t.te_flags = flags;
    t.my_koma = code;
    t.his_koma = his_code;
    t.naru = static_cast<std::uint8_t>(naru);
    return &t;
  }
};
