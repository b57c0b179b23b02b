// The modal dialogs the board view runs: the start menu, the normal-game
// set-up, the settings sheet and the certification dialogs. The program's
// Qt dialogs implement it (frontend/dialogs); tests answer with a fake, so
// whole games and courses run without windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/images/dib_image.h"

class Taikyoku;
struct DesignRecord;

class GameDialogs {
 public:
  virtual ~GameDialogs() = default;

  // The start menu over the design's menu panel, drawn with the view's
  // colour table. The chosen button 0..12, or -1 when the menu was closed
  // without one. `show_at_start_up` is the check box of the dialog, edited in
  // place whatever the result.
  virtual int RunStartMenu(const DesignRecord& design, const ColorTable& colors,
                           int& show_at_start_up) = 0;

  // The normal-game set-up: levels 0..highest_level are offered, `level` is
  // preselected and holds the choice. 0 to play first, 1 to play second,
  // -1 when cancelled.
  virtual int RunNormalGame(int highest_level, int& level) = 0;

  // The settings sheet over the game's options (the dialog copies them in
  // and back with its conversions and limits). True when it was closed with
  // OK. The dojo speed is stored back whatever the button.
  virtual bool RunSettingsSheet(Taikyoku& game) = 0;

  // The certification course choice, `course` preset: true with the chosen
  // course 0 or 1 on OK.
  virtual bool RunCourseSelect(int& course) = 0;

  // The three-choice question at screen point (x, y): the chosen candidate
  // 0..2, or -1 when none was chosen.
  virtual int RunQuestion(const std::array<std::string, 3>& choices, const std::string& caption,
                          int x, int y) = 0;

  // The commentary after a question.
  virtual void RunComment(const std::string& commentary, const std::string& evaluation,
                          const std::string& choice) = 0;

  // The problem grid of a certification course, drawn with the view's colour
  // table over the course picture `background_path`, with a label per cell
  // and a line of results. `results` (0 untried, 1 wrong, 2 correct) is edited
  // in place whatever the result (the dialog's reset clears it). The chosen
  // problem 0..80, or -1 when the dialog was ended without one.
  virtual int RunProblemSelect(const std::string& background_path, const ColorTable& colors,
                               const std::array<std::string, 81>& labels,
                               const std::string& results_line, int32_t (&results)[81]) {
    (void)background_path, (void)colors, (void)labels, (void)results_line, (void)results;
    return -1;
  }
};
