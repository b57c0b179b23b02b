// The document's open and save dialogs over QFileDialog: the program's
// filters ("柿木形式(*.kif)|*.kif|...") become Qt's name filters, the dialog
// starts in the request's folder, and a name typed without an extension gets
// the default one.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "frontend/ui/file_dialogs.h"

class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* main_window) : window_(main_window) {}

  std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
  std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;

 private:
  QPointer<QWidget> window_;
};

// "label|pattern|label|pattern|" as Qt name filters, one per label. A label
// that does not show its pattern in parentheses gets it added.
QStringList qt_name_filters(const std::string& filters);
