// The engine's move record `te`. Every engine generator fills a caller's array
// of te and links it as a doubly linked list (first prev and last next null);
// the list's link and unlink helpers are here too.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"

inline constexpr int TE_DROP_X = 0;   // from_x of a drop
inline constexpr int TE_PASS_X = -2;  // from_x of a pass (null move)

// An array of this many te holds every move any one generator can produce for
// any position (the most moves of a shogi position is 593).
inline constexpr int TE_LIST_CAPACITY = 1024;

struct te {
  std::int32_t from_x;      // 0 drop, -2 pass
  std::int32_t from_y;      // not read for a drop
  std::int32_t to_x;
  std::int32_t to_y;
  std::int32_t my_number;   // koma_id of the mover (a drop: the top id of the kind's hand stack)
  std::int32_t his_Number;  // koma_id of the captured piece, 40 when none
  te* prev;
  te* next;
  std::uint16_t te_flags;   // category flags of the check and evasion generators
  std::uint16_t te_mark;    // free for the users' own marks
  koma_code my_koma;        // mover's code before the move (a drop: kind | owner mask)
  koma_code his_koma;       // captured code, 0 when none
  std::uint8_t naru;        // 1 when the move promotes
};

inline bool is_pass(const te& t) { return t.from_x == TE_PASS_X; }
inline bool is_drop(const te& t) { return t.from_x == TE_DROP_X; }

// The board move of piece id from where it stands onto (x, y), over whatever
// stands there (an empty square: his_Number KOMA_ID_EMPTY, his_koma KomaNASHI),
// promoting when naru; flags, marks and links 0.
inline te board_te(const kyokumen* k, koma_id id, int x, int y, int naru) {
  te t{};
  const koma_record& r = k->koma[id];
  t.from_x = r.x;
  t.from_y = r.y;
  t.to_x = x;
  t.to_y = y;
  t.my_number = id;
  t.his_Number = k->ban[x][y];
  t.my_koma = r.code;
  t.his_koma = k->koma[t.his_Number].code;
  t.naru = static_cast<std::uint8_t>(naru);
  return t;
}

// Links array[0..count-1] in order; returns array, or null when count is 0.
inline te* link_te_array(te* array, int count) {
  if (count <= 0) return nullptr;
  for (int i = 0; i < count; ++i) {
    array[i].prev = i > 0 ? &array[i - 1] : nullptr;
    array[i].next = i + 1 < count ? &array[i + 1] : nullptr;
  }
  return array;
}

// Takes t out of its chain (its neighbours are joined, t's own links stay) and
// returns the chain's head (t's next when t was the head). A null t changes nothing.
inline te* unlink_te(te* t, te* head) {
  if (!t) return head;
  if (t->prev) t->prev->next = t->next;
  if (t->next) t->next->prev = t->prev;
  return t == head ? t->next : head;
}
