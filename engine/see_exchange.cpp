#include "engine/see_exchange.h"

#include <cstdlib>

#include "engine/eval/eval_material.h"
#include "engine/eval/eval_tables.h"
#include "engine/koma_tables.h"

namespace {

constexpr int KING_VALUE = 1000000;
constexpr int MAX_CAPTURES = 2 * KIKI_MAX + 2;

int sign(int v) { return (v > 0) - (v < 0); }

// The hand value of the next piece of kind that side would take.
int hand_value(const kyokumen* k, int side, int kind) {
  int n = k->mochigoma[side][kind];
  return n < MOCHIGOMA_MAX ? mochigoma_value[kind][n] : 0;
}

// A piece of `side` on a line between its king and an enemy ranging piece
// that attacks along that line, unless `(x, y)` lies on the same line.
bool pinned_off_line(const kyokumen* k, int side, koma_id id, int x, int y) {
  const koma_record& king = k->koma[side];
  const koma_record& a = k->koma[id];
  if (id == side || king.x <= 0) return false;
  int dx = king.x - a.x, dy = king.y - a.y;
  if (!(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))) return false;
  int toward_king = dir_of_sign(sign(dx), sign(dy));
  if (toward_king < 0 || ray_at(k, a.x, a.y, toward_king) != side) return false;
  int away = opposite_dir(toward_king);
  const koma_record& p = k->koma[ray_at(k, a.x, a.y, away)];
  if (p.code == KABE || !owned_by(p.code, side ^ 1)) return false;
  int piece = p.code & PIECE_MASK;
  bool pins = is_diagonal_dir(away) ? (piece == KA || piece == UM)
                                    : (piece == HI || piece == RY || (piece == KY && sign(a.y - p.y) == forward_dy[side ^ 1] && dx == 0));
  if (!pins) return false;
  // Capturing along the pin line keeps the king covered.
  int tx = x - king.x, ty = y - king.y;
  bool on_line = (tx == 0 || ty == 0 || std::abs(tx) == std::abs(ty)) && dir_of_sign(sign(tx), sign(ty)) == opposite_dir(toward_king);
  return !on_line;
}

// The codes a capturer leaves with and arrives with: an unpromoted rook or
// bishop standing in the zone counts as promoted; it arrives promoted when it
// may promote and its origin or the square lies in the zone.
struct capturer_codes {
  int origin;
  int arrival;
};
capturer_codes codes_of(const kyokumen* k, koma_id id, int side, int y) {
  const koma_record& p = k->koma[id];
  int origin = p.code & PIECE_MASK;
  bool zone = in_zone(side, p.y) || in_zone(side, y);
  if ((origin == HI || origin == KA) && in_zone(side, p.y)) origin |= NARI;
  int arrival = origin;
  if (!(origin & NARI) && origin != KI && origin != OU && zone) arrival |= NARI;
  return {origin, arrival};
}

// One side's attackers in the order they join: the list order, except that
// the side that starts puts its chosen first capturer in front.
class attacker_queue {
 public:
  attacker_queue(const kyokumen* k, int side, int x, int y, int first)
      : k_(k), side_(side), x_(x), y_(y), first_(first), kiki_(kiki_at(k, x, y)) {}

  // The next usable attacker, or -1: x-ray attackers join only after the
  // direct ones and only when no attacker was skipped for a pin.
  koma_id next() {
    while (true) {
      if (position_ >= kiki_.direct_count[side_] && (skipped_ > 0 || position_ >= kiki_.total_count[side_])) return -1;
      koma_id id = kiki_.attackers[side_][order(position_)];
      ++position_;
      if (pinned_off_line(k_, side_, id, x_, y_)) {
        ++skipped_;
        continue;
      }
      return id;
    }
  }

 private:
  int order(int i) const {
    if (first_ < 0) return i;
    if (i == 0) return first_;
    return i <= first_ ? i - 1 : i;
  }
  const kyokumen* k_;
  int side_, x_, y_, first_;
  const kiki_record& kiki_;
  int position_ = 0;
  int skipped_ = 0;
};

int minimax(const int* v, int n) {
  if (n == 0) return 0;
  int r = v[n - 1];
  for (int i = n - 2; i >= 0; i -= 2) {
    if (v[i + 1] > r) r = v[i + 1];
    if (v[i] < r) r = v[i];
  }
  return r;
}

}  // namespace

int see_value(const kyokumen* k, int s, int c, int x, int y, int first, int* first_balance) {
  const int o = s ^ 1;
  const king_squares kings = king_squares_of(k);
  attacker_queue mine(k, s, x, y, first), theirs(k, o, x, y, -1);
  int values[MAX_CAPTURES + 2];
  int n = 0, e = 0, captures = 0;
  while (n + 2 <= MAX_CAPTURES) {
    koma_id a = mine.next();
    if (a < 0) break;
    capturer_codes ac = codes_of(k, a, s, y);
    if (c == OU) {
      e += KING_VALUE;
      if (captures == 0 && first_balance) *first_balance = e;
      values[n++] = e;
      values[n++] = e;
      break;
    }
    if (c != 0) e += piece_value(o, c, x, y, kings) + hand_value(k, s, c & KIND_MASK);
    const koma_record& ap = k->koma[a];
    int d = e - piece_value(s, ac.origin, ap.x, ap.y, kings);
    e = d + piece_value(s, ac.arrival, x, y, kings);
    values[n++] = e;
    if (++captures == 1 && first_balance) *first_balance = e;
    c = ac.arrival;

    koma_id b = theirs.next();
    if (b < 0) {
      if (captures == 1) return e;
      values[n++] = e;
      break;
    }
    if (c == OU) {
      e -= KING_VALUE;
      values[n++] = e;
      break;
    }
    capturer_codes bc = codes_of(k, b, o, y);
    e = d + piece_value(o, bc.origin, x, y, kings) - piece_value(o, bc.arrival, x, y, kings) - hand_value(k, o, c & KIND_MASK);
    values[n++] = e;
    c = bc.arrival;
  }
  return minimax(values, n);
}

int capture_gain(const kyokumen* k, int s, int kind, int x, int y) {
  const king_squares kings = king_squares_of(k);
  int g = piece_value(s, kind, x, y, kings);
  if (in_zone(s, y) && (kind == HI || kind == KA)) g += mochigoma_value[kind][0] - koma_value[kind];
  int n = k->mochigoma[s][kind];
  g -= mochigoma_value[kind][n > 0 ? n - 1 : 0];
  const int o = s ^ 1;
  if (kiki_at(k, x, y).direct_count[o] > 0) {
    int v = see_value(k, o, kind, x, y, 0, nullptr);
    if (v > 0) return g - v;
  }
  return g;
}

int best_capture(const kyokumen* k, te* t) {
  const int m = k->teban;
  int best = 0;
  koma_id best_attacker = -1;
  int best_x = 0, best_y = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      koma_code code = code_at(k, x, y);
      if (code == KomaNASHI || code == KABE || !owned_by(code, m ^ 1)) continue;
      const kiki_record& kiki = kiki_at(k, x, y);
      for (int i = 0; i < kiki.direct_count[m]; ++i) {
        int v = see_value(k, m, code & PIECE_MASK, x, y, i, nullptr);
        if (v > best) {
          best = v;
          best_attacker = kiki.attackers[m][i];
          best_x = x;
          best_y = y;
        }
      }
    }
  if (best_attacker < 0) return 0;
  const koma_record& a = k->koma[best_attacker];
  t->from_x = a.x;
  t->from_y = a.y;
  t->to_x = best_x;
  t->to_y = best_y;
  t->my_number = best_attacker;
  t->my_koma = a.code;
  t->his_Number = id_at(k, best_x, best_y);
  t->his_koma = code_at(k, best_x, best_y);
  int piece = a.code & PIECE_MASK;
  t->naru = !(piece & NARI) && piece != KI && piece != OU && zone_move(m, a.y, best_y);
  return 1;
}
