// CMainFrame: the main window around the board view: menu 128 with the
// recent files, the toolbar of 13 buttons (dockable on any side), the
// four-pane status bar, dropped record files, and the window placement and
// bar state kept in the settings. Commands go to whoever the application
// names (view, document, application, in that order); menu items and
// buttons are enabled and checked from the command table.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/app/command_table.h"
#include "frontend/app/window_placement.h"
#include "platform/settings.h"

class QAction;
class QMenu;

struct FrameHooks {
  // Runs command `id` (the frame handles the bar toggles itself).
  std::function<void(int id)> run_command;
  // The facts the update rules look at (the frame adds its own).
  std::function<CommandContext()> context;
  // The recent files, newest first.
  std::function<std::vector<std::string>()> recent_files;
  // A record file dropped on the window.
  std::function<void(const std::string& path)> open_dropped;
  // Asked before the window closes; false keeps it open.
  std::function<bool()> may_close;
  // The window has closed: the program ends, whatever tool windows are open.
  std::function<void()> closed;
  // The folder of the toolbar strip and the program icon (the install
  // folder's "bitmaps/"); where a picture is missing the buttons show drawn
  // glyphs and the window keeps the system's icon.
  std::string bitmaps_folder;
};

class CMainFrame final : public QMainWindow {
 public:
  explicit CMainFrame(FrameHooks hooks);
  ~CMainFrame() override;

  // Status-bar pane 0 message, 1 mode, 2 side to move, 3 thinking.
  void SetStatusPane(int pane, const std::string& text);
  std::string StatusPane(int pane) const;

  // Placement from the settings (start_show: the start-up's show command).
  void LoadWindowPos(Settings& settings, int start_show = kShowNormal);
  // The placement and bar state taken when the window closed (or now, when
  // it has not), written to the settings.
  void SaveWindowPos(Settings& settings);
  WindowPlacement CurrentPlacement() const;
  bool WantsMaximizeAfterStart() const { return maximize_after_start_; }
  void MaximizeNow();
  void RedockToolBar();

  // Enables and checks every action from the command table.
  void UpdateCommandStates();
  QAction* Action(int id) const;
  QToolBar* ToolBar() const { return tool_bar_; }
  bool Closed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  QAction* MakeAction(int id);
  void FillRecentFiles();
  void Run(int id);
  CommandContext Context() const;
  std::string BarState() const;
  void RestoreBarState(const std::string& text);

  FrameHooks hooks_;
  std::map<int, QAction*> actions_;
  QMenu* file_menu_ = nullptr;
  QAction* recent_anchor_ = nullptr;  // the recent files go before it
  std::vector<QAction*> recent_actions_;
  QToolBar* tool_bar_ = nullptr;
  QLabel* message_pane_ = nullptr;
  std::array<QLabel*, 3> panes_{};
  QTimer idle_update_;
  bool maximize_after_start_ = false;
  bool closed_ = false;
  std::optional<WindowPlacement> placement_at_close_;
  std::string state_at_close_;
};

// The bar state's settings place: "ControlBars\State" / "State".
inline constexpr char kBarStateGroup[] = "ControlBars";
inline constexpr char kBarStateName[] = "State";
