// CKVS2Doc: the game document. It holds the application's game object and
// the folder the record dialogs open in, and is the command layer for
// everything that changes the record or the position as a whole: opening and
// saving records, the questions before a board change or a new record,
// appending a move and taking the last one back for the board view.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/ui/command_ids.h"
#include "model/sashite.h"

class CKVS2View;
class FileDialogs;
class NoticeBoxes;
class Taikyoku;

struct DocServices {
  NoticeBoxes* notices = nullptr;
  FileDialogs* files = nullptr;
  int* last_record_format = nullptr;  // the application's, 0 KIF, 1 CSA, 2 ZPX
  std::string record_folder;          // where the dialogs start; the application chooses it
};

class CKVS2Doc : public CommandTarget {
 public:
  CKVS2Doc(Taikyoku& game, const DocServices& services);
  void AttachView(CKVS2View* view);  // UpdateAllViews reaches it
  bool OnCommand(int id) override;   // the document's commands
  int OnOpenDocument(const std::string& path);
  int SaveModified();  // 1 go on, 0 stop (before closing)
  bool IsModified() const;
  Taikyoku& Game();

  // 1 board edit or mate problem, 2 a human to move in a game, 0 no input.
  int EditState() const;
  int IsMode(int set) const;
  // 1 when the board may be changed (the record is cleared first).
  int ConfirmBoardChange();
  int ConfirmNewRecord();
  int AppendMove(const Sashite& move, int seconds, int senkei, uint32_t yosoku);
  int TakeBack(bool redraw);

 private:
  Taikyoku* game_;
  DocServices services_;
  CKVS2View* view_ = nullptr;
  bool modified_ = false;
};
