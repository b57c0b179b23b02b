// The repetition table of the current search path: one entry per ply, chained
// by the square of the defender's king, so that a position met again on the
// path (same board, hand and side to move) is found among the few entries
// with the king on the same square.
#pragma once

#include "tsume/ntsume/ntsume_node.h"
#include "tsume/common/tsume_key.h"

struct ntsume_path_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  std::uint32_t key2;
  ntsume_path_entry* next;
  int chain;  // the chain the entry was pushed on
};

// Puts the node's key at the head of the chain of the defender king's square /
// restores that chain head. Every recursive search call is bracketed by them.
void ntsume_path_push(const ntsume_node* n);
void ntsume_path_pop(const ntsume_node* n);
// True when an entry below the chain head (the head is the current node) has
// equal key1 and key2.
bool ntsume_path_find(const tsume_key& key);
// True when every chain is empty (between searches).
bool ntsume_path_empty();
