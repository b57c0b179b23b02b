// The modal dialogs of the board view on screen (ui/game_dialogs.h): the
// start menu, the normal-game set-up, the settings sheet with its speed
// re-measure, the certification course, question, commentary and problem
// select dialogs.
#pragma once

#include <string>

#include "frontend/ui/game_dialogs.h"

class QWidget;
class CompCall;
class MessagePoster;
struct DesignConfig;

class QtGameDialogs final : public GameDialogs {
 public:
  // `computer` and `poster` may be null: the settings sheet then offers no
  // re-measure. `install_folder` ends with '/'.
  QtGameDialogs(QWidget* main_window, CompCall* computer, MessagePoster* poster,
                const DesignConfig* designs, std::string install_folder);

  // Whether the program has a wave player; without one the sound page's
  // switches cannot be changed. True until told otherwise.
  void SetHasWavePlayer(bool has) { has_wave_player_ = has; }

  int RunStartMenu(const DesignRecord& design, const ColorTable& colors,
                   int& show_at_start_up) override;
  int RunNormalGame(int highest_level, int& level) override;
  bool RunSettingsSheet(Taikyoku& game) override;
  bool RunCourseSelect(int& course) override;
  int RunQuestion(const std::array<std::string, 3>& choices, const std::string& caption, int x,
                  int y) override;
  void RunComment(const std::string& commentary, const std::string& evaluation,
                  const std::string& choice) override;
  int RunProblemSelect(const std::string& background_path, const ColorTable& colors,
                       const std::array<std::string, 81>& labels,
                       const std::string& results_line, int32_t (&results)[81]) override;

 private:
  QWidget* main_window_;
  CompCall* computer_;
  MessagePoster* poster_;
  const DesignConfig* designs_;
  std::string install_folder_;
  bool has_wave_player_ = true;
};
