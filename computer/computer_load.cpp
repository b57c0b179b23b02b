// Engine start, per-game load and unload, speed test and stops.
#include "computer/computer_load.h"

#include <cstdio>
#include <string>

#include "computer/move_decision.h"
#include "computer/computer_request.h"
#include "computer/time_allot.h"
#include "engine/engine_hook.h"
#include "engine/engine_log.h"
#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/history_table.h"
#include "engine/senkei/senkei_data.h"
#include "search/think.h"
#include "search/think_clock.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

constexpr int kAllStrategies = 0x3FFFF;
// The strategy data path is kept to the length the engine always allowed.
constexpr std::size_t kSdbPathMax = 8192;

std::FILE* tree_file = nullptr;
std::FILE* log_file = nullptr;
bool mate_table_allocated = false;

// Opens a debug file when named; false when a named one cannot be opened.
bool open_debug_file(const char* name, std::FILE** file) {
  if (!name) return true;
  *file = std::fopen(name, "w");
  return *file != nullptr;
}

void close_debug_file(std::FILE** file) {
  if (*file) std::fclose(*file);
  *file = nullptr;
}

}  // namespace

int rough_senkei_mask_of(int option) {
  switch (option) {
    case 1: return 64211;
    case 2: return 129324;
    default: return kAllStrategies;
  }
}

bool computer_open(const char* tree_name, const char* log_name, int depth) {
  const bool opened = open_debug_file(tree_name, &tree_file) & open_debug_file(log_name, &log_file);
  seed_random(think_clock_ms());
  decision_state.max_iter_depth = depth < 2 ? 8 : depth;
  return opened;
}

void computer_close() {
  close_debug_file(&tree_file);
  close_debug_file(&log_file);
}

void InitTsume() {
  init_hash_keys();
  ntsume_init_nodes();
  clear_te_index();
}

void computer_init(int repetition_index) {
  time_allot.unlimited = false;
  clear_history_table();
  InitTsume();
  decision_state.computer_senkei = 0;
  decision_state.side_senkei_mask[0] = decision_state.side_senkei_mask[1] = kAllStrategies;
  decision_state.answer_senkei = 0;
  engine_log("---- computer_init(%d) ----\n", repetition_index);
}

bool computer_load(const char* sdb_path, const char* book_path, int repetition_index, int rough_senkei,
                  int mate_hash) {
  computer_unload();
  int book_result = JOUSEKI_LOADED;
  if (book_path) {
    book_result = jouseki_load(book_path, &decision_state.computer_book);
    if (book_result != JOUSEKI_LOADED) {
      decision_state.computer_book = nullptr;
      engine_log("computer_load: no book from %s (%d)\n", book_path, book_result);
    }
  }
  const std::string sdb = sdb_path ? std::string(sdb_path).substr(0, kSdbPathMax) : std::string();
  set_senkei_data_path(sdb.c_str());
  clear_senkei_cache();  // blocks read for another game may come from another file
  computer_init(repetition_index);
  decision_state.rough_senkei_mask = rough_senkei_mask_of(rough_senkei);
  if (mate_hash) {
    ttsume_hash_open();
    mate_table_allocated = true;
  }
  return book_result == JOUSEKI_NO_MEMORY;
}

int computer_unload() {
  if (mate_table_allocated) ttsume_hash_close();
  mate_table_allocated = false;
  jouseki_free(decision_state.computer_book);
  decision_state.computer_book = nullptr;
  engine_hook();  // empty; kept as the one place a build can watch the end of a game
  return 1;
}

int computer_speed_test() {
  think_benchmark();  // warms the caches up
  const int centiseconds = think_benchmark();
  computer_unload();
  return centiseconds * 10;
}

int computer_stop() {
  nMAX_TIME_PLY_TSUME = 0;
  set_think_limit(0);
  return 1;
}

int computer_tsume_stop() {
  ktsume_time_limit = 0;
  ttsume_set_time_limit(0);
  return 1;
}
