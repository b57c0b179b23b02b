// The questions before the record is replaced: saving a modified record
// before the program closes or another record is opened, before the board is
// changed, and before a new game. When the user asked to save and no save
// happened (the dialog was cancelled or the save failed), the caller stops
// and the record stays as it was.
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/texts.h"
#include "model/taikyoku.h"
#include "platform/message_box.h"

namespace {

std::string save_question(const std::string& name) {
  std::string text = kTextSaveChangesFormat;
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

int CKVS2Doc::SaveModified() {
  if (!modified_) return 1;
  const std::string& name = !path_name_.empty() ? path_name_ : !title_.empty() ? title_ : kTextUntitled;
  MessageBoxRequest request;
  request.text = save_question(name);
  request.icon = MessageBoxIcon::kQuestion;
  request.buttons = MessageBoxButtons::kYesNoCancel;
  request.default_button = MessageBoxResult::kYes;
  switch (show_message_box(request)) {
    case MessageBoxResult::kYes:
      return OnFileSave();
    case MessageBoxResult::kNo:
      return 1;
    default:
      return 0;
  }
}

int CKVS2Doc::ConfirmBoardChange() {
  if (game_.kifu->Count() <= 1) return 1;
  if (!services_.notices) return 0;
  NoticeRequest request;
  request.caption = kTextBoardChangeTitle;
  request.text = kTextBoardChangeText;
  request.buttons = modified_ ? kTextBoardChangeButtonsSave : kTextBoardChangeButtons;
  const int answer = services_.notices->Ask(request);
  if (answer == 2) {
    if (!modified_ || !OnFileSave()) return 0;
  } else if (answer != 0) {
    return 0;
  }
  game_.kifu->Clear();
  game_.current_ply = 0;
  game_.current_node = game_.kifu->Head();
  ClearPathAndTitle();
  UpdateAllViews(kHintRecordWindow);
  return 1;
}

int CKVS2Doc::ConfirmNewRecord() {
  if (modified_ && game_.kifu->Count() > 1 && services_.notices) {
    NoticeRequest request;
    request.caption = kTextNewRecordTitle;
    request.text = kTextNewRecordText;
    request.buttons = kTextNewRecordButtons;
    if (services_.notices->Ask(request) == 0 && !OnFileSave()) return 0;
  }
  ClearPathAndTitle();
  return 1;
}
