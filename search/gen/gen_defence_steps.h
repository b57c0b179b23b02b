// The stepping-defender lists: for a gold-class piece or a silver standing
// near a square T, the steps after which it attacks T (and, for a silver, the
// promoting steps after which it attacks T as a promoted silver).
#pragma once

namespace gen_defence_steps {

struct step {
  int dx;
  int dy;  // forward-relative: positive toward the opponent
};

enum class list_kind { gold, silver, silver_promoting };

// The steps of `kind` for a defender at (dx, r) from T (r forward-relative);
// writes at most 8 into out and returns their number.
int defender_steps(list_kind kind, int dx, int r, step* out);

}  // namespace gen_defence_steps
