// What the computer thread asks of the engine, behind one interface: the
// thread's protocol (commands, pondering, stops, answer delay) is then the
// same whether the real engine or a scripted one in a test answers. The real
// binding is computer_engine() (computer/comp_call_engine_binding.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "computer/computer_request.h"
#include "computer/tsume_request.h"
#include "model/kifu.h"
#include "model/sashite.h"

// The parameters and the answer of one command, as the thread fills them.
struct CompRequest {
  uint32_t start = 0;      // millisecond clock when the command began
  int32_t mochi = 0;       // remaining main time, centiseconds
  int32_t byou = 0;        // byoyomi or time per move, centiseconds
  int32_t extra = 0;       // the clock's extra-minute setting (carried only)
  int32_t tesuu = 0;       // move number (mate problems: moves or memory; versus-mate: depth)
  int32_t teban = 0;       // side to move of the board image
  int32_t level = 0;       // 0..6
  int32_t tsume_index = 0; // -2 solve, -1 forget, n >= 0 fetch solution move n
  int32_t senkei = 0;      // in: previous strategy id; out: the answer's (mate problems: ttsume)
  uint32_t yosoku = 0;     // in: nonzero marks a ponder; out: the packed predicted reply
  uint8_t board[176] = {}; // the position as Banmen stores it
  Sashite result;          // the answer
};

class CompEngine {
 public:
  virtual ~CompEngine() = default;

  // Engine start and end on the computer thread.
  virtual void Open() = 0;
  virtual void Close() = 0;
  // A game's strategy data and book; true when the book lacked memory.
  virtual bool Load(const std::string& sdb_path, const std::string& book_path, int rough_senkei,
                    int mate_hash) = 0;
  virtual void Unload() = 0;

  // The move decision on the request's position with the record's moves as
  // history; `reply`, for a ponder, is the predicted reply played on top of
  // the record.
  virtual ChubanResult Chuban(CompRequest& request, const Kifu& record, const Sashite* reply) = 0;
  // The predicted reply word of a record node as a move (squares and promote).
  virtual Sashite UnpackYosoku(uint32_t yosoku) = 0;

  // Called from the user-interface thread while a search runs.
  virtual void Stop() = 0;
  virtual void TsumeStop() = 0;
  virtual void SakiyomiContinue(int mochi, int byou, int extra, int tesuu) = 0;

  // Milliseconds of the speed test (unloads the game's data).
  virtual int SpeedTest() = 0;
  // Mate problems: solve, forget or fetch by the request's tsume index (the
  // answers of computer_tsume, computer/tsume_request.h).
  virtual int Tsume(CompRequest& request) = 0;
  // The versus-mate move, in the result when there is one.
  virtual TaisenResult Taisen(CompRequest& request) = 0;
};

// The real engine.
CompEngine& computer_engine();
