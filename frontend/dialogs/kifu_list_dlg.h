// The record window: a modeless tool window beside the board that lists the
// moves of the game record. The game model writes its lines through the
// KifuListSink operations (RecordListSink over the list widget); the board
// view shows, hides and places it and hears of the line the user picks.
#pragma once

#include <QDialog>
#include <memory>

#include "frontend/dialogs/record_list_sink.h"
#include "frontend/ui/record_window.h"

class QListWidget;

class CKifuListDlg final : public QDialog, public RecordWindow {
 public:
  explicit CKifuListDlg(QWidget* main_window);
  ~CKifuListDlg() override;

  // KifuListSink.
  int AddLine(std::string_view text) override { return sink_.AddLine(text); }
  void DeleteLast() override { sink_.DeleteLast(); }
  void Clear() override { sink_.Clear(); }
  void GetLine(int index, std::string& out) const override { sink_.GetLine(index, out); }
  void SelectLine(int index) override { sink_.SelectLine(index); }

  // RecordWindow.
  void SetSelectionCallback(SelectionCallback callback) override;
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  void Place(int x, int y, int width, int height) override;
  int LineCount() const override { return sink_.Count(); }

  QListWidget* List() const { return list_; }

 protected:
  // Esc does not close the window; the view shows and hides it.
  void reject() override {}

 private:
  class WidgetControl;
  void OnSelectionChanged(int row);

  QListWidget* list_;
  std::unique_ptr<WidgetControl> control_;
  RecordListSink sink_;
  SelectionCallback callback_;
};
