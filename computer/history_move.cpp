// Record nodes as history entries.
#include "computer/history_move.h"

void ToHistoryMove(const KifuNode* node, history_move* entry) {
  const Sashite& m = node->move;
  // A from_file above 9 is stored as 0, while from_rank passes through unchanged.
  entry->from_file = m.from_file <= 9 ? m.from_file : 0;
  entry->from_rank = m.from_rank;
  entry->to_file = m.to_file;
  entry->to_rank = m.to_rank;
  entry->piece = m.piece;
  entry->captured = m.captured;
  entry->promote = m.promote;
  entry->is_move = m.kind == kSashiteMove ? 1 : 0;
}

int history_from_kifu(const Kifu& record, history_move* out, int capacity) {
  if (capacity <= 0) return 0;
  int count = 0;
  // One slot is held back for the end entry: with capacity 3, at most the two newest nodes are
  // stored and older ones are left out.
  for (const KifuNode* node = record.Tail(); node && node != record.Head() && count < capacity - 1;
       node = node->prev)
    ToHistoryMove(node, &out[count++]);
  out[count] = history_move{};
  return count;
}
