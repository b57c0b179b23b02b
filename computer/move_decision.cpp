// The move decision for one request: the position and its game history from
// the request, then declaration, king capture, book, mate in one, quick mate
// search and think, in this order.
#include "computer/move_decision.h"

#include <cstdio>

#include "computer/computer_load.h"
#include "computer/convert.h"
#include "computer/engine_state.h"
#include "computer/time_allot.h"
#include "engine/check_te.h"
#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/eval/eval_nyugyoku.h"
#include "engine/eval/eval_progress.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/history_table.h"
#include "engine/book/jouseki_select.h"
#include "search/tactics/tactics.h"
#include "search/think_clock.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/ttsume/ttsume.h"

move_decision_state_t decision_state;

void reset_move_decision_state() { decision_state = move_decision_state_t{}; }

namespace {

constexpr int kBookWeights[4] = {20, 10, 1, 0};
constexpr int kPonderLimitCs = 1000000;
constexpr int kTsumeMaxCs = 500;
constexpr int kTsumeMaxNodes = 50000;
constexpr int kTtsumeMaxPlies = 29;
constexpr int kTtsumeLineCapacity = 64;

int depth_of_level(int level) {
  if (level <= 1) return 6;
  return level <= 3 ? 7 : 8;
}

// Centiseconds since the request began.
int request_elapsed_cs() { return static_cast<int>((think_clock_ms() - decision_state.computer_request_start) / 10); }

// The record's moves from outside the engine: a count that is negative or a
// missing array counts as no history.
int history_count_of(const computer_request* request) {
  return request->history && request->history_count > 0 ? request->history_count : 0;
}

// Counts the current position and every earlier one of the game in the
// game-history table (record markers are skipped: they leave the position).
void fill_game_history(const computer_request* request) {
  kyokumen a;
  clear_history_table();
  kyokumen_from_banmen(&a, request->board, request->teban);
  const int count = history_count_of(request);
  for (int i = 0; i <= count; ++i) {
    add_history_position(&a);
    if (i == count) break;
    if (!request->history[i].is_move) continue;
    te taken;
    if (te_from_history_move(&a, &request->history[i], &taken) != 0) break;
  }
}

bool repeats_position(const kyokumen* b) {
  kyokumen_key_t key;
  kyokumen_key(b, &key);
  const history_entry* entry = find_history_position(&key, b->teban);
  return entry && entry->count > 1;
}

// Takes a record move back on b and checks it against the position before it.
bool take_back_checked(kyokumen* b, const history_move* entry, te* out) {
  return te_from_history_move(b, entry, out) == 0 && check_te(b, out) == 0;
}

// The opponent's last move (and the one before it, linked as its prev) as
// the think reads them; false when the newest entry is no move or the record
// does not fit the position, then the think runs without a last move.
bool last_moves(kyokumen* b, const computer_request* request, te* last, te* before) {
  const int count = history_count_of(request);
  if (count == 0 || !request->history[0].is_move) return false;
  if (!take_back_checked(b, &request->history[0], last)) {
    engine_log("computer_chuban: the record's last move does not fit the position\n");
    kyokumen_from_banmen(b, request->board, request->teban);
    return false;
  }
  last->prev = nullptr;
  if (count > 1 && request->history[1].is_move) {
    if (take_back_checked(b, &request->history[1], before)) {
      do_te(b, before, 0);
      last->prev = before;
    } else {
      engine_log("computer_chuban: the record's move before the last does not fit the position\n");
      kyokumen_from_banmen(b, request->board, request->teban);
      return false;
    }
  }
  do_te(b, last, 0);
  return true;
}

bool king_exposed(const kyokumen* b) {
  const int side = b->teban;
  const koma_record& king = b->koma[1 - side];
  return on_board(king.x, king.y) && kiki_at(b, king.x, king.y).direct_count[side] > 0;
}

// A handicap game: one of the giver's major or minor pieces is out of play.
bool piece_out_of_play(const kyokumen* b) {
  for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_PAWN; ++id)
    if (b->koma[id].x == -1) return true;
  return false;
}

// A ponder steps its phase under the lock and is cancelled when a stop or a
// take-over changed it. A think steps from the state before to the next one;
// a think stopped meanwhile keeps the stopped state (its answer is then not
// posted) instead of being revived by the store.
bool advance_phase(bool ponder, int from_phase, int think_step) {
  if (ponder) return engine_state_ponder_advance(from_phase, from_phase + 1);
  int expected = think_step - 8;
  engine_state.compare_exchange_strong(expected, think_step);
  return true;
}

bool book_move(kyokumen* b, te* result) {
  if (!decision_state.computer_book) return false;
  uint32_t mask = static_cast<uint32_t>(decision_state.side_senkei_mask[b->teban]);
  if (!jouseki_select(decision_state.computer_book, b, kBookWeights, result, &mask,
                      static_cast<uint32_t>(decision_state.rough_senkei_mask)))
    return false;
  decision_state.side_senkei_mask[b->teban] = static_cast<int>(mask);
  return true;
}

// A repeating position asks the deep mate search for a mate that avoids the
// repetition; its first move replaces the quick search's when it finds one.
void prefer_deep_mate(kyokumen* b, te* result) {
  engine_log("詰め将棋に ttsume を使用！\n");
  decision_state.computer_think_start = think_clock_ms();
  decision_state.computer_time_rec.limit -= request_elapsed_cs();
  ttsume_set_time_limit(decision_state.computer_time_rec.limit);
  te line[kTtsumeLineCapacity];
  int count = 0;
  if (ttsume_run(b, &count, line, kTtsumeLineCapacity, kTtsumeMaxPlies) == 0 && count > 0) {
    *result = line[0];
    result->prev = result->next = nullptr;
  }
}

DecideResult run_think(kyokumen* b, int depth, const te* last, int* pv_length, packed_te* pv, int* score) {
  bool abort = false;
  *score =
      think(b, depth, last, pv_length, pv, &decision_state.computer_senkei, decision_state.side_senkei_mask[b->teban],
            decision_state.rough_senkei_mask, &decision_state.computer_time_rec, &abort);
  if (abort) return DecideResult::kAbort;
  if (*score == SCORE_FAIL_LOW) {
    decision_state.computer_time_rec.full_window = 1;
    *score =
        think(b, depth, last, pv_length, pv, &decision_state.computer_senkei, decision_state.side_senkei_mask[b->teban],
              decision_state.rough_senkei_mask, &decision_state.computer_time_rec, &abort);
    if (abort) return DecideResult::kAbort;
  }
  return DecideResult::kMove;
}

}  // namespace

ChubanResult chuban_code_of(DecideResult decide) {
  switch (decide) {
    case DecideResult::kMove: return ChubanResult::kMove;
    case DecideResult::kWin: return ChubanResult::kWin;
    case DecideResult::kAbort: return ChubanResult::kNoStrategyData;
    case DecideResult::kCancelled: return ChubanResult::kCancelled;
    default: return ChubanResult::kNoMove;
  }
}

bool ntsume_in_game(kyokumen* b, te* result, const think_time_rec* record) {
  ntsume_hash_clear();
  ntsume_cache_clear();
  const int limit = record->limit / 10;
  nMAX_TIME_PLY_TSUME = static_cast<uint32_t>(limit < 0 ? 0 : (limit > kTsumeMaxCs ? kTsumeMaxCs : limit));
  nMAX_NODE_PLY_TSUME = kTsumeMaxNodes;
  engine_log("詰将棋探索開始！！ nMAX_TIME_PLY_TSUME=%d nMAX_NODE_PLY_TSUME = %d\n",
             static_cast<int>(nMAX_TIME_PLY_TSUME.load()), static_cast<int>(nMAX_NODE_PLY_TSUME.load()));
  return ntsume_root(b, result) == NTSUME_MATE;
}

DecideResult computer_decide(kyokumen* b, const te* last, te* result, int* pv_length, packed_te* yosoku,
                             int* score, bool ponder) {
  *pv_length = 0;
  if (check_nyugyoku_declare(b) == NYUGYOKU_DECLARE) {
    std::printf("#\n#[勝ちを宣言]\n#\n");
    return DecideResult::kWin;
  }
  if (king_exposed(b)) {
    engine_log("#\n#[勝ち]\n#\n");
    return DecideResult::kWin;
  }
  *pv_length = 1;
  *yosoku = 0;
  if (book_move(b, result)) {
    decision_state.answer_senkei = 0;
    return DecideResult::kMove;
  }

  init_think_time_rec(&decision_state.computer_time_rec);
  decision_state.computer_time_rec.full_window = 1;
  if (!advance_phase(ponder, kEnginePhaseSetUp, kEngineThinkMate)) return DecideResult::kCancelled;
  // A mate in one is played as it stands; the quick mate search may answer
  // with the first move of a longer mate.
  const bool mate_in_one = mate_in_one_te(b, result);
  if (mate_in_one) engine_log("一手詰め！\n");
  const bool mate = mate_in_one || ntsume_in_game(b, result, &decision_state.computer_time_rec);
  if (mate && !mate_in_one && decision_state.same_position_flag) prefer_deep_mate(b, result);
  decision_state.computer_think_start = think_clock_ms();
  decision_state.computer_time_rec.limit -= request_elapsed_cs();
  if (ponder) decision_state.computer_time_rec.limit = kPonderLimitCs;
  set_think_limit(decision_state.computer_time_rec.limit);
  if (!advance_phase(ponder, kEnginePhaseMate, kEngineThinkProper)) return DecideResult::kCancelled;
  if (mate) {
    engine_log("ｎｔｓｕｍｅで詰んだ！！\n");
    return DecideResult::kMove;
  }

  int depth = decision_state.max_iter_depth;
  if (time_allot.srate == 0 && depth == 8 && piece_out_of_play(b)) depth = 7;
  packed_te pv[PV_LENGTH] = {};
  const DecideResult rc = run_think(b, depth, last, pv_length, pv, score);
  if (rc != DecideResult::kMove) return rc;
  decision_state.answer_senkei = decision_state.computer_senkei;
  if (*pv_length == 0) return DecideResult::kNoMove;
  te_from_packed(b, pv[0], result);
  if (*pv_length > 1) *yosoku = pv[1];
  return DecideResult::kMove;
}

ChubanResult computer_chuban(computer_request* request) {
  engine_log("Enter computer_chuban()\n");
  decision_state.computer_request_start = request->start;
  time_allot.mochi = request->mochi;
  time_allot.byou = request->byou;
  time_allot.tesuu = request->tesuu;
  decision_state.computer_senkei = request->senkei;
  decision_state.max_iter_depth = depth_of_level(request->level);

  fill_game_history(request);
  kyokumen b;
  kyokumen_from_banmen(&b, request->board, request->teban);
  decision_state.same_position_flag = repeats_position(&b) ? 1 : 0;
  if (decision_state.same_position_flag) engine_log("同じ局面！\n");
  te last{}, before{};
  const bool has_last = last_moves(&b, request, &last, &before);

  const bool ponder = request->yosoku != 0;
  packed_te reply = 0;
  const int own = decision_state.computer_senkei;
  const int senkei[2] = {request->teban == 0 ? own : 0, request->teban == 1 ? own : 0};
  time_allot.srate = calc_srate(&b, senkei);

  te result{};
  int length = 0, score = 0;
  const DecideResult rc = computer_decide(&b, has_last ? &last : nullptr, &result, &length, &reply, &score, ponder);
  request->yosoku = 0;
  if (rc != DecideResult::kMove) return chuban_code_of(rc);
  if (reply != 0) {
    do_te(&b, &result, 0);
    request->yosoku = pack_yosoku(&b, reply);
  }
  engine_log("Computer end:(%d,%d):%d -> (%d.%d):%d [%d]  senkei:%d yosoku:%u\n", result.from_x, result.from_y,
             result.my_koma, result.to_x, result.to_y, result.his_koma, result.naru, decision_state.answer_senkei,
             request->yosoku);
  request->result = sashite_from_te(result, request->teban);
  request->senkei = decision_state.answer_senkei;
  return ChubanResult::kMove;
}
