// The move-list cache: packing a node's lists into tagged move codes and
// rebuilding them.
#include "tsume/ntsume/ntsume_cache.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine_log.h"
#include "engine/log_text.h"
#include "engine/pooled_table.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_te_code.h"

namespace {

// Packs a node's finished move list into an entry found by its three-word position key, and later
// rebuilds the moves, links, flags and counts from it. Storing builds the packed counts and codes
// in locals, then rewrites the entry or appends a new run of codes; finding unpacks the counts and
// decodes the run into the node's pool slots. The runs lie in one shared array whose fill mark
// only rises until the next clear. ntsume_state must hold the node's own position, since decoding
// and the flags read it.
struct cache_entry {
  std::uint32_t key0, key1, key2;
  cache_entry* next;
  std::uint32_t counts;
  int first_code;  // index into the code store
  int capacity;    // codes reserved for the entry
};

constexpr int CHAINS = 256;
pooled_table<cache_entry, NTSUME_CACHE_ENTRIES, CHAINS> entries;
std::uint16_t codes[NTSUME_CACHE_CODES];
int code_count = 0;

// Segment tags in bits 14..15 of a code.
constexpr int TAG_SHIFT = 14;
enum and_tag { TAG_KING = 0, TAG_CAPTURE = 1, TAG_AIGOMA = 2, TAG_AND_DEFERRED = 3 };
enum or_tag { TAG_DIRECT = 0, TAG_DISTANT = 1, TAG_DISCOVERED = 2, TAG_OR_DEFERRED = 3 };

// One count field of the packed word.
struct field {
  int shift;
  int width;
};
// Defender: interpositions, deferred, captures, king moves, move count, flag.
constexpr field AND_AIGOMA{0, 7}, AND_DEFERRED{7, 3}, AND_CAPTURES{10, 5}, AND_KINGS{15, 4}, AND_MOVES{19, 8},
    AND_FLAG{27, 1};
// Attacker: deferred, distant drops, main segment, move count.
constexpr field OR_DEFERRED{0, 6}, OR_DISTANT{6, 5}, OR_MAIN{11, 6}, OR_MOVES{17, 8};

// Puts value into its field; false when it does not fit.
bool pack(std::uint32_t* word, field f, int value) {
  // The value is or-ed in, so the field must still be zero. A width of 5 takes 0 to 31: 5 in
  // OR_DISTANT becomes 5 << 6 = 320, while 32 is refused rather than spilling into OR_MAIN.
  if (value < 0 || value >= (1 << f.width)) return false;
  *word |= static_cast<std::uint32_t>(value) << f.shift;
  return true;
}
int unpack(std::uint32_t word, field f) { return static_cast<int>((word >> f.shift) & ((1u << f.width) - 1)); }

int chain_index(const tsume_key& key) { return static_cast<int>(key.key1 & (CHAINS - 1)); }

cache_entry* find_entry(const tsume_key& key) {
  return entries.find(chain_index(key), [&](const cache_entry& e) {
    return e.key0 == key.key0 && e.key1 == key.key1 && e.key2 == key.key2;
  });
}

int and_tag_of(const te& t) {
  switch (and_segment_of(t)) {
    case and_segment::king: return TAG_KING;
    case and_segment::capture: return TAG_CAPTURE;
    case and_segment::aigoma: return TAG_AIGOMA;
    case and_segment::deferred: break;
  }
  return TAG_AND_DEFERRED;
}

int or_tag_of(const te& t) {
  switch (or_segment_of(t)) {
    case or_segment::distant: return TAG_DISTANT;
    case or_segment::deferred: return TAG_OR_DEFERRED;
    case or_segment::main: break;
  }
  // The main segment holds both kinds, and the tag tells them apart because or_flags gives them
  // different flags on rebuilding.
  return (t.te_flags & OUTE_DISCOVERED) ? TAG_DISCOVERED : TAG_DIRECT;
}

bool pack_counts(const ntsume_node* n, std::uint32_t* word) {
  *word = 0;
  if (ntsume_is_attacker_node(*n)) {
    // Above 24 is only logged: 25 to 31 still fit the five-bit field, and from 32 on pack fails
    // and the node is not stored.
    if (n->second_count > 24) {
      ban_text(&ntsume_state.pos);
      engine_log("n->te.or.distance=%d\n", n->second_count);
    }
    return pack(word, OR_DEFERRED, n->deferred_count) && pack(word, OR_DISTANT, n->second_count) &&
           pack(word, OR_MAIN, n->first_count) && pack(word, OR_MOVES, n->move_count);
  }
  // Drops and moves share one total here; rebuild splits them again as it decodes each code.
  return pack(word, AND_AIGOMA, n->aigoma_drop[0] + n->aigoma_move[0]) &&
         pack(word, AND_DEFERRED, n->deferred_count) && pack(word, AND_CAPTURES, n->first_count) &&
         pack(word, AND_KINGS, n->second_count) && pack(word, AND_MOVES, n->move_count) &&
         pack(word, AND_FLAG, n->aigoma_flag ? 1 : 0);
}

// Writes the node's list from head 1 as tagged codes; false when the list
// does not hold exactly the node's move count.
bool write_codes(const ntsume_node* n, std::uint16_t* out, int room) {
  bool attacker = ntsume_is_attacker_node(*n);
  int i = 0;
  for (const te* t = n->head[HEAD_FIRST]; t; t = t->next) {
    if (i >= room) return false;
    int tag = attacker ? or_tag_of(*t) : and_tag_of(*t);
    out[i++] = static_cast<std::uint16_t>((tag << TAG_SHIFT) | (ntsume_encode_te(t) & TE_CODE_MASK));
  }
  // A list shorter than move_count is refused, since rebuild takes its length from the packed
  // count and would read past the codes written here.
  return i == n->move_count;
}

// Gives the promoting member of each deferred twin its twin mark back.
void mark_twins(te* base, int count) {
  // The mark is not part of a code, so it is found again by comparing squares. This needs the
  // whole decoded list, as a twin may stand before or after its partner.
  for (int i = 0; i < count; ++i) {
    if (!is_deferred_twin(base[i])) continue;
    for (int j = 0; j < count; ++j)
      if (base[j].naru && ntsume_same_from_to(base + j, base + i)) base[j].te_flags |= TE_FLAG_TWIN;
  }
}

std::uint16_t and_flags(const te& t, int tag, const koma_record& king) {
  switch (tag) {
    case TAG_KING: return 1;
    case TAG_CAPTURE: return 2;
    case TAG_AIGOMA: {
      // The low bits hold the distance to the king less one, counted in king steps: a drop three
      // squares away gives 0x08 | 2 = 0x0A, a move there 0x12.
      int dist = std::max(std::abs(t.to_x - king.x), std::abs(t.to_y - king.y));
      return static_cast<std::uint16_t>((is_drop(t) ? 0x08 : 0x10) | (dist - 1));
    }
    default: return 0x22;
  }
}

std::uint16_t or_flags(const te& t, int tag) {
  switch (tag) {
    case TAG_DIRECT: return static_cast<std::uint16_t>(t.te_flags | 1);
    case TAG_DISTANT: return 0x08;
    case TAG_DISCOVERED: return t.te_flags;  // OUTE_DISCOVERED from the code
    default: return static_cast<std::uint16_t>(t.te_flags | 0x21);
  }
}

void rebuild(ntsume_node* n, const cache_entry& e, int count) {
  const kyokumen* k = &ntsume_state.pos;
  const koma_record& king = k->koma[tsume_defender];
  bool attacker = ntsume_is_attacker_node(*n);
  te* base = ntsume_state.pool + ntsume_state.pool_start[n->ply];
  for (int i = 0; i < 8; ++i) n->aigoma_drop[i] = n->aigoma_move[i] = 0;
  for (int i = 0; i < count; ++i) {
    int code = codes[e.first_code + i];
    int tag = code >> TAG_SHIFT;
    te& t = base[i];
    ntsume_decode_te(k, &t, code & TE_CODE_MASK);
    t.te_flags = attacker ? or_flags(t, tag) : and_flags(t, tag, king);
    if (!attacker && tag == TAG_AIGOMA) {
      int* counts = is_drop(t) ? n->aigoma_drop : n->aigoma_move;
      ++counts[aigoma_distance(t)];
      ++counts[0];
    }
    t.prev = i > 0 ? base + i - 1 : nullptr;
    t.next = i + 1 < count ? base + i + 1 : nullptr;
  }
  mark_twins(base, count);
  // Head 1, the links and the flags must be in place before the heads calls at the end, which walk
  // the list from here.
  n->head[HEAD_FIRST] = count > 0 ? base : nullptr;
  if (attacker) {
    n->deferred_count = unpack(e.counts, OR_DEFERRED);
    n->second_count = unpack(e.counts, OR_DISTANT);
    n->first_count = unpack(e.counts, OR_MAIN);
    n->search_count = n->first_count + n->second_count;
    n->aigoma_flag = 0;
    ntsume_set_heads_or(n);
  } else {
    n->deferred_count = unpack(e.counts, AND_DEFERRED);
    n->first_count = unpack(e.counts, AND_CAPTURES);
    n->second_count = unpack(e.counts, AND_KINGS);
    n->aigoma_flag = unpack(e.counts, AND_FLAG);
    int aigoma = n->aigoma_drop[0] + n->aigoma_move[0];
    // All captures count as one and all interpositions as one, while each king move counts by
    // itself: 3 captures, 2 king moves and 4 interpositions give 1 + 2 + 1 = 4.
    n->search_count = (n->first_count != 0) + n->second_count + (aigoma != 0);
    ntsume_set_heads_and(n);
  }
}

}  // namespace

void ntsume_cache_clear() {
  entries.clear();
  code_count = 0;
}

int ntsume_cache_count() { return entries.count; }

bool ntsume_cache_find(ntsume_node* n) {
  cache_entry* e = find_entry(n->key);
  if (!e) return false;
  bool attacker = ntsume_is_attacker_node(*n);
  int count = unpack(e->counts, attacker ? OR_MOVES : AND_MOVES);
  n->move_count = count;
  n->pool_used = count;
  int room = NTSUME_POOL_SIZE - ntsume_state.pool_start[n->ply];
  // Equality is refused too, matching the overflow test in ntsume_prepare_moves. The segment
  // counts keep their old values on this path, so only move_count and pool_used describe the node.
  if (count >= room) {
    // Not written: the node is refused for want of room.
    for (te*& head : n->head) head = nullptr;
    return true;
  }
  rebuild(n, *e, count);
  return true;
}

bool ntsume_cache_store(const ntsume_node* n) {
  // Counts and codes are built in locals first, so a refusal leaves the cache untouched.
  std::uint32_t counts;
  if (!pack_counts(n, &counts)) return false;
  std::uint16_t list[NTSUME_POOL_SIZE];
  if (!write_codes(n, list, NTSUME_POOL_SIZE)) return false;
  cache_entry* e = find_entry(n->key);
  if (e) {
    // Lists only shrink after generation; an entry never grows past its room.
    if (n->move_count > e->capacity) return false;
    std::copy(list, list + n->move_count, codes + e->first_code);
    e->counts = counts;
    return true;
  }
  // The last two codes stay unused: at 8,100 codes a list of 90 still fits, one of 91 does not.
  if (entries.full() || code_count + n->move_count + 1 >= NTSUME_CACHE_CODES) return false;
  std::copy(list, list + n->move_count, codes + code_count);
  entries.push(chain_index(n->key), {n->key.key0, n->key.key1, n->key.key2, nullptr, counts, code_count, n->move_count});
  code_count += n->move_count;
  return true;
}
