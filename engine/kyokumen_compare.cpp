// Table-by-table comparison of engine positions.
#include "engine/kyokumen_compare.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// One misplaced piece can upset many rays and attack lists, so the text stops after this many
// lines.
constexpr int MAX_REPORTS = 8;

struct reporter {
  std::ostringstream out;
  int reports = 0;
  template <typename... Parts>
  void add(const Parts&... parts) {
    // The counter goes on past the limit, but the first difference is always written. An empty
    // text therefore means that nothing was reported, which callers rely on as "equal".
    if (reports++ < MAX_REPORTS) {
      (out << ... << parts);
      out << '\n';
    }
  }
  std::string text() const { return out.str(); }
};

// Lists the attackers' ids with a bar before the first x-ray one: two direct attackers 22 and 10
// and an x-ray 2 give " 22 10 |2". Without x-ray attackers there is no bar.
std::string list_text(const kiki_record& r, int side) {
  std::ostringstream s;
  for (int i = 0; i < r.total_count[side]; ++i) s << (i == r.direct_count[side] ? " |" : " ") << r.attackers[side][i];
  return s.str();
}

void compare_kiki(const kyokumen& a, const kyokumen& b, reporter& rep) {
  for (int sq = 0; sq < SQUARE_COUNT; ++sq)
    for (int side = 0; side < 2; ++side) {
      const kiki_record &ra = a.kiki[sq], &rb = b.kiki[sq];
      // The counts are compared first, so the range taken from ra also fits rb. Order counts as
      // well as membership, since the lists are kept sorted; entries past total_count are ignored.
      bool same = ra.direct_count[side] == rb.direct_count[side] && ra.total_count[side] == rb.total_count[side] &&
                  std::equal(ra.attackers[side], ra.attackers[side] + ra.total_count[side], rb.attackers[side]);
      // The square index is turned back into file and rank: 15 prints as 27, file 2 and rank 7.
      if (!same)
        rep.add("kiki square ", sq / 9 + 1, sq % 9 + 1, " side ", side, ":", list_text(ra, side), "  vs", list_text(rb, side));
    }
}

// hand_ids: compare which ids are in hand and which out of play (off for a rebuild,
// whose set-up sequence chooses the hand ids itself).
void compare_board(const kyokumen& a, const kyokumen& b, bool hand_ids, reporter& rep) {
  if (a.teban != b.teban) rep.add("teban ", int(a.teban), " vs ", int(b.teban));
  for (int id = 0; id < KOMA_ID_COUNT; ++id) {
    const koma_record &pa = a.koma[id], &pb = b.koma[id];
    // A piece on the board in either position is compared in full. One that is off the board in
    // both has only its x compared, 0 against -1, as its y and code may be left over from earlier.
    bool on = pa.x > 0 || pb.x > 0;
    // Even with hand_ids off, a piece on the board in one position and in hand in the other is
    // still reported, because `on` is then true.
    if (!on && !hand_ids) continue;
    if (pa.x != pb.x || (on && (pa.y != pb.y || pa.code != pb.code)))
      rep.add("koma ", id, ": (", int(pa.x), ",", int(pa.y), ",", int(pa.code), ") vs (", int(pb.x), ",", int(pb.y), ",",
              int(pb.code), ")");
  }
  // Runs over the frame too, since wall ids and the rays starting from frame cells are part of the
  // tables.
  for (int x = 0; x <= 10; ++x)
    for (int y = 0; y <= 10; ++y) {
      if (a.ban[x][y] != b.ban[x][y]) rep.add("ban ", x, y, ": ", a.ban[x][y], " vs ", b.ban[x][y]);
      for (int d = 0; d < DIR_COUNT; ++d)
        if (a.ray_table[cell_index(x, y)][d] != b.ray_table[cell_index(x, y)][d])
          rep.add("ray_table ", x, y, " dir ", d, ": ", a.ray_table[cell_index(x, y)][d], " vs ", b.ray_table[cell_index(x, y)][d]);
    }
}

void compare_hands(const kyokumen& a, const kyokumen& b, reporter& rep) {
  for (int side = 0; side < 2; ++side) {
    for (int kind = 1; kind <= 7; ++kind)
      if (a.mochigoma[side][kind] != b.mochigoma[side][kind])
        rep.add("mochigoma side ", side, " kind ", kind, ": ", int(a.mochigoma[side][kind]), " vs ", int(b.mochigoma[side][kind]));
    for (int x = 1; x <= 9; ++x)
      if (a.fu_rank[side][x] != b.fu_rank[side][x])
        rep.add("fu_rank side ", side, " file ", x, ": ", int(a.fu_rank[side][x]), " vs ", int(b.fu_rank[side][x]));
    if (a.mochigoma_nonfu[side] != b.mochigoma_nonfu[side])
      rep.add("mochigoma_nonfu side ", side, ": ", int(a.mochigoma_nonfu[side]), " vs ", int(b.mochigoma_nonfu[side]));
  }
}

void compare_stacks(const kyokumen& a, const kyokumen& b, reporter& rep) {
  for (int kind = 1; kind <= 7; ++kind) {
    int n = a.mochigoma[0][kind] + a.mochigoma[1][kind];
    int first = first_koma_id[kind];
    // Different totals are skipped here because compare_hands has already reported them. With
    // equal totals the order matters: the last live slot is the id the next drop uses.
    if (n == b.mochigoma[0][kind] + b.mochigoma[1][kind] &&
        !std::equal(a.mochigoma_ids + first, a.mochigoma_ids + first + n, b.mochigoma_ids + first))
      rep.add("hand stack of kind ", kind, " differs");
  }
}

// Checks one position against itself: the live slots of each stack must be exactly the ids whose x
// is 0. Order is free, so the stack is sorted to match held, which is built ascending. A duplicate
// shows up too: slots 22, 22 do not equal held 22, 25.
void check_stacks_hold_hand_pieces(const kyokumen& k, reporter& rep) {
  for (int kind = 1; kind <= 7; ++kind) {
    int first = first_koma_id[kind];
    int n = k.mochigoma[0][kind] + k.mochigoma[1][kind];
    std::vector<int> stack(k.mochigoma_ids + first, k.mochigoma_ids + first + n), held;
    for (int id = first; id < first + koma_id_count[kind]; ++id)
      if (k.koma[id].x == 0) held.push_back(id);
    std::sort(stack.begin(), stack.end());
    if (stack != held) rep.add("hand stack of kind ", kind, " does not hold the pieces in hand");
  }
}

}  // namespace

std::string kyokumen_difference(const kyokumen& a, const kyokumen& b) {
  reporter rep;
  compare_board(a, b, true, rep);
  compare_kiki(a, b, rep);
  compare_hands(a, b, rep);
  compare_stacks(a, b, rep);
  return rep.text();
}

kyokumen kyokumen_rebuilt(const kyokumen& k) {
  kyokumen r;
  kyokumen_clear_pieces(&r);
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k.koma[id];
    if (!on_board(p.x, p.y)) continue;
    // Keeping the id matters, as ban, the ray table and the attack lists all store ids and would
    // differ under another numbering.
    r.koma[id] = p;
    r.ban[p.x][p.y] = id;
  }
  // Copies both sides' eight counters as one run of 16. This has to come before the finishing
  // step, which deals out hand ids by these counts.
  std::copy(&k.mochigoma[0][0], &k.mochigoma[0][0] + 16, &r.mochigoma[0][0]);
  r.teban = k.teban;
  kyokumen_finish_setup(&r);
  return r;
}

// Hand ids are not compared one by one, because the rebuild puts the lowest free ids in hand. If
// pawn 30 is in hand and pawn 25 out of play, the rebuild holds 25 instead, and both are valid.
// The stack check on k itself takes the place of that comparison.
std::string incremental_difference(const kyokumen& k) {
  kyokumen r = kyokumen_rebuilt(k);
  reporter rep;
  compare_board(k, r, false, rep);
  compare_kiki(k, r, rep);
  compare_hands(k, r, rep);
  check_stacks_hold_hand_pieces(k, rep);
  return rep.text();
}
