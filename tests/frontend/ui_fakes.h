// Fakes of the front end's window interfaces (frontend/ui): the question
// box, the file dialogs, the game dialogs, the record window and the view's
// host. Each answers from a script and records what it was asked, so the
// document and the board view run whole games and file questions in tests.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/ui/file_dialogs.h"
#include "frontend/ui/game_dialogs.h"
#include "frontend/ui/notice_box.h"
#include "frontend/ui/record_window.h"
#include "frontend/ui/view_host.h"

class FakeNoticeBoxes final : public NoticeBoxes {
 public:
  std::deque<int> answers;  // then 1 (Esc)
  std::vector<NoticeRequest> asked;
  int closed = 0;
  // Runs while the box is "on screen" (IsOpen is true), e.g. timer ticks.
  std::function<void()> while_open;

  int Ask(const NoticeRequest& request) override {
    asked.push_back(request);
    open_ = true;
    closed_from_outside_ = false;
    if (while_open) while_open();
    open_ = false;
    if (closed_from_outside_) return -1;
    if (answers.empty()) return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool IsOpen() const override { return open_; }
  void CloseOpen() override {
    ++closed;
    if (open_) closed_from_outside_ = true;
  }

 private:
  bool open_ = false;
  bool closed_from_outside_ = false;
};

class FakeFileDialogs final : public FileDialogs {
 public:
  std::deque<std::optional<std::string>> open_paths, save_paths;  // empty: cancelled
  std::vector<FileDialogRequest> open_requests, save_requests;

  std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override {
    open_requests.push_back(request);
    return Next(open_paths);
  }
  std::optional<std::string> AskSavePath(const FileDialogRequest& request) override {
    save_requests.push_back(request);
    return Next(save_paths);
  }

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& paths) {
    if (paths.empty()) return std::nullopt;
    std::optional<std::string> path = paths.front();
    paths.pop_front();
    return path;
  }
};

class FakeGameDialogs final : public GameDialogs {
 public:
  int start_menu_button = -1;
  int normal_game_side = 0;            // 0 first, 1 second, -1 cancel
  std::optional<int> normal_game_level;  // the level the user picks; unset keeps the offer
  std::vector<int> offered_levels, offered_highest;
  int start_menus = 0, settings_sheets = 0;
  std::function<void(Taikyoku&)> settings_edit;

  int RunStartMenu(const DesignRecord&, const ColorTable&, int&) override {
    ++start_menus;
    return start_menu_button;
  }
  int RunNormalGame(int highest_level, int& level) override {
    offered_highest.push_back(highest_level);
    offered_levels.push_back(level);
    if (normal_game_level) level = *normal_game_level;
    return normal_game_side;
  }
  bool RunSettingsSheet(Taikyoku& game) override {
    ++settings_sheets;
    if (settings_edit) settings_edit(game);
    return true;
  }
  bool RunCourseSelect(int&) override { return false; }
  int RunQuestion(const std::array<std::string, 3>&, const std::string&, int, int) override { return -1; }
  void RunComment(const std::string&, const std::string&, const std::string&) override {}
};

class FakeRecordWindow final : public RecordWindow {
 public:
  std::vector<std::string> lines;
  int selected = -1;
  bool visible = false;
  ViewRect placed{};  // where the view last put it, in screen pixels

  int AddLine(std::string_view text) override {
    lines.emplace_back(text);
    return static_cast<int>(lines.size());
  }
  void DeleteLast() override {
    if (!lines.empty()) lines.pop_back();
  }
  void Clear() override { lines.clear(); }
  void GetLine(int index, std::string& out) const override {
    if (index >= 0 && index < static_cast<int>(lines.size())) out = lines[index];
  }
  void SelectLine(int index) override {
    selected = index >= 0 && index < static_cast<int>(lines.size()) ? index : -1;
  }
  void SetSelectionCallback(SelectionCallback) override {}
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  void Place(int x, int y, int width, int height) override {
    placed = {x, y, x + width, y + height};
  }
  int LineCount() const override { return static_cast<int>(lines.size()); }
};

class FakeViewHost final : public ViewHost {
 public:
  std::string panes[4];
  int repaints = 0, closes = 0, maximizes = 0;
  int width = 800, height = 600;     // the client area
  std::vector<ViewRect> repainted;   // the parts asked for, in order

  void SetStatusPane(int pane, const std::string& text) override {
    if (pane >= 0 && pane < 4) panes[pane] = text;
  }
  ViewRect ClientRect() const override { return {0, 0, width, height}; }
  ViewRect ClientRectOnScreen() const override { return {100, 100, 100 + width, 100 + height}; }
  void Repaint() override { ++repaints; }
  void RepaintRect(const ViewRect& rect) override {
    ++repaints;
    repainted.push_back(rect);
  }
  bool FrameWantsMaximize() const override { return false; }
  void MaximizeFrame() override { ++maximizes; }
  void RedockToolBar() override {}
  void CloseFrame() override { ++closes; }
};
