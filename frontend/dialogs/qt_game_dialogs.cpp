/*
 * Runs the game's dialogs modally over the main window and turns their endings into plain results.
 * A dialog is built on the stack, given its input, run with exec() and read before it goes out of
 * scope. A cancelled choice gives -1 or false. The settings sheet is run by a free function
 * instead, which gets the name lists, the memory size and, when possible, a way to measure the
 * speed.
 */
#include "frontend/dialogs/qt_game_dialogs.h"

#include "computer/comp_call.h"
#include "frontend/dialogs/comment_dlg.h"
#include "frontend/dialogs/nintei_course_dlg.h"
#include "frontend/dialogs/nintei_question_dlg.h"
#include "frontend/dialogs/normal_game_dlg.h"
#include "frontend/dialogs/problem_select_dlg.h"
#include "frontend/dialogs/settings_sheet.h"
#include "frontend/dialogs/speed_measure_dlg.h"
#include "frontend/dialogs/start_menu_dlg.h"
#include "platform/system_info.h"

QtGameDialogs::QtGameDialogs(QWidget* main_window, CompCall* computer, MessagePoster* poster,
                             const DesignConfig* designs, std::string install_folder)
    : main_window_(main_window),
      computer_(computer),
      poster_(poster),
      designs_(designs),
      install_folder_(std::move(install_folder)) {}

int QtGameDialogs::RunStartMenu(const DesignRecord& design, const ColorTable& colors,
                                int& show_at_start_up) {
  CStartMenuDlg menu(design, main_window_);
  CMenuPanelStatic& panel = menu.Panel();
  panel.Colors() = colors;
  panel.install_folder = install_folder_;
  panel.show_at_start = show_at_start_up ? 1 : 0;
  const int result = menu.exec();
  // Taken back before the result is looked at, so the tick counts even when the menu is cancelled.
  show_at_start_up = panel.show_at_start;
  if (result != QDialog::Accepted) return -1;
  return panel.chosen >= 0 && panel.chosen < kMenuItemCount ? panel.chosen : -1;
}

int QtGameDialogs::RunNormalGame(int highest_level, int& level) {
  CNormalGameDlg dialog(highest_level, level, main_window_);
  const int result = dialog.exec();
  // This dialog ends with its own codes, not Accepted; on another ending level is left as it was.
  if (result != CNormalGameDlg::kFirst && result != CNormalGameDlg::kSecond) return -1;
  level = dialog.Level();
  return result;
}

bool QtGameDialogs::RunSettingsSheet(Taikyoku& game) {
  SheetSetting setting;
  setting.design_names = DesignNames(designs_);
  setting.piece_set_names = PieceSetNames(designs_);
  setting.has_wave_player = has_wave_player_;
  setting.physical_memory_bytes = static_cast<uint64_t>(system_info().PhysicalMemoryBytes());
  // Measuring needs both; otherwise the function stays empty, which means no re-measuring.
  if (computer_ && poster_) {
    setting.remeasure = [this]() -> std::optional<int> {
      CSpeedMeasureDlg dialog(
          *poster_,
          [this](MessageTarget target) { computer_->MeasureSpeed(target, install_folder_); },
          main_window_);
      if (dialog.exec() != CSpeedMeasureDlg::kMeasured) return std::nullopt;
      return dialog.Result();
    };
  }
  // The leading :: reaches the free function; without it the name would find this method.
  return ::RunSettingsSheet(game, std::move(setting), main_window_);
}

bool QtGameDialogs::RunCourseSelect(int& course) {
  CNinteiCourseDlg dialog(course, main_window_);
  if (dialog.exec() != QDialog::Accepted) return false;
  const int chosen = dialog.Course();
  // An accepted dialog without a course counts as cancelled, and course stays unchanged.
  if (chosen < 0) return false;
  course = chosen;
  return true;
}

int QtGameDialogs::RunQuestion(const std::array<std::string, 3>& choices,
                               const std::string& caption, int x, int y) {
  CNinteiQuestionDlg dialog(choices, caption, x, y, main_window_);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.Selection();
}

void QtGameDialogs::RunComment(const std::string& commentary, const std::string& evaluation,
                               const std::string& choice) {
  CCommentDlg dialog(commentary, evaluation, choice, main_window_);
  dialog.exec();
}

int QtGameDialogs::RunProblemSelect(const std::string& background_path, const ColorTable& colors,
                                    const std::array<std::string, 81>& labels,
                                    const std::string& results_line, int32_t (&results)[81]) {
  CProblemSelectDlg dialog(main_window_);
  CProblemGridStatic& grid = dialog.Grid();
  // The table and the file have to be set before exec(), where the dialog loads the picture and
  // merges its colours into the table.
  grid.Colors() = colors;
  grid.background_file = background_path;
  grid.labels = labels;
  for (int i = 0; i < kGridCells; ++i) grid.states[i] = results[i];
  dialog.SetResultsLine(results_line);
  const int result = dialog.exec();
  // Copied back whatever the ending, so a reset stays in force when the dialog is then closed with
  // the end button.
  for (int i = 0; i < kGridCells; ++i) results[i] = grid.states[i];
  if (result != QDialog::Accepted) return -1;
  return grid.chosen >= 0 && grid.chosen < kGridCells ? grid.chosen : -1;
}
