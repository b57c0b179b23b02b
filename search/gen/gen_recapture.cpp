// Recaptures on the square of the opponent's last move, cheapest capturer
// first, stopping at the first capture the exchange says loses heavily.
#include "search/gen/gen_recapture.h"

#include "engine/see_exchange.h"
#include "engine/te.h"
#include "search/gen/gen_escape_terms.h"

namespace {

// A capture whose exchange is worse than this ends the walk over the capturers.
constexpr int RECAPTURE_LOSS_LIMIT = -400;

}  // namespace

te* gen_recapture_te(const kyokumen* k, int* count_out, int x, int y, te* out, int capacity) {
  gen_terms::side_view v(k);
  gen_terms::te_out w(out, capacity);
  const kiki_record& r = v.kiki(x, y);
  const int victim = v.kind(x, y);
  const bool defended = r.direct_count[v.o] > 0;
  for (int i = 0; i < r.direct_count[v.s] && !w.full(); ++i) {
    if (defended && see_value(k, v.s, victim, x, y, i, nullptr) < RECAPTURE_LOSS_LIMIT) break;
    const koma_record& a = k->koma[r.attackers[v.s][i]];
    w.move(k, a.x, a.y, x, y, capture_naru(a.code, v.s, a.y, y));
  }
  *count_out = w.count();
  return link_te_array(out, w.count());
}
