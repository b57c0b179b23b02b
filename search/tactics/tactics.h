// Small position tests the staged and deep searches apply to every move: a
// quick mate-in-one test with its bit-mask pretest and escape filter (and an
// exact one that names the mating move, for the move decision), the
// exchange-start test, the exchange keys that restrict replies to an exchange
// on one square, the marking of the lines such an exchange opens, whether a
// piece bears on the marked squares, attack changes around both kings, and
// the best capture threat of the side to move.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

// king_area_attacks flags.
inline constexpr int KING_AREA_CAPTURE = 1;  // the move took a piece other than a pawn
inline constexpr int KING_AREA_ENEMY = 2;    // attacks near the side to move's king grew
inline constexpr int KING_AREA_OWN = 4;      // the mover's own king area weakened

// Results when nothing can be captured.
inline constexpr int NO_THREAT_BY_PIECES = -100000;
inline constexpr int NO_THREAT_BY_SQUARES = -10000;

// 1 when the side to move mates in one. Makes and unmakes checks untracked.
int ichite_tsumi(kyokumen* k);
// The first legal move of the side to move (in check or not) after which the
// opponent is in check without an evasion; every check is tried, and a
// pawn-drop mate is no mate. Writes the move to *out; false when there is none.
bool mate_in_one_te(kyokumen* k, te* out);
// 1 when some single check next to the defending king could leave it no free square.
int ichite_tsumi_pretest(const kyokumen* k);
// Unlinks the checks after which the king obviously escapes; lowers *count.
te* drop_obvious_escape_checks(const kyokumen* k, te* checks, int* count);

// 1 when the move (of the side to move, at ply cur_ply) starts an exchange worth following.
int check_te_safe(const kyokumen* k, const te* t);

// The exchange key of recapture r after the opponent's opening move o, also
// marking the lines o uncovered; 0 when there is no exchange.
std::uint32_t exchange_key_mark(const kyokumen* k, const te* o, const te* r);
// The same key without marking.
std::uint32_t exchange_key(const te* o, const te* r);
// The key when the recapturing side passed in between: m is its own earlier move.
std::uint32_t exchange_key2(const te* o, const te* m, const te* r);

// Appends to the marked squares (the change list of the last tracked move)
// the squares along the lines through (x, y) of the side to move's rangers.
void mark_line_squares(const kyokumen* k, int x, int y);
// 1 when a piece of the side to move with code (promoted when naru) standing
// on (x, y) bears on the exchange (use_key: also on exchange_target).
int code_reaches_marked_square(const kyokumen* k, koma_code code, int naru, int use_key, int x, int y);

// Attack changes of the move just made around both kings (flags above).
int king_area_attacks(const kyokumen* k, const te* t);

// The best see_value of the side to move capturing a piece it attacks directly.
int threat_value_by_pieces(const kyokumen* k);
// The same over the marked squares.
int threat_value_by_squares(const kyokumen* k);

// The pretest's coverage masks by piece class (0..9) and checking neighbour (0..7).
extern const std::uint8_t oute_cover_mask[10][8];
