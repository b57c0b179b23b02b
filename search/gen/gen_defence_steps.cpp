// The stepping-defender lists follow one rule: a piece that already attacks T
// gets none; otherwise the steps of its own move set that do not land on T
// and after which the piece (for the promoting list: a gold-mover) attacks T,
// in the fixed order of the eight directions. Three positions keep an order
// of their own, written out below.
#include "search/gen/gen_defence_steps.h"

namespace gen_defence_steps {
namespace {

constexpr step order[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

bool gold_moves(int dx, int dy) { return (dx == 0 && dy != 0) || (dy == 0 && dx != 0) || (dy == 1 && dx != 0); }
bool silver_moves(int dx, int dy) { return dx != 0 ? dy != 0 : dy == 1; }

bool is_one_step(int dx, int dy) { return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0); }
// Does a piece moving like `mover` at (px, pr) attack T at (0, 0)?
bool attacks_t(bool (*mover)(int, int), int px, int pr) { return is_one_step(-px, -pr) && mover(-px, -pr); }

// A position whose list keeps its own order: for one list kind, or for all three.
struct fixed_order {
  int dx, r;
  list_kind kind;
  bool all_kinds;
  step steps[3];
  int n;
};
constexpr fixed_order fixed_orders[] = {
    {1, 0, list_kind::silver_promoting, false, {{-1, 1}, {-1, -1}}, 2},
    {2, 0, list_kind::silver, false, {{-1, 1}, {-1, -1}}, 2},
    {0, -2, list_kind::gold, true, {{-1, 1}, {0, 1}, {1, 1}}, 3},
};

}  // namespace

int defender_steps(list_kind kind, int dx, int r, step* out) {
  for (const fixed_order& f : fixed_orders) {
    if (f.dx != dx || f.r != r || (!f.all_kinds && f.kind != kind)) continue;
    for (int i = 0; i < f.n; ++i) out[i] = f.steps[i];
    return f.n;
  }
  bool (*own)(int, int) = kind == list_kind::gold ? gold_moves : silver_moves;
  bool (*after)(int, int) = kind == list_kind::silver ? silver_moves : gold_moves;
  if (attacks_t(own, dx, r)) return 0;
  int n = 0;
  for (const step& s : order) {
    if (!own(s.dx, s.dy)) continue;
    int px = dx + s.dx, pr = r + s.dy;
    if (px == 0 && pr == 0) continue;
    if (attacks_t(after, px, pr)) out[n++] = s;
  }
  return n;
}

}  // namespace gen_defence_steps
