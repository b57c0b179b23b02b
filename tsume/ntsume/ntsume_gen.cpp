// Move generation into the pool, the cache-or-generate step of a node, and
// the promotion predicates.
#include "tsume/ntsume/ntsume_gen.h"

#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/koma_tables.h"
#include "tsume/ntsume/ntsume_cache.h"

namespace {

// Fills a node's slots in the shared move pool, from the cache when its key is known and otherwise
// from the generator that suits the side to move, then orders the generated list. A node's slots
// start at pool_start for its ply, and the child's start is set here, so a node must be prepared
// before its child.
bool attacker_in_check(const kyokumen* k) {
  const koma_record& own = k->koma[tsume_attacker];
  return on_board(own.x, own.y) && kiki_at(k, own.x, own.y).direct_count[tsume_defender] > 0;
}

// move_count and pool_used are left for the caller to set.
void clear_lists(ntsume_node* n) {
  n->search_count = 0;
  n->aigoma_flag = 0;
  n->first_count = n->second_count = n->deferred_count = 0;
  for (int i = 0; i < 8; ++i) n->aigoma_drop[i] = n->aigoma_move[i] = 0;
  for (te*& head : n->head) head = nullptr;
}

}  // namespace

void ntsume_gen_te(ntsume_node* n) {
  ntsume_state_t& s = ntsume_state;
  const kyokumen* k = &s.pos;
  int start = s.pool_start[n->ply];
  int room = NTSUME_POOL_SIZE - start;
  te* base = s.pool + start;
  int count = 0;
  clear_lists(n);
  if (room > 0) {
    if (!ntsume_is_attacker_node(*n)) gen_oute_nige(k, &count, base, room);
    else if (attacker_in_check(k)) gen_gyaku_oute(k, &count, base, room);
    else gen_oute(k, &count, base, room);
  }
  n->move_count = count;
  n->pool_used = count;
  // A count that reaches room may mean a list cut short, so it stays unordered and
  // ntsume_prepare_moves reports overflow.
  if (count == 0 || count >= room) return;  // nothing to order, or refused for want of room
  if (ntsume_is_attacker_node(*n)) ntsume_order_or_te(n);
  else ntsume_order_and_te(n);
}

ntsume_moves ntsume_prepare_moves(ntsume_node* n) {
  ntsume_state_t& s = ntsume_state;
  int start = s.pool_start[n->ply];
  n->head[HEAD_FIRST] = s.pool + start;
  if (!ntsume_cache_find(n)) ntsume_gen_te(n);
  // With a start of 40 and 12 moves, the child's slots begin at 52.
  s.pool_start[n->ply + 1] = start + n->pool_used;
  if (n->move_count == 0) return ntsume_moves::none;
  if (start + n->pool_used >= NTSUME_POOL_SIZE) return ntsume_moves::overflow;
  return ntsume_moves::ready;
}

bool ntsume_can_stay_unpromoted(koma_code code, int to_rank) {
  if (code & NARI) return true;
  return !dead_square(side_of(code), code & KIND_MASK, to_rank);
}

bool ntsume_can_promote(koma_code code, int from_file, int from_rank, int to_rank, int side) {
  if (from_file == TE_DROP_X || !can_promote(code)) return false;
  return zone_move(side, from_rank, to_rank);
}
