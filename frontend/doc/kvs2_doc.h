// CKVS2Doc: the game document. It holds no game data of its own but works on
// the application's game object: opening and saving records (the format
// chosen by the extension), saving the current position, the questions asked
// before the board or the record is replaced, the handicap and board-edit
// commands, and appending and taking back the moves the board view plays.
// It asks through the notice box and the file dialogs of DocServices, so
// every question can be answered by a test.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/ui/command_ids.h"
#include "frontend/ui/file_dialogs.h"
#include "frontend/ui/notice_box.h"
#include "model/sashite.h"

class CKVS2View;
class DocumentView;
class Taikyoku;

struct DocServices {
  NoticeBoxes* notices = nullptr;
  FileDialogs* files = nullptr;
  int* last_record_format = nullptr;  // the application's, 0 KIF, 1 CSA, 2 ZPX
  std::string record_folder;          // where the dialogs start; the application chooses it
};

// The hints the document passes to its view: 1 the record window, 2 the
// board, 4 the mode text.
enum DocUpdateHint : int {
  kHintRecordWindow = 1,
  kHintBoard = 2,
  kHintModeText = 4,
  kHintAll = 7,
};

class CKVS2Doc : public CommandTarget {
 public:
  CKVS2Doc(Taikyoku& game, const DocServices& services);

  void AttachView(CKVS2View* view);  // UpdateAllViews reaches it
  void AttachView(DocumentView* view);
  bool OnCommand(int id) override;   // the document's commands

  // Records: the command line, dropped files and the open dialog come here.
  int OnOpenDocument(const std::string& path);
  int OnSaveDocument(const std::string& path);
  // Before the program or the record closes: 1 go on, 0 stop.
  int SaveModified();
  int OnNewDocument();

  // The commands, callable on their own.
  void OnStartMenu();
  void OnFileOpen();
  int OnFileSave();  // 1 when the record was saved
  void OnSavePosition();
  int ApplyTeaiwari(int word);  // 1 when the board was changed
  void MoveStandPieces(bool from_hands, int side);
  void OnToggleTeban();
  void OnFlipSides();

  // Services for the board view.
  int IsMode(int set) const;
  int EditState() const;
  int ConfirmBoardChange();
  int ConfirmNewRecord();
  void AppendMove(const Sashite& move, int seconds, int senkei, uint32_t yosoku);
  int TakeBack(bool redraw);
  void UpdateAllViews(int hint);

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }
  Taikyoku& Game() { return game_; }
  const std::string& PathName() const { return path_name_; }
  const std::string& Title() const { return title_; }
  const std::string& RecordFolder() const { return services_.record_folder; }

 private:
  // What a new document does to the path: path and title emptied, not modified.
  void ClearPathAndTitle();
  void SetPathName(const std::string& path);
  // The dialog filters in the order of the last record format.
  std::string Filters() const;
  void NoteFormat(int format);
  // The message of a save that failed, by why it failed.
  void ShowSaveFailure(const std::string& path, int error) const;
  // Runs the save dialog and saves; 1 saved, 0 cancelled or failed.
  int SaveWithDialog(bool position_only);

  Taikyoku& game_;
  DocServices services_;
  DocumentView* view_ = nullptr;
  std::string path_name_;
  std::string title_;
  bool modified_ = false;
};

// The folder part of a path, up to and including its last '/'; empty when
// the path has none.
std::string record_folder_of(const std::string& path);
