// The file dialogs of the document: opening a record and saving a record or
// a position. The program shows Qt's dialogs; tests answer with a fake.
#pragma once

#include <optional>
#include <string>

struct FileDialogRequest {
  std::string folder;        // where the dialog starts
  std::string initial_name;  // proposed file name (save only), may be empty
  // Filters in the program's own form: "柿木形式(*.kif)|*.kif|ＣＳＡ形式(*.csa)|*.csa|",
  // pairs of a label and a pattern, each ended by '|'.
  std::string filters;
  std::string default_extension = "kif";
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path (UTF-8), nullopt when the user cancelled.
  virtual std::optional<std::string> AskOpenPath(const FileDialogRequest& request) = 0;
  // The chosen path; the dialog has already asked before replacing a file.
  virtual std::optional<std::string> AskSavePath(const FileDialogRequest& request) = 0;
};
