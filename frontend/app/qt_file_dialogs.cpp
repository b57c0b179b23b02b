/*
 * Asks for a record path with a modal QFileDialog and returns it, or nullopt when the user
 * cancels. Opening and saving share one routine that differs by a flag, and the program's
 * bar-separated filters are first turned into Qt's form.
 */
#include "frontend/app/qt_file_dialogs.h"

#include <QFileDialog>

namespace {

// A closing bar leaves an empty last part: "A|*.a|" splits into three, and the loop trims it to
// two.
QStringList split_bars(const std::string& filters) {
  QStringList parts = QString::fromStdString(filters).split('|');
  while (!parts.isEmpty() && parts.back().isEmpty()) parts.removeLast();
  return parts;
}

std::optional<std::string> run(QWidget* parent, const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setDirectory(QString::fromStdString(request.folder));
  dialog.setNameFilters(qt_name_filters(request.filters));
  dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));
  // A suggested name is used for saving only; opening ignores it.
  if (save && !request.initial_name.empty()) dialog.selectFile(QString::fromStdString(request.initial_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

QStringList qt_name_filters(const std::string& filters) {
  const QStringList parts = split_bars(filters);
  QStringList result;
  // Steps through label and pattern pairs; a last label without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& label = parts[i];
    const QString pattern = QString(parts[i + 1]).replace(';', ' ');
    // "Text|*.a;*.b" becomes "Text (*.a *.b)", while "Text(*.a)|*.a" already shows its pattern and
    // stays as it is.
    result << (label.contains('(' + parts[i + 1] + ')') && !parts[i + 1].contains(';')
                   ? label
                   : label + " (" + pattern + ")");
  }
  return result;
}

std::optional<std::string> QtFileDialogs::AskOpenPath(const FileDialogRequest& request) {
  return run(window_, request, false);
}

std::optional<std::string> QtFileDialogs::AskSavePath(const FileDialogRequest& request) {
  return run(window_, request, true);
}
