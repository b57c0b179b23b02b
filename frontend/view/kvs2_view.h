// CKVS2View: the board view. It turns the game object into a played game:
// whose turn it is, the computer's moves and hints, every move from the
// mouse, the keyboard or the computer through one busy-locked operation, the
// clocks, the drawing of the board into its 8-bit back buffer, and the user's
// undo, resign, suspend and resume. It talks to its window, dialogs, timer,
// clock, sound and the computer player through the interfaces in
// ViewServices, so whole games run in tests without widgets; the board
// widget (frontend/widgets) forwards paint, mouse, keys and resizes to it.
//
// The operations are defined by concern:
//   view_flow.cpp     mode word, turn cycle, move application, computer
//                     answer, hint, undo, resign, suspend, resume, start menu
//   view_clock.cpp    the one window timer, the game clocks, the time-out
//   view_game.cpp     game start, game end and level-up
//   view_render*.cpp  size choice, pictures, colour table, drawing, copying
//   view_input.cpp    mouse, keyboard cursor, promotion question, board edit
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/images/dib_image.h"
#include "frontend/ui/command_ids.h"
#include "frontend/ui/view_host.h"
#include "model/sashite.h"
#include "platform/message_post.h"

class CKVS2Doc;
class CompCall;
class CWavePlayer;
class Clock;
class GameDialogs;
class NoticeBoxes;
class RecordWindow;
class Taikyoku;
class WindowTimer;
struct DesignConfig;
struct DesignRecord;

// Everything the view works with, owned by the application (or a test).
struct ViewServices {
  CKVS2Doc* doc = nullptr;
  ViewHost* host = nullptr;
  NoticeBoxes* notices = nullptr;
  GameDialogs* dialogs = nullptr;
  RecordWindow* record_window = nullptr;
  WindowTimer* timer = nullptr;
  Clock* clock = nullptr;
  MessagePoster* poster = nullptr;
  CompCall* computer = nullptr;        // the computer player's command object
  CWavePlayer* wave = nullptr;         // null when the program runs silent
  DesignConfig* designs = nullptr;     // the design chain and piece sets
  int* start_menu_at_start_up = nullptr;  // the application's flag
  std::string install_folder;          // ends with '/'
};

class CKVS2View : public CommandTarget {
 public:
  explicit CKVS2View(const ViewServices& services);
  ~CKVS2View() override;
  CKVS2View(const CKVS2View&) = delete;
  CKVS2View& operator=(const CKVS2View&) = delete;

  // The target the view's private messages (0x480-0x48A) are posted to.
  MessageTarget Target() const { return target_; }
  bool OnCommand(int id) override;
  // The document's update hints: 1 record window, 2 board, 4 mode text.
  void OnUpdate(int hint);

  // ---- game flow (view_flow.cpp) ----
  // ---- end of game flow

  // ---- clocks and timers (view_clock.cpp) ----
  // ---- end of clocks and timers

  // ---- game start, game end and level-up (view_game.cpp) ----
  // ---- end of game start and end

  // ---- rendering and layout (view_render*.cpp) ----
  // ---- end of rendering and layout

  // ---- move input (view_input.cpp) ----
  // ---- end of move input

 private:
  void OnMessage(const PostedMessage& message);

  ViewServices services_;
  MessageTarget target_ = 0;

  // ---- fields of the game flow ----
  std::atomic<bool> busy_{false};  // set while a move is being applied
  // ---- end of game flow fields

  // ---- fields of the clocks and timers ----
  // ---- end of clock fields

  // ---- fields of rendering and layout ----
  int shown_ = 0;          // 1 once the first paint built the images and the record window
  int orientation_ = 1;    // 1: side 0 at the bottom; 0: reversed
  int size_index_ = -1;    // size variant in use, -1 before the first layout
  DesignRecord* design_ = nullptr;
  ColorTable colors_{};    // the one colour table of every image
  std::unique_ptr<CDibImage> back_buffer_, board_image_, background_image_, piece_sheet_,
      clock_sheet_;
  std::array<ViewRect, 16> hand_rects_{};  // by 8 x side + kind, kind 0 the whole box
  int hidden_pieces_level_ = 0;
  // ---- end of rendering fields

  // ---- fields of move input ----
  int drag_state_ = 0;     // 0 idle, 1 pressed, 2 picked by click, 3 second press, 4 dropping
  int picked_x_ = 0, picked_y_ = 0;
  int drag_point_x_ = 0, drag_point_y_ = 0;
  int carried_piece_ = 0;
  int key_cursor_shown_ = 0, key_cursor_x_ = 1, key_cursor_y_ = 1;
  // ---- end of move input fields
};
