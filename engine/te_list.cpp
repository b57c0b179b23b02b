// Linking and unlinking te chains.
#include "engine/te_list.h"

te* link_te_array(te* array, int count) {
  if (count <= 0) return nullptr;
  for (int i = 0; i < count; ++i) {
    // Both end links are written as null, so links left from an earlier use of the array do not
    // survive.
    array[i].prev = i > 0 ? &array[i - 1] : nullptr;
    array[i].next = i + 1 < count ? &array[i + 1] : nullptr;
  }
  return array;
}

te* unlink_te(te* t, te* head) {
  if (!t) return head;
  if (t->prev) t->prev->next = t->next;
  if (t->next) t->next->prev = t->prev;
  // Unlinking the only element returns null, the empty list.
  return t == head ? t->next : head;
}
