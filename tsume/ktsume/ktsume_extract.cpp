// ktsume's solution extraction after a proof: every defence is walked, the
// attacker's moves come from the table, and the longest line is kept. A
// line is shortened where the attacker had a mate in one two or four plies
// before its end; between lines of one length the one that leaves the
// attacker's hand empty wins. Drops onto a square where the capture with
// hand-back is proven are futile and end the line before them.
#include <algorithm>

#include "engine/do_te.h"
#include "engine/gen_oute_nige.h"
#include "tsume/ktsume/ktsume_search.h"

namespace {

enum square_state : unsigned char { UNTESTED, TESTED, FUTILE };

bool hand_empty(const kyokumen* k, int side) {
  for (int kind = HI; kind <= FU; ++kind)
    if (k->mochigoma[side][kind]) return false;
  return true;
}

bool same_move(const te& a, const te& b) {
  return a.from_x == b.from_x && (is_drop(a) ? (a.my_koma & KIND_MASK) == (b.my_koma & KIND_MASK)
                                             : a.from_y == b.from_y && a.naru == b.naru) &&
         a.to_x == b.to_x && a.to_y == b.to_y;
}

bool has_room(int stack_base) {
  return stack_base < KTSUME_STACK_LIMIT && KTSUME_STACK_SIZE - stack_base >= TE_LIST_CAPACITY;
}

void keep_line(int length, const te& mate, int empty_hand) {
  std::copy_n(ktsume_state.run->line, length - 1, ktsume_state.run->best);
  ktsume_state.run->best[length - 1] = mate;
  ktsume_state.run->best_length = length;
  ktsume_state.run->best_empty_hand = empty_hand;
}

// The first check (not a pawn drop) that mates at once; true with it and
// the empty-hand flag after it.
bool mate_in_one(kyokumen* k, int stack_base, te* found, int* empty_hand) {
  te* checks = &ktsume_state.run->moves[stack_base];
  int count = ktsume_gen_oute(k, checks, TE_LIST_CAPACITY);
  for (int i = 0; i < count; ++i) {
    if (ktsume_is_pawn_drop(&checks[i], ktsume_state.ktsume_attacker)) continue;
    do_te(k, &checks[i], 0);
    bool mated = !has_oute_nige(k);
    *empty_hand = hand_empty(k, ktsume_state.ktsume_attacker);
    undo_te(k, &checks[i], 0);
    if (mated) {
      *found = checks[i];
      return true;
    }
  }
  return false;
}

void take_back(kyokumen* k, int from, int to) {
  for (int p = from - 1; p >= to; --p) undo_te(k, &ktsume_state.run->line[p], 0);
}
void replay(kyokumen* k, int from, int to) {
  for (int p = from; p < to; ++p) do_te(k, &ktsume_state.run->line[p], 0);
}

// The defender is mated after `length` moves of the line.
void mated_line(kyokumen* k, int length, int stack_base) {
  int empty = hand_empty(k, ktsume_state.ktsume_attacker);
  int best = ktsume_state.run->best_length;
  if (length < best || (length == best && (ktsume_state.run->best_empty_hand || !empty))) return;
  te mate = ktsume_state.run->line[length - 1];
  int kept = length;
  if (length > 2) {
    take_back(k, length, length - 3);
    te found{};
    int flag = 0;
    if (mate_in_one(k, stack_base, &found, &flag)) {
      mate = found, kept = length - 2, empty = flag;
    }
    if (length >= 7) {
      take_back(k, length - 3, length - 5);
      if (mate_in_one(k, stack_base, &found, &flag)) {
        mate = found, kept = length - 4, empty = flag;
      }
      replay(k, length - 5, length - 3);
    }
    replay(k, length - 3, length);
  }
  if (kept > best || (kept == best && empty)) keep_line(kept, mate, empty);
}

// A line that ends before a futile drop: the moves before it.
void futile_line(const kyokumen* k, int length) {
  int empty = hand_empty(k, ktsume_state.ktsume_attacker);
  int best = ktsume_state.run->best_length;
  if (length > best || (length == best && !ktsume_state.run->best_empty_hand && empty)) {
    std::copy_n(ktsume_state.run->line, length, ktsume_state.run->best);
    ktsume_state.run->best_length = length;
    ktsume_state.run->best_empty_hand = empty;
  }
}

// True when, after the drop, a capture on its square with the piece handed
// back is proven in the table.
bool futile_drop(kyokumen* k, const te* drop, const tsume_key& key, int stack_base) {
  if (!has_room(stack_base)) return false;
  tsume_key after = key;
  ktsume_key_do(&after, drop);
  do_te(k, drop, 0);
  te* checks = &ktsume_state.run->moves[stack_base];
  int* captures = &ktsume_state.run->order[stack_base];
  int total = 0;
  int found = ktsume_gen_oute_to_square(k, checks, TE_LIST_CAPACITY, captures, drop, &total);
  bool futile = false;
  for (int j = 0; j < found && !futile; ++j) {
    tsume_key handed = after;
    ktsume_key_do_handback(&handed, &checks[captures[j]]);
    ktsume_probe_result p;
    ktsume_hash_probe(handed, &p);
    futile = p.pn == 0;
  }
  undo_te(k, drop, 0);
  return futile;
}

// Makes t as line[plies], extracts below it and takes it back.
void follow(kyokumen* k, const te& t, int plies, int stack_base, const tsume_key& key) {
  ktsume_state.run->line[plies] = t;
  tsume_key child = key;
  ktsume_key_do(&child, &t);
  do_te(k, &t, 0);
  ktsume_extract_solution(k, plies + 1, stack_base, &child);
  undo_te(k, &t, 0);
}

void extract_attacker(kyokumen* k, int plies, int stack_base, const tsume_key& key) {
  te stored{};
  if (ktsume_hash_best_te(k, key, &stored) == 0) return;
  // The stored code is rebuilt only as one of the position's own checks.
  te* checks = &ktsume_state.run->moves[stack_base];
  int count = ktsume_gen_oute(k, checks, TE_LIST_CAPACITY);
  for (int i = 0; i < count; ++i)
    if (same_move(checks[i], stored)) return follow(k, checks[i], plies, stack_base + count, key);
}

void extract_defender(kyokumen* k, int plies, int stack_base, const tsume_key& key) {
  te* evasions = &ktsume_state.run->moves[stack_base];
  int count = 0;
  gen_oute_nige(k, &count, evasions, TE_LIST_CAPACITY);
  if (count == 0) return mated_line(k, plies, stack_base);
  square_state squares[9][10] = {};
  int next_base = stack_base + count;
  for (int i = 0; i < count; ++i) {
    const te& e = evasions[i];
    if (is_drop(e)) {
      square_state& s = squares[e.to_x - 1][e.to_y];
      if (s == FUTILE) continue;
      if (s == UNTESTED) {
        s = futile_drop(k, &e, key, next_base) ? FUTILE : TESTED;
        if (s == FUTILE) {
          futile_line(k, plies);
          continue;
        }
      }
    }
    follow(k, e, plies, next_base, key);
    if (ktsume_clock_passed()) return;
  }
}

}  // namespace

void ktsume_extract_solution(kyokumen* k, int plies, int stack_base, tsume_key* key) {
  if (plies >= KTSUME_MAX_PLIES) return;
  if (ktsume_clock_passed()) return;
  if (!has_room(stack_base)) return;
  if (k->teban == ktsume_state.ktsume_attacker) extract_attacker(k, plies, stack_base, *key);
  else extract_defender(k, plies, stack_base, *key);
}
