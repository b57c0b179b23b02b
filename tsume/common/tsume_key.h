// The 96-bit position key of the mate solvers, `tsume_key`: two words that
// hash the board, and a third that holds the attacker's hand counts in plain
// bit fields beside the side to move, the attacking side and nine random bits.
// Because the hand is kept in fields, two keys of one board can be compared
// hand against hand (hand dominance): a mate with fewer pieces in hand is a
// mate with more, and no mate with more pieces is no mate with fewer.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

struct tsume_key {
  std::uint32_t key0;
  std::uint32_t key1;
  std::uint32_t key2;
  friend bool operator==(const tsume_key&, const tsume_key&) = default;
};

// The sides of the quick and the deep mate search: the side that gives the
// checks and the side that evades, always the two sides, set together by each
// root (the proof-number search keeps its own). The computer thread is the one
// thread that runs a mate search. The old names stay as references into it.
struct tsume_side_state {
  int attacker = SENTE;
  int defender = GOTE;
};
extern tsume_side_state tsume_sides;
inline int& tsume_attacker = tsume_sides.attacker;
inline int& tsume_defender = tsume_sides.defender;
// attacker gives the checks, the other side evades.
inline void tsume_set_attacker(int attacker) {
  tsume_sides.attacker = attacker;
  tsume_sides.defender = attacker ^ 1;
}
// Back to the sides at program start (the first player attacking).
inline void tsume_sides_reset() { tsume_sides = tsume_side_state{}; }

// key2 layout: bits 0..20 the attacker's hand, 21 side to move, 22 attacker,
// 23..31 random.
inline constexpr std::uint32_t TSUME_KEY_TEBAN_BIT = 0x200000;
inline constexpr std::uint32_t TSUME_KEY_ATTACKER_BIT = 0x400000;
inline constexpr std::uint32_t TSUME_KEY_HAND_MASK = 0x1fffff;
// The bits that tell one board from another beside key0 and key1.
inline constexpr std::uint32_t TSUME_KEY_BOARD_MASK = ~TSUME_KEY_HAND_MASK;

// One hand field per kind 1..7 (rook .. pawn, index 0 unused).
struct tsume_hand_field {
  int shift;
  std::uint32_t mask;  // after shifting down
};
inline constexpr tsume_hand_field tsume_hand_fields[8] = {
    {0, 0}, {19, 3}, {17, 3}, {14, 7}, {11, 7}, {8, 7}, {5, 7}, {0, 31}};
inline constexpr std::uint32_t tsume_hand_unit(int kind) {
  return kind >= HI && kind <= FU ? 1u << tsume_hand_fields[kind].shift : 0u;
}
inline constexpr int tsume_hand_count(const tsume_key& key, int kind) {
  return static_cast<int>((key.key2 >> tsume_hand_fields[kind].shift) & tsume_hand_fields[kind].mask);
}

// The key of a position from scratch, keying the hand of attacker (and the
// attacker bit), and its update for te, made or about to be made on the
// position the key describes. Each solver keys with its own attacking side.
void tsume_key_build(const kyokumen* k, int attacker, tsume_key* key);
void tsume_key_do(tsume_key* key, const te* t, int attacker);

// The quick and the deep search's keys: attacker tsume_attacker.
inline void ntsume_key(const kyokumen* k, tsume_key* key) { tsume_key_build(k, tsume_attacker, key); }
inline void ntsume_key_do(tsume_key* key, const te* t) { tsume_key_do(key, t, tsume_attacker); }
// The side to move recorded in the key.
inline int ntsume_key_teban(const tsume_key& key) { return (key.key2 >> 21) & 1; }
// Takes one piece of kind out of / puts one into the attacker's hand field.
inline void ntsume_key_unhand(tsume_key* key, int kind) { key->key2 -= tsume_hand_unit(kind); }
inline void ntsume_key_addhand(tsume_key* key, int kind) { key->key2 += tsume_hand_unit(kind); }
// The key after te, leaving the given key as it is.
inline tsume_key ntsume_key_after(const tsume_key& key, const te* t) {
  tsume_key next = key;
  ntsume_key_do(&next, t);
  return next;
}

// Hand comparison results.
inline constexpr int HAND_OTHER = 0;    // another board, or incomparable hands
inline constexpr int HAND_MORE = 1;     // a holds at least b's pieces of every kind
inline constexpr int HAND_FEWER = 2;    // a holds at most b's pieces of every kind
inline constexpr int HAND_EQUAL = 3;    // equal keys

// Same board: key0 and key1 equal, and bits 21..31 of key2 equal.
inline bool tsume_same_board(const tsume_key& a, const tsume_key& b) {
  return a.key0 == b.key0 && a.key1 == b.key1 &&
         (a.key2 & TSUME_KEY_BOARD_MASK) == (b.key2 & TSUME_KEY_BOARD_MASK);
}
// The attacker's hands of two keys, field by field, the rest of the keys
// unread: HAND_MORE when a holds at least b's pieces of every kind, HAND_FEWER
// when at most, HAND_OTHER when a holds more of one kind and fewer of another
// or the hands are equal. Each solver puts its own test of the boards first.
inline int tsume_hand_direction(const tsume_key& a, const tsume_key& b) {
  int direction = 0;
  for (int kind = FU; kind >= HI; --kind) {
    int na = tsume_hand_count(a, kind);
    int nb = tsume_hand_count(b, kind);
    if (na > nb) direction |= HAND_MORE;
    if (na < nb) direction |= HAND_FEWER;
  }
  return direction == (HAND_MORE | HAND_FEWER) ? HAND_OTHER : direction;
}
// HAND_EQUAL, HAND_MORE when a's hand is at least b's in every kind, else HAND_OTHER.
int ntsume_hand_dominates(const tsume_key& a, const tsume_key& b);
// HAND_EQUAL, HAND_MORE, HAND_FEWER or HAND_OTHER.
int ntsume_hand_compare(const tsume_key& a, const tsume_key& b);
