// The record's moves as the engine's history entries (the game-model side of
// the request; the engine side reads them in computer/convert.h).
#pragma once

#include "computer/computer_request.h"
#include "model/kifu.h"

// One history entry from a record node.
void ToHistoryMove(const KifuNode* node, history_move* entry);
// Every node after the head, newest first, then the end entry (is_move 0);
// out has room for capacity entries. Returns the entries before the end one.
int history_from_kifu(const Kifu& record, history_move* out, int capacity);
