// ktsume's own side of the mate solvers' keys (its attacking side is in
// ktsume_state): the hand-back update.
#include "tsume/ktsume/ktsume_table.h"

void ktsume_key_do_handback(tsume_key* key, const te* t) {
  ktsume_key_do(key, t);
  if (!is_drop(*t) && !is_pass(*t) && t->his_koma != KomaNASHI && side_of(t->his_koma) == ktsume_state.ktsume_defender)
    ktsume_key_unhand(key, t->his_koma & KIND_MASK);
}
