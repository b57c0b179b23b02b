// ktsume runs on SFEN positions.
#include "tsume/tsume_ktsume_run.h"

#include "engine/gen_oute.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ktsume/ktsume.h"

// Turns an SFEN position into one ktsume run and gathers its result, call count, any change left
// in the position and the solution as USI moves, which usi_line joins with spaces.
std::string ktsume_outcome::usi_line() const {
  std::string text;
  for (const std::string& m : line) text += (text.empty() ? "" : " ") + m;
  return text;
}

ktsume_outcome ktsume_solve_sfen(std::string_view sfen, long long table_kb, int time_cs) {
  ktsume_outcome run;
  kyokumen k;
  if (!sfen_to_kyokumen(sfen, &k)) return run;
  clear_te_index();
  const kyokumen before = k;
  // The buffer is static and shared by all calls, so two runs must not overlap.
  static te solution[KTSUME_SOLUTION_CAPACITY];
  int count = 0;
  run.result = ktsume_run(&k, solution, &count, table_kb, time_cs);
  run.calls = ktsume_call_count();
  run.position_change = kyokumen_difference(before, k);
  for (int i = 0; i < count; ++i) run.line.push_back(te_to_usi(solution[i]));
  return run;
}
