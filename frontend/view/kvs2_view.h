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
//   view_record.cpp   record navigation, the replay commands, the record window
//   view_print.cpp    the print commands
//   view_nintei.cpp   the strength certification
//   view_render*.cpp  size choice, pictures, colour table, drawing, copying
//   view_input.cpp    mouse, keyboard cursor, promotion question, board edit
// The mode word's bits and the timer codes are named in view_mode.h.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/data/design_config.h"
#include "frontend/doc/document_view.h"
#include "frontend/images/dib_image.h"
#include "frontend/images/palette_tools.h"
#include "frontend/ui/command_ids.h"
#include "frontend/ui/view_host.h"
#include "model/sashite.h"
#include "platform/message_post.h"

class CKVS2Doc;
class CompCall;
class CWavePlayer;
class Clock;
struct NinteiProblems;
class GameDialogs;
class NoticeBoxes;
class RecordPrintJobs;
class RecordWindow;
class Taikyoku;
class WindowTimer;
class QPainter;
struct DesignConfig;
struct DesignRecord;
struct TextBox;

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
  RecordPrintJobs* print_jobs = nullptr;  // the printer set-up; null: no printing
  const NinteiProblems* nintei = nullptr; // the certification lists read at start-up
  std::string install_folder;          // ends with '/'
};

class CKVS2View : public CommandTarget, public DocumentView {
 public:
  explicit CKVS2View(const ViewServices& services);
  ~CKVS2View() override;
  CKVS2View(const CKVS2View&) = delete;
  CKVS2View& operator=(const CKVS2View&) = delete;

  // The target the view's private messages (0x480-0x48A) are posted to.
  MessageTarget Target() const { return target_; }
  bool OnCommand(int id) override;
  // The document's update hints: 1 record window, 2 board, 4 mode text.
  void OnUpdate(int hint) override;
  bool IsShown() const override { return shown_ != 0; }
  void RequestStartMenu() override;
  // Runs a private message (0x480-0x48A) as its handler; the poster calls it.
  void OnMessage(const PostedMessage& message);

  // ---- game flow (view_flow.cpp) ----
  // The mode word of the game object (see view_mode.h for its bits).
  void SetMode(int word);
  int Mode() const;
  // The one way a move or a marker enters a running game; the callers
  // (computer answer, time-out, the user's drop) hold the busy flag.
  // 1 the move was played (the next turn or the game end follows), 0 refused.
  int ApplyMove(const Sashite& move, int senkei, uint32_t yosoku);
  // The busy flag: an atomic test-and-set; false when it was already taken.
  bool TakeBusy();
  void ReleaseBusy();
  bool IsBusy() const { return busy_.load(); }
  void OnNextTurn();
  // The computer's move, marker or hint: 0 played or shown, -1 dropped.
  int OnComputerMove();
  void OnHint();
  void OnMatta();
  void OnResign();
  void OnSuspend();
  void OnResume();
  void OnEndEdit();
  // The question box: the button index, -1 when a box is already open or
  // the box was closed from outside (a time limit above 0 closes it).
  int AskQuestion(const std::string& title, const std::string& text, const std::string& buttons,
                  int limit_ms, int x, int y);
  int ShowMessage(const std::string& title, const std::string& text, const std::string& buttons);
  void OnStartMenu();
  void OnStartMenuChoice(int choice);
  void ShowSettingsSheet();
  // Facts for the command table.
  bool RecordWindowExists() const;
  bool RecordWindowVisible() const;
  bool IsReversed() const { return orientation_ == 0; }
  Taikyoku& Game() const;
  // ---- end of game flow

  // ---- clocks and timers (view_clock.cpp) ----
  // The one window timer: 0 done, -1 refused (codes in view_timer_codes.h).
  int ControlTimer(int code);
  void OnTimer(int id);
  void OnTimeUp();
  // ---- end of clocks and timers

  // ---- game start, game end and level-up (view_game.cpp) ----
  void NewNormalGame();
  void StartGameFromPosition(const std::string& book_base, int mate_hash);
  int AnnounceGameEnd(int code);
  void CheckLevelUp(int result);
  void RecordEndgameResult(int result);
  // Puts design, piece set and highest level back to their defaults when
  // the settings hold numbers outside what the program has.
  void CheckOptionRanges();
  int LastChosenLevel() const { return last_level_; }
  // ---- end of game start and end

  // ---- record navigation and printing (view_record.cpp, view_print.cpp) ----
  // 1 next, 3 last, -1 previous, -3 first: 0 when the ply changed, -1 when
  // it did not or the code is none of these.
  int StepRecord(int code);
  void OnRecordFirst();
  void OnReplayBackward();
  void OnRecordPrev();
  void OnReplayStop();
  void OnRecordNext();
  void OnReplayForward();
  void OnRecordLast();
  // Hides the record window when it is visible, else shows it.
  void OnRecordWindow();
  // The print commands, on the printer set-up of ViewServices.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  // The page set-up (the application's command calls it).
  void OnPrintSetup();
  friend int RecordListCallback(CKVS2View* view, int status, int index);
  // ---- end of record navigation and printing

  // ---- certification (view_nintei.cpp) ----
  void SelectCertificationCourse();
  void ShowCertificationGrid(int course);
  // 1 the question was answered and its replay runs, 0 the problem could not
  // be read, -1 the question was cancelled (the grid comes back).
  int StartChoiceProblem(int problem);
  void ShowChoiceResult();
  void StartEndgameProblem(int problem);
  int LastChosenCourse() const { return last_course_; }
  // ---- end of certification

  // ---- rendering and layout (view_render*.cpp) ----
  // Widget entry points. The first paint builds the pictures and the record
  // window; the widget then shows the window picture (PaintWindow): the back
  // buffer with the carried piece and the keyboard cursor over it.
  void OnPaint(const ViewRect& dirty);
  void PaintWindow(QPainter& painter, const ViewRect& dirty) const;
  void OnSize(int width, int height);
  void OnReverseBoard();
  const CDibImage* BackBuffer() const { return back_buffer_.get(); }

  // Size choice, pictures and the colour table.
  void RebuildPalette();
  int Relayout();
  void ChooseDesignSize();
  int LoadBoardBitmaps();
  void LayoutHandRects();
  int CreateBackBuffer();
  void InitFirstShow();
  void PlaceRecordWindow();

  // Drawing into the back buffer; "copy" also shows the place on the window.
  void DrawBoardFrame();
  void DrawBoardAndHands();
  // A square (x 1-9, y the rank), the last-move fill when highlight; or a
  // hand slot (x 11 side 0, 12 side 1, y the kind 1-7).
  void DrawSquare(int x, int y, bool highlight, bool copy = false);
  void DrawClockTime(int right, int y, int seconds);
  void DrawClock(int side, int x, int y, int width, int height);
  void DrawClock(int side) { DrawClocks(side); }
  void DrawClocks(int which = 2);   // 0 side 0, 1 side 1, 2 both
  void BlitClocks(int which = 2);   // the same areas, onto the window
  void DrawPlayerNames();
  void ShowSideToMove();
  void DrawBoardText(std::string_view text, const TextBox& box, bool bold, int format,
                     int index);
  void DrawDragImage(int x, int y);  // -1: hidden
  void BlitAll();

  // Layout facts (client pixels), for input, tests and tools.
  int CellSize() const { return design_cell_size(size_index_ < 0 ? 0 : size_index_); }
  int SizeIndex() const { return size_index_; }
  const DesignSize* Layout() const;
  ViewRect SquareRect(int file, int rank) const;
  ViewRect HandRect(int side, int kind) const { return hand_rects_[8 * side + kind]; }
  ViewRect ClockRect(int side) const;
  ViewRect NameRect(int side) const;
  const ColorTable& Colors() const { return colors_; }
  const CDibImage* PieceSheet() const { return piece_sheet_.get(); }
  bool IsDrawable() const { return CanDraw(); }

 private:
  Taikyoku* ShownGame() const;
  ViewRect ClientArea() const;
  void ShowPictureFailure(const char* text);
  void ComputeTints();
  // Design, back buffer, board picture and piece sheet are all there.
  bool CanDraw() const;
  void CopyFromBoard(const ViewRect& rect);
  void CopyToWindow(const ViewRect& rect);
  void DrawPiece(int x, int y, int kind, int row);
  int PieceRow(Koma code) const;
  bool HiddenPieces() const;
  void DrawSquarePiece(int file, int rank);
  void DrawHandSlot(int side, int kind);
  ViewRect DragImageRect() const;
  void DrawGlyph(int x, int y, int row, int source_x, int width);
  void DrawSmallNumber(int right, int y, int value);

 public:
  // ---- end of rendering and layout

  // ---- move input (view_input.cpp) ----
  // Mouse and keys from the widget (client pixels; vk a Windows key code).
  void OnLButtonDown(int x, int y, unsigned flags);
  void OnLButtonUp(int x, int y, unsigned flags);
  void OnMouseMove(int x, int y, unsigned flags);
  void OnRButtonDown(int x, int y, unsigned flags);
  void OnRButtonDblClk(int x, int y, unsigned flags) { OnRButtonDown(x, y, flags); }
  void OnRButtonUp(int x, int y, unsigned flags);
  // False when the key is not the board's (the caller's default handling).
  bool OnKeyDown(int vk);
  void OnActivateView(bool active);

  // point_x < 0: picked with the keyboard. 1 picked, 0 nothing to pick.
  int PickUpPiece(int x, int y, int point_x, int point_y);
  int DropPiece(int x, int y);  // 1 done, 0 refused
  void DropWithFouls(int x, int y);
  void CancelDrag(bool put_back = true);
  void DrawKeyCursor(bool show);

  // The square or hand slot under a point: x 1-9 with the rank, x 11 or 12
  // with the kind (0 in a hand box but no slot); x 0 for nothing.
  struct BoardPlace {
    int x = 0, y = 0;
  };
  BoardPlace HitTest(int x, int y) const;
  ViewRect PlaceRect(int x, int y) const;
  int DragState() const { return drag_state_; }
  Koma CarriedPiece() const { return carried_piece_; }
  bool KeyCursorShown() const { return key_cursor_shown_ != 0; }
  BoardPlace KeyCursor() const { return {key_cursor_x_, key_cursor_y_}; }
  bool KeyFrameShown() const { return key_frame_on_window_; }
  bool DragImageShown() const { return drag_image_shown_; }

 private:
  int InputEditState() const;
  bool InputInGame() const;
  void TakeOutCarried();
  void PutBackCarried();
  void MarkMovableSquares(int file, int rank);
  int AskPromotion(int file);
  void HideKeyCursor();
  bool KeyInputAllowed() const;
  void StepKeyCursor(int right, int down);

 public:
  // ---- end of move input

 private:
  // ---- private operations of the game flow, clocks and game start and end
  void Post(unsigned message, uintptr_t wparam = 0);
  void SetThinkingPane(bool thinking);
  void ShowOk(const std::string& text);
  int AskYesNo(const std::string& text);
  void ShowHintAnswer(const Sashite& move);
  void EndAsComputerFoul(const Sashite& refused);
  void StartVoiceWait();
  void ClockTick();
  void ReplayTick();
  void AnswerReplayTick();
  void VoiceWaitTick();
  void ShowClock(int side);
  void PlayClosingVoices(int winner, int code);
  // ---- end of private operations

  // ---- private operations of record navigation and certification
  bool BrowsingAllowed() const;
  void RedrawAfterStep();
  bool LoadProblemRecord(const std::string& folder, const std::string& file);
  bool LoadCandidate(int problem, int candidate);
  bool RewriteFirstMoveText();
  void SetProblemPlayers();
  void ClearProblemBoard();
  void FailProblem();
  void SetUpChoicePosition();
  std::array<int, 3> ShuffledOrder();
  // ---- end of private operations of navigation and certification

  ViewServices services_;
  MessageTarget target_ = 0;

  // ---- fields of the game flow ----
  std::atomic<bool> busy_{false};  // set while a move is being applied
  int last_level_ = -1;            // the level chosen last in this run, -1 before
  // ---- end of game flow fields

  // ---- fields of the clocks and timers ----
  int current_timer_ = 0;                  // the running timer's id (its kind), 0 when none
  uint32_t clock_reference_ = 0;           // ms: the last counted second of the clock
  uint32_t last_pause_ = 0;                // ms: when the clock was last paused
  int replay_direction_ = 1;
  int replay_countdown_ = 0;               // ticks until the next replay step
  uint32_t question_start_ = 0, question_limit_ = 0;
  bool question_limit_active_ = false;
  // ---- end of clock fields

  // ---- fields of the certification ----
  std::array<std::string, 3> choice_texts_;  // the candidates' first moves, 0 the right one
  int last_course_ = 0;                      // the course chosen last in this run
  int nintei_file_ = 0, nintei_rank_ = 0;    // the square of the last move before a choice problem
  // ---- end of certification fields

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
  IdentityPalette palette_;
  bool bitmap_failure_shown_ = false;  // the picture message is shown once
  bool drag_image_shown_ = false;  // the carried piece is on the window at drag_point_
  // ---- end of rendering fields

  // ---- fields of move input ----
  int drag_state_ = 0;     // 0 idle, 1 pressed, 2 picked by click, 3 second press, 4 dropping
  int picked_x_ = 0, picked_y_ = 0;
  int drag_point_x_ = -1, drag_point_y_ = -1;
  Koma carried_piece_ = kNoKoma;
  int key_cursor_shown_ = 0, key_cursor_x_ = 1, key_cursor_y_ = 1;
  bool key_frame_on_window_ = false;  // the cursor's frame is drawn on the window
  bool piece_out_ = false;            // the carried piece is out of the position
  // ---- end of move input fields
};

// The record window's selection callback: outside a game the chosen ply
// becomes current; during a game (or a mate search) the list is put back on
// the current ply. A non-zero status is returned unchanged, else 0.
int RecordListCallback(CKVS2View* view, int status, int index);
