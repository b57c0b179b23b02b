/*
 * Builds, as constant data, the table of square rules that apply_strategy_rules walks. The helpers
 * form a small language: squares go into atoms, when joins atoms into an alternative, add and set
 * describe table changes, and R packs alternatives and changes into one rule. Rules shared by
 * several strategies are functions of the strategy id, some with a bonus as well. Squares are in
 * the view of the side playing the strategy. Row order within a strategy matters, because a set
 * wipes out earlier adds and ELSE depends on the row before it.
 */
#include "engine/senkei/senkei_adjust_rules.h"

#include <initializer_list>

#include "engine/kyokumen.h"
#include "engine/senkei/senkei.h"

namespace senkei_rules {
namespace {

// ------------------------------------------------------------ vocabulary

constexpr who own = who::own;
constexpr who enemy = who::enemy;
// Lifts the owner test: none_on(either, BISHOP, at(79, 88, 97)) fails as soon as a bishop of one
// side or the other stands on one of these squares.
constexpr who either = who::either;

// The bit number is the piece code with its promotion bit, so a promoted piece has a bit of its
// own. A set meant to include it must name it, as the strategy 4 rule on square 85 does with
// bit(UM), bit(NG) and bit(TO).
constexpr std::uint32_t bit(int code) { return 1u << code; }
constexpr std::uint32_t ROOK = bit(HI), BISHOP = bit(KA), GOLD = bit(KI), SILVER = bit(GI), KNIGHT = bit(KE),
                        LANCE = bit(KY), PAWN = bit(FU), KING = bit(OU);

// Squares written as file and rank together: at(79, 88).
template <typename... T>
constexpr squares at(T... s) {
  // Each number splits into tens and units, so 79 gives file 7, rank 9. The fold fills the list
  // from left to right, and attacks relies on that order: first the piece's square, then the
  // target. More squares than the list can hold would stop the build, since the table must be
  // constant-initialised.
  squares out{};
  int n = 0;
  ((out.list[n++] = square{static_cast<std::int8_t>(s / 10), static_cast<std::int8_t>(s % 10)}), ...);
  // The non-zero count is what makes for_each_square read the list; region leaves it 0 so that its
  // ranges are used.
  out.count = n;
  return out;
}
// Files f1..f2 by ranks r1..r2.
constexpr squares region(int f1, int f2, int r1, int r2) { return squares{{}, 0, f1, f2, r1, r2}; }

// One matching square is enough. All squares of an atom share one owner and one piece set, so
// conditions that differ in either need separate atoms inside when.
constexpr atom on(who w, std::uint32_t pieces, squares s) { return {test::on_any, w, pieces, s, 0}; }
// With PAWN and at(46, 37) this asks for a pawn on 46 and another on 37, where on would accept
// just one of them.
constexpr atom all_on(who w, std::uint32_t pieces, squares s) { return {test::on_all, w, pieces, s, 0}; }
// Holds when the squares are empty or carry something else: none_on(own, SILVER, at(38)) is still
// true with an enemy silver on 38.
constexpr atom none_on(who w, std::uint32_t pieces, squares s) { return {test::none_on, w, pieces, s, 0}; }
// The side's piece of the set on `from` is among its attackers of `to`.
constexpr atom attacks(std::uint32_t pieces, int from, int to) { return {test::attacks, own, pieces, at(from, to), 0}; }
// One direct attacker whose kind is in the set satisfies it. The target square itself may be empty
// or occupied by either side.
constexpr atom attacked_by(std::uint32_t pieces, int target) { return {test::attacked_by, own, pieces, at(target), 0}; }
// Compares only arg with the opponent's strategy; the owner, piece set and squares are not read
// for this kind.
constexpr atom other_senkei_is(int id) { return {test::other_senkei, own, 0, {}, id}; }
// Only stages 0 and 1 can match, because adjust_senkei_pst applies no rules in stage 2.
constexpr atom stage_is(int stage) { return {test::stage, own, 0, {}, stage}; }

// Every atom must hold, while each atom may accept several squares, so the list reads as an and of
// ors.
constexpr alternative when(std::initializer_list<atom> atoms) {
  alternative a{};
  for (const atom& x : atoms) a.atoms[a.count++] = x;
  return a;
}

// The owner w picks whose table changes, not whose view the squares are in. Adds from several rows
// on one entry pile up.
constexpr change add(who w, int kind, squares s, int v) { return {w, kind, op::add, s, v, {}}; }
// Replaces whatever the data file or an earlier row left in the entry, so rows that refine the
// value have to come after it.
constexpr change set(who w, int kind, squares s, int v) { return {w, kind, op::set, s, v, {}}; }
// Sets every file of the region, rank r to values[r - first_rank].
constexpr change set_ranks(who w, int kind, squares s, int first_rank, std::initializer_list<int> values) {
  // Ranks that get no value here stay 0 and would be written as 0 if the region covered them. The
  // region's ranks must therefore match the list: eight values from rank 2 fill ranks 2 to 9.
  change c{w, kind, op::set_by_rank, s, 0, {}};
  int r = first_rank;
  for (int v : values) c.by_rank[r++] = v;
  return c;
}

// Alternatives are different ways to satisfy one rule: the changes are applied once even if
// several of them hold. Changes run in the order written.
constexpr rule R(int senkei, std::initializer_list<alternative> alternatives, std::initializer_list<change> changes,
                 std::uint8_t flags = NONE) {
  rule r{};
  r.senkei = senkei;
  for (const alternative& a : alternatives) r.alternatives[r.alternative_count++] = a;
  for (const change& c : changes) r.changes[r.change_count++] = c;
  r.flags = flags;
  return r;
}
// Adds further changes to a shared rule.
constexpr rule with(rule r, std::initializer_list<change> more) {
  // Works on a copy and appends, so the conditions and flags of the shared rule stay as they are.
  // Strategy 3 adds king square 39 to the four changes of rook_home this way, under the same test
  // for a rook on 28.
  for (const change& c : more) r.changes[r.change_count++] = c;
  return r;
}

// It has no atoms to fail, so a rule listing it fires each time its strategy is applied, unless
// ELSE suppresses it.
constexpr alternative always = {};

// ------------------------------------------------------------ shared rules

constexpr rule edge_pawn_1(int s, int d) {
  // Rewards answering the enemy's edge push to 14 with 17 to 16. Once the own pawn has left 17 the
  // rule no longer fires, so at the next root a pawn on 16 has lost the bonus.
  return R(s, {when({on(enemy, PAWN, at(14)), on(own, PAWN, at(17))})}, {add(own, PST_FU, at(16), d)});
}
// The same answer on the other edge: enemy pawn on 94, own pawn still on 97, bonus on 96.
constexpr rule edge_pawn_9(int s, int d) {
  return R(s, {when({on(enemy, PAWN, at(94)), on(own, PAWN, at(97))})}, {add(own, PST_FU, at(96), d)});
}
// A silver on 77 would shut in the bishop on 88, whose long diagonal runs through that square.
constexpr rule bishop_home(int s) { return R(s, {when({on(own, BISHOP, at(88))})}, {add(own, PST_GI, at(77), -20)}); }
// Makes a retreat from 77 to 88 cost 10. In strategy 3 a swung rook gives back 4 of it through
// rook_swung_main's extra changes, leaving -6.
constexpr rule bishop_up(int s) { return R(s, {when({on(own, BISHOP, at(77))})}, {add(own, PST_KA, at(88), -10)}); }
// While the rook is still on 28, fixed values replace the loaded ones on the squares around its
// path to the left, for golds, silvers and the king. Later rows of the strategy then add to these
// fixed values.
constexpr rule rook_home(int s) {
  return R(s, {when({on(own, ROOK, at(28))})},
           {set(own, PST_KI, at(78, 68, 58, 48, 38), -5), set(own, PST_GI, at(38), -5), set(own, PST_GI, at(48), -10),
            set(own, PST_OU, at(68, 58, 48, 38), -10)});
}
// Any one of the four squares will do. A promoted rook does not count, since ROOK holds only the
// unpromoted bit.
constexpr atom rook_swung = on(own, ROOK, at(76, 75, 74, 66));
// Favours the bishop on 97 and the knight on 77, and takes 4 from a pawn on 97, the square that
// bishop would need.
constexpr rule rook_swung_main(int s) {
  return R(s, {when({rook_swung})},
           {add(own, PST_KA, at(97), 9), add(own, PST_KE, at(77), 7), add(own, PST_FU, at(97), -4)});
}
// Stacks with other rows on the same square. In strategy 6, with the rook on 76, an enemy pawn on
// 94 and the own pawn on 97, square 96 gains 20 from edge_pawn_9, 7 here, then 2 and 10 from the
// two rook rows, 39 in all.
constexpr rule rook_swung_edge(int s, int x) {
  return R(s, {when({rook_swung, on(enemy, PAWN, at(94))})}, {add(own, PST_FU, at(96), x)});
}
// The four bishop squares lie on the long diagonal that ends at 99. With an enemy bishop on one of
// them the rule stays silent, and stepping the lance up to 98 or 97 costs nothing extra.
constexpr rule lance_home(int s) {
  return R(s, {when({on(own, LANCE, at(99)), none_on(enemy, BISHOP, at(22, 33, 44, 55))})},
           {add(own, PST_KY, at(98), -6), add(own, PST_KY, at(97), -6)});
}
constexpr atom no_silver_38 = none_on(own, SILVER, at(38));
// Without an own silver on 38 or 39, the gold entry on 49 becomes 0 unless all three last
// conditions fail together. That takes a silver on 47, a gold on 49 and another gold on 58 or 69;
// with silver 47 and golds 49 and 58, for instance, the loaded value stays.
constexpr rule gold_guard_49(int s) {
  atom no_39 = none_on(own, SILVER, at(39));
  return R(s,
           {when({no_silver_38, no_39, none_on(own, SILVER, at(47))}), when({no_silver_38, no_39, none_on(own, GOLD, at(49))}),
            when({no_silver_38, no_39, none_on(own, GOLD, at(58)), none_on(own, GOLD, at(69))})},
           {set(own, PST_KI, at(49), 0)});
}
// A silver on 27 leaves 38 open, and this draws a gold there. It has to stand directly before
// gold_guard_39, which is its ELSE branch.
constexpr rule gold_guard_27(int s) {
  return R(s, {when({no_silver_38, on(own, SILVER, at(27))})}, {add(own, PST_KI, at(38), 12)});
}
// Skipped when gold_guard_27 has fired, so with silvers on both 27 and 39 only the +12 on 38 is
// applied. Another row of the same strategy placed between the two would become the one ELSE looks
// at.
constexpr rule gold_guard_39(int s) {
  return R(s, {when({no_silver_38, on(own, SILVER, at(39))})}, {add(own, PST_KI, at(38), -8), add(own, PST_KI, at(47), -8)},
           ELSE);
}
// Adds to the silver rows: in strategy 3, a king on 48 and a silver on 39, with none on 27 or 38,
// take 8 + 15 = 23 from a gold on 38.
constexpr rule king_near(int s) { return R(s, {when({on(own, KING, at(59, 48))})}, {add(own, PST_KI, at(38), -15)}); }
// With a gold already on 58, a silver on 47 is worth 10 less.
constexpr rule gold_centre(int s) { return R(s, {when({on(own, GOLD, at(58))})}, {add(own, PST_GI, at(47), -10)}); }
// Holds back the pawn's advance to 26 until the pawn on 37 has moved.
constexpr rule pawn_37(int s) { return R(s, {when({on(own, PAWN, at(37))})}, {add(own, PST_FU, at(26), -10)}); }
// Both pawns must be in place, but one piece on 38 is enough and it may be a silver or a gold,
// since the set joins the two bits. The bonus lies on 36, the next step of the pawn on 37.
constexpr rule pawn_36(int s) {
  return R(s, {when({all_on(own, PAWN, at(46, 37)), on(own, SILVER | GOLD, at(38))})}, {add(own, PST_FU, at(36), 5)});
}
// Runs after rook_home in the strategies that use it. With the rook on 28 and a gold on 38,
// rook_home first sets 58 to -5 and this row makes it -9, whatever value was loaded.
constexpr rule gold_38(int s) { return R(s, {when({on(own, GOLD, at(38))})}, {add(own, PST_KI, at(58), -4)}); }
// The caller passes d as a positive number and it is subtracted: 12 in strategy 3, 8 in strategies
// 11 and 17. A pawn on 25 is marked down until a silver supports it from 27.
constexpr rule silver_27(int s, int d) { return R(s, {when({none_on(own, SILVER, at(27))})}, {add(own, PST_FU, at(25), -d)}); }
// Needs both golds, one on 47 and one on 49; either alone leaves 58 unchanged.
constexpr rule golds_47(int s) { return R(s, {when({all_on(own, GOLD, at(47, 49))})}, {add(own, PST_KI, at(58), -9)}); }
// Changes the opponent's pawn table, although 81 to 85 are named as the side playing the strategy
// sees them. No condition is tested, so enemy pawns there are worth 10 less from the start.
constexpr rule other_file_8(int s) { return R(s, {always}, {add(enemy, PST_FU, at(81, 82, 83, 84, 85), -10)}); }
// While the silver waits on 39, the rook loses 20 on files 3 to 9 from rank 4 down, and files 1
// and 2 are spared. In strategy 1 a bishop on 59 takes another 20 on 45 to 48, which makes 40
// there.
constexpr rule silver_39_rook(int s) {
  return R(s, {when({on(own, SILVER, at(39))})}, {add(own, PST_HI, region(3, 9, 4, 9), -20), add(own, PST_GI, at(48), 3)});
}
// Asks the attack record of 67 whether it lists the gold standing on 78, then makes that gold's
// step up to 67 cost 8.
constexpr rule gold_78_up(int s) { return R(s, {when({attacks(GOLD, 78, 67)})}, {add(own, PST_KI, at(67), -8)}); }
// Both silvers must be in place, one on 77 and one on 68, before 67 gains 10.
constexpr rule silvers_77_68(int s) { return R(s, {when({all_on(own, SILVER, at(77, 68))})}, {add(own, PST_GI, at(67), 10)}); }

// The stage-0 wing rule of the undecided strategy, for a king on the files
// f1..f2 of one wing: pawns on the three wing files nearest the centre, then
// the lance and knights of the far wing.
constexpr rule undecided_wing(int king_f1, int king_f2, int pawn_f1, int pawn_f2, int edge, int knight_f1, int knight_f2) {
  // With the king on 78 in stage 0 the first of the two rows fires: a pawn on 66 gains 10 and one
  // on 65 gains 1, while the entries for a lance on 19 and a knight on 29 become -190 and -158.
  // The edge file has its own, lower knight values, such as -274 on 17. A king on file 5 fits
  // neither row, so the tables stay as loaded.
  return R(SENKEI_MIKETTEI, {when({stage_is(0), on(own, KING, region(king_f1, king_f2, 1, 9))})},
           {add(own, PST_FU, region(pawn_f1, pawn_f2, 6, 7), 10), add(own, PST_FU, region(pawn_f1, pawn_f2, 5, 5), 1),
            set_ranks(own, PST_KY, region(edge, edge, 2, 9), 2, {-241, -240, -235, -229, -208, -194, -192, -190}),
            set_ranks(own, PST_KE, region(edge, edge, 3, 9), 3, {-279, -271, -270, -272, -274, -277, -278}),
            set_ranks(own, PST_KE, region(knight_f1, knight_f2, 3, 9), 3, {-159, -151, -150, -152, -154, -157, -158})});
}

}  // namespace

// ------------------------------------------------------------ the table

constinit const rule rules[] = {
    // 0 未決定 (stage 0, once the king has left the centre file)
    undecided_wing(6, 9, 6, 8, 1, 2, 5),
    undecided_wing(1, 4, 2, 4, 9, 5, 8),

    // 1 居矢倉
    R(SENKEI_IYAGURA, {when({none_on(either, BISHOP, at(79, 88, 97))})}, {add(own, PST_KA, at(79), -8)}),
    R(SENKEI_IYAGURA, {when({on(own, BISHOP, at(88, 97))})}, {add(own, PST_OU, at(79), -20)}),
    R(SENKEI_IYAGURA, {when({on(own, BISHOP, at(77)), on(own, SILVER, at(79))})},
      {add(own, PST_GI, at(68), -5), add(own, PST_GI, at(88), 8)}),
    R(SENKEI_IYAGURA, {when({on(own, PAWN, at(57)), on(own, BISHOP, at(68, 77, 59))})},
      {add(own, PST_KA, at(68), -8), add(own, PST_KA, at(59), 10)}),
    silver_39_rook(SENKEI_IYAGURA),
    gold_78_up(SENKEI_IYAGURA),
    silvers_77_68(SENKEI_IYAGURA),
    R(SENKEI_IYAGURA, {when({none_on(own, PAWN, at(27))})}, {add(own, PST_KA, at(26), 7)}),
    R(SENKEI_IYAGURA,
      {when({on(own, BISHOP, at(77, 79, 68, 59, 48)), on(own, SILVER, at(47, 56)), on(own, PAWN, at(57)),
             on(own, KNIGHT, at(29))}),
       when({on(own, BISHOP, at(59))})},
      {add(own, PST_KE, at(37, 45, 25), -15)}),
    R(SENKEI_IYAGURA, {when({on(own, PAWN, at(27))})}, {add(own, PST_KA, at(26), -13)}),
    R(SENKEI_IYAGURA, {always}, {add(enemy, PST_FU, at(83, 84, 85), -60)}),
    R(SENKEI_IYAGURA, {when({on(own, BISHOP, at(59))})}, {add(own, PST_HI, at(45, 46, 47, 48), -20)}),
    R(SENKEI_IYAGURA, {when({on(own, PAWN, at(37))})}, {add(own, PST_GI, at(36), -15)}),

    // 2 角換わり
    silver_39_rook(SENKEI_KAKUGAWARI),
    R(SENKEI_KAKUGAWARI, {when({on(enemy, PAWN, at(14))})}, {add(own, PST_FU, at(16), 15)}),
    R(SENKEI_KAKUGAWARI, {when({on(enemy, PAWN, at(94))})}, {add(own, PST_FU, at(96), 15)}),
    gold_78_up(SENKEI_KAKUGAWARI),
    silvers_77_68(SENKEI_KAKUGAWARI),

    // 3 四間美濃
    edge_pawn_1(SENKEI_SHIKEN_MINO, 20),
    bishop_home(SENKEI_SHIKEN_MINO),
    bishop_up(SENKEI_SHIKEN_MINO),
    with(rook_home(SENKEI_SHIKEN_MINO), {set(own, PST_OU, at(39), -10)}),
    with(rook_swung_main(SENKEI_SHIKEN_MINO), {add(own, PST_KA, at(88), 4), add(own, PST_KA, at(77), -3)}),
    rook_swung_edge(SENKEI_SHIKEN_MINO, 12),
    gold_guard_49(SENKEI_SHIKEN_MINO),
    gold_guard_27(SENKEI_SHIKEN_MINO),
    gold_guard_39(SENKEI_SHIKEN_MINO),
    lance_home(SENKEI_SHIKEN_MINO),
    king_near(SENKEI_SHIKEN_MINO),
    gold_centre(SENKEI_SHIKEN_MINO),
    pawn_37(SENKEI_SHIKEN_MINO),
    pawn_36(SENKEI_SHIKEN_MINO),
    gold_38(SENKEI_SHIKEN_MINO),
    R(SENKEI_SHIKEN_MINO, {when({all_on(own, GOLD, at(39, 49))})}, {add(own, PST_KI, at(58, 47, 48, 57, 59, 67, 68), -5)}),
    other_file_8(SENKEI_SHIKEN_MINO),
    silver_27(SENKEI_SHIKEN_MINO, 12),
    golds_47(SENKEI_SHIKEN_MINO),
    R(SENKEI_SHIKEN_MINO, {when({on(own, KING, at(48, 39))})}, {add(own, PST_FU, at(57), 12)}),
    R(SENKEI_SHIKEN_MINO, {when({on(own, ROOK, at(28))})}, {add(own, PST_FU, region(1, 9, 7, 7), 5)}, ELSE),

    // 4 攻向飛車
    edge_pawn_1(SENKEI_SEME_MUKAI, 20),
    bishop_home(SENKEI_SEME_MUKAI),
    bishop_up(SENKEI_SEME_MUKAI),
    R(SENKEI_SEME_MUKAI, {when({on(own, ROOK, at(28))})},
      {set(own, PST_KI, at(78, 68, 58, 48, 38), -10), set(own, PST_GI, at(38, 48), -10),
       set(own, PST_OU, at(68, 58, 48, 38), -10)}),
    lance_home(SENKEI_SEME_MUKAI),
    R(SENKEI_SEME_MUKAI, {when({no_silver_38})}, {set(own, PST_KI, at(49), 0)}),
    R(SENKEI_SEME_MUKAI,
      {when({on(own, PAWN, at(87)), attacked_by(BISHOP | bit(UM) | SILVER | bit(NG) | PAWN | bit(TO), 85)}),
       when({on(enemy, PAWN, at(84)), attacked_by(BISHOP | bit(UM) | SILVER | bit(NG) | PAWN | bit(TO), 85)})},
      {set(own, PST_KE, at(85), -320)}),
    R(SENKEI_SEME_MUKAI, {always}, {add(enemy, PST_KE, at(93), 15)}),
    king_near(SENKEI_SEME_MUKAI),
    R(SENKEI_SEME_MUKAI, {when({on(own, SILVER, at(39))})}, {add(own, PST_KI, at(38), -8)}),
    R(SENKEI_SEME_MUKAI, {when({on(own, SILVER, at(27, 47))})}, {add(own, PST_FU, at(37), -2), add(own, PST_FU, at(36), 2)}),
    R(SENKEI_SEME_MUKAI, {when({on(own, KING, at(48, 39))})}, {add(own, PST_FU, at(57), 3)}),
    R(SENKEI_SEME_MUKAI, {when({none_on(enemy, ROOK, at(81, 82, 83, 84))})},
      {add(own, PST_KI, at(78), -10), add(own, PST_KI, at(77), -5), add(own, PST_KI, at(58), 5)}),

    // 5 舟囲い急戦
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, SILVER, at(79))})}, {add(own, PST_KI, at(68), -20)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, KING, at(68)), on(own, PAWN, at(57))})}, {add(own, PST_FU, at(56), -5)}),
    edge_pawn_9(SENKEI_FUNAGAKOI_KYUSEN, 20),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({all_on(own, SILVER, at(68, 48))})}, {add(own, PST_GI, at(48), 5), add(own, PST_GI, at(68), -5)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({all_on(own, SILVER, at(79, 48))})}, {add(own, PST_GI, at(48), 10), add(own, PST_GI, at(68), 3)},
      ELSE),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, GOLD, at(49)), none_on(own, SILVER, at(39)), none_on(own, KING, at(59, 68))})},
      {add(own, PST_KI, at(58), 10)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {always}, {add(enemy, PST_GI, at(33), -10), add(enemy, PST_KE, at(33), -10)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, PAWN, at(37))})}, {add(own, PST_GI, at(36), -15)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({other_senkei_is(SENKEI_MIKETTEI)})}, {add(enemy, PST_GI, at(33), -15)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, SILVER, at(46)), on(own, KNIGHT, at(29))})}, {add(own, PST_KE, at(37), -20)}),
    R(SENKEI_FUNAGAKOI_KYUSEN, {when({on(own, KNIGHT, at(37))})}, {add(own, PST_GI, at(46), -10)}),

    // 6 相振金無双
    bishop_home(SENKEI_AIFURI_KINMUSOU),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, KING, region(4, 5, 1, 9))})}, {add(own, PST_KI, at(38), -20)}),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, ROOK, at(28))})},
      {add(own, PST_KI, at(38, 48, 58), -50), add(own, PST_GI, at(28, 38, 48, 58), -50), add(own, PST_OU, at(58, 48), -50),
       add(own, PST_HI, at(48, 38), -50), add(own, PST_HI, at(28), -20)}),
    edge_pawn_1(SENKEI_AIFURI_KINMUSOU, 20),
    edge_pawn_9(SENKEI_AIFURI_KINMUSOU, 20),
    rook_swung_main(SENKEI_AIFURI_KINMUSOU),
    rook_swung_edge(SENKEI_AIFURI_KINMUSOU, 7),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, KING, at(28, 18, 19))})},
      {add(own, PST_KI, at(38), 15), add(own, PST_KI, at(48), -4), add(own, PST_KI, at(58), -5)}),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, ROOK, at(76))})},
      {add(own, PST_FU, at(97), -3), add(own, PST_FU, at(96), 2), add(own, PST_FU, at(95), 4), add(own, PST_KA, at(97), 5)}),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, ROOK, at(76)), on(enemy, PAWN, at(94)), on(own, PAWN, at(97))})},
      {add(own, PST_FU, at(96), 10)}),
    R(SENKEI_AIFURI_KINMUSOU, {when({on(own, GOLD, at(49))})}, {add(own, PST_FU, at(46), -10)}),

    // 7 ひだり美濃
    R(SENKEI_HIDARI_MINO, {when({all_on(own, PAWN, at(97, 87)), on(own, KING, at(78))}), when({on(enemy, PAWN, at(94))})},
      {add(own, PST_FU, at(97), -5)}),
    R(SENKEI_HIDARI_MINO, {when({none_on(own, SILVER, at(78)), on(own, SILVER, at(79))})},
      {add(own, PST_KI, at(78), -8), add(own, PST_KI, at(67), -8), add(own, PST_GI, at(77), -7), add(own, PST_GI, at(67), -8)}),
    R(SENKEI_HIDARI_MINO, {when({none_on(own, SILVER, at(78))})}, {add(own, PST_KI, at(69), -15)}, ELSE),
    R(SENKEI_HIDARI_MINO, {when({none_on(own, SILVER, at(78, 79)), on(own, SILVER, at(87))})}, {add(own, PST_KI, at(78), 8)}),
    R(SENKEI_HIDARI_MINO, {when({other_senkei_is(SENKEI_MIKETTEI)})}, {add(enemy, PST_GI, at(33), -15)}),
    R(SENKEI_HIDARI_MINO, {when({none_on(own, KING, at(87, 88, 98))})}, {add(own, PST_GI, at(79), 6)}),

    // 8 いびあな
    R(SENKEI_IBIANA, {when({on(own, SILVER, at(79))})}, {add(own, PST_KI, at(79), -5)}),
    R(SENKEI_IBIANA, {when({none_on(own, KING, at(88))})}, {add(own, PST_KY, at(98), -10)}),
    R(SENKEI_IBIANA, {when({none_on(own, KING, at(88, 99))})}, {add(own, PST_GI, at(88), -20)}),
    R(SENKEI_IBIANA, {when({on(own, KING, at(59, 68))})}, {add(own, PST_FU, at(57), 8), add(own, PST_FU, at(56), -8)}),

    // 9 振飛車穴熊
    bishop_home(SENKEI_FURI_ANAGUMA),
    bishop_up(SENKEI_FURI_ANAGUMA),
    rook_home(SENKEI_FURI_ANAGUMA),
    rook_swung_main(SENKEI_FURI_ANAGUMA),
    rook_swung_edge(SENKEI_FURI_ANAGUMA, 7),
    lance_home(SENKEI_FURI_ANAGUMA),
    R(SENKEI_FURI_ANAGUMA, {when({on(own, SILVER, at(39))})}, {add(own, PST_KI, at(39), -5)}),
    R(SENKEI_FURI_ANAGUMA, {when({none_on(own, KING, at(28))})}, {add(own, PST_KY, at(18), -10)}),
    R(SENKEI_FURI_ANAGUMA, {when({none_on(own, KING, at(28, 19))})}, {add(own, PST_GI, at(28), -20)}),

    // 10 中住まい
    edge_pawn_1(SENKEI_NAKAZUMAI, 10),
    edge_pawn_9(SENKEI_NAKAZUMAI, 10),
    R(SENKEI_NAKAZUMAI, {when({on(own, KING, at(59)), on(own, GOLD, at(49))})}, {add(own, PST_KI, at(49), 3)}),
    R(SENKEI_NAKAZUMAI, {when({on(own, KING, at(59)), on(own, SILVER, at(39))})}, {add(own, PST_GI, at(39), 3)}),

    // 11 筋違い角
    edge_pawn_1(SENKEI_SUJICHIGAI, 20),
    rook_home(SENKEI_SUJICHIGAI),
    R(SENKEI_SUJICHIGAI, {when({no_silver_38})}, {set(own, PST_KI, at(49), 0)}),
    gold_guard_27(SENKEI_SUJICHIGAI),
    gold_guard_39(SENKEI_SUJICHIGAI),
    king_near(SENKEI_SUJICHIGAI),
    gold_centre(SENKEI_SUJICHIGAI),
    pawn_37(SENKEI_SUJICHIGAI),
    R(SENKEI_SUJICHIGAI, {when({all_on(own, PAWN, at(46, 37))})}, {add(own, PST_FU, at(36), 5)}),
    gold_38(SENKEI_SUJICHIGAI),
    other_file_8(SENKEI_SUJICHIGAI),
    silver_27(SENKEI_SUJICHIGAI, 8),
    golds_47(SENKEI_SUJICHIGAI),

    // 13 ２枚落下手
    edge_pawn_1(SENKEI_NIMAI_SHITATE, 10),
    edge_pawn_9(SENKEI_NIMAI_SHITATE, 10),

    // 15 飛車落下手
    R(SENKEI_HISHA_SHITATE, {when({on(enemy, PAWN, at(94)), on(own, PAWN, at(97))})}, {add(own, PST_FU, at(96), 20)}),
    R(SENKEI_HISHA_SHITATE, {when({on(own, SILVER, at(87))}), when({on(own, KING, at(88, 98))})},
      {add(own, PST_OU, at(78), -7), add(own, PST_OU, at(88), 20), add(own, PST_KI, at(58), -5), add(own, PST_KI, at(68), 1),
       add(own, PST_KI, at(78), 17), add(own, PST_KI, at(67), 9)}),

    // 17 力戦中飛車
    edge_pawn_1(SENKEI_RIKISEN_NAKABISHA, 20),
    bishop_home(SENKEI_RIKISEN_NAKABISHA),
    bishop_up(SENKEI_RIKISEN_NAKABISHA),
    with(rook_home(SENKEI_RIKISEN_NAKABISHA), {set(own, PST_OU, at(39), -10)}),
    R(SENKEI_RIKISEN_NAKABISHA, {when({on(own, ROOK, at(28)), on(own, KING, at(59))})}, {add(own, PST_GI, at(57), -15)}),
    with(rook_swung_main(SENKEI_RIKISEN_NAKABISHA), {add(own, PST_KA, at(88), 4), add(own, PST_KA, at(77), -3)}),
    rook_swung_edge(SENKEI_RIKISEN_NAKABISHA, 12),
    gold_guard_49(SENKEI_RIKISEN_NAKABISHA),
    gold_guard_27(SENKEI_RIKISEN_NAKABISHA),
    gold_guard_39(SENKEI_RIKISEN_NAKABISHA),
    lance_home(SENKEI_RIKISEN_NAKABISHA),
    king_near(SENKEI_RIKISEN_NAKABISHA),
    gold_centre(SENKEI_RIKISEN_NAKABISHA),
    pawn_37(SENKEI_RIKISEN_NAKABISHA),
    pawn_36(SENKEI_RIKISEN_NAKABISHA),
    gold_38(SENKEI_RIKISEN_NAKABISHA),
    R(SENKEI_RIKISEN_NAKABISHA, {when({all_on(own, GOLD, at(58, 49))})}, {add(own, PST_KI, at(58), -5), add(own, PST_KI, at(47), -5)}),
    silver_27(SENKEI_RIKISEN_NAKABISHA, 8),
    golds_47(SENKEI_RIKISEN_NAKABISHA),
    R(SENKEI_RIKISEN_NAKABISHA, {when({on(own, KING, at(48, 39))})}, {add(own, PST_FU, at(57), 12)}),
    R(SENKEI_RIKISEN_NAKABISHA, {when({on(own, ROOK, at(28))})}, {add(own, PST_FU, region(1, 9, 7, 7), 5)}, ELSE),
    R(SENKEI_RIKISEN_NAKABISHA, {when({none_on(own, GOLD, at(78))})}, {add(own, PST_KA, at(77), 5)}),
};

// Taken from the array itself, so a new row is counted without further edits. Strategies 12, 14,
// 16 and 18 have no rows; their tables change only through the enemy entries of the opponent's
// rules.
const int rule_count = sizeof rules / sizeof rules[0];

}  // namespace senkei_rules
