// The game document: opening and saving records and positions, the
// questions before the record or the board is replaced (each answer, with
// and without a modified record, with a save that is cancelled or fails),
// appending and taking back moves with the update hints they send, and the
// mode tests the view and the command table read.
#include "frontend/doc/kvs2_doc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/doc/document_view.h"
#include "frontend/ui/texts.h"
#include "model/records/record_files.h"
#include "model/taikyoku.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/ui_fakes.h"
#include "model/banmen_sfen.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the window: it keeps the hints in the order they arrive, so a test can compare the
// whole sequence, repeats included. The view starts as not shown, and a test that wants start menu
// requests counted must set shown first.
class HintRecorder final : public DocumentView {
 public:
  std::vector<int> hints;
  bool shown = false;
  int start_menus = 0;
  void OnUpdate(int hint) override { hints.push_back(hint); }
  bool IsShown() const override { return shown; }
  void RequestStartMenu() override { ++start_menus; }
};

// One document over a game, with its fakes and a scratch folder.
struct Bench {
  Bench() {
    static int serial = 0;
    // The process id separates test processes running side by side, and the serial separates the
    // benches one process makes, such as the one built for each table row.
    folder = fs::temp_directory_path() / ("korvane2-doc-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    // Process ids come round again, so a folder left by an earlier run is removed before use.
    fs::remove_all(folder);
    fs::create_directories(folder / "user");
    // The folder ends in a slash because RecordFolder is later compared with strings of that form,
    // such as Path("user/"). It is set before the document is built from the services.
    services.record_folder = (folder / "user").string() + "/";
    doc = std::make_unique<CKVS2Doc>(game, services);
    doc->AttachView(&view);
  }
  ~Bench() { fs::remove_all(folder); }

  // The USI text is read against the present position, so moves must be played in order. The
  // default of 3 seconds is the value the take-back test expects to get back.
  void Play(const char* usi, int seconds = 3) { doc->AppendMove(UsiMove(game.banmen, usi), seconds, 0, 0); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& box : boxes.Boxes()) out.push_back(box.request.text);
    return out;
  }

  fs::path folder;
  Taikyoku game;
  FakeNoticeBoxes notices;
  FakeFileDialogs files;
  FakeMessageBoxes boxes;
  int last_format = 0;
  // The services point at members of this same Bench. The destructor and the unique_ptr below keep
  // a Bench from being moved or copied, so the pointers stay good.
  DocServices services{&notices, &files, &last_format, ""};
  HintRecorder view;
  // Declared last so that it is destroyed first, while the game, the services and the view it was
  // given still exist.
  std::unique_ptr<CKVS2Doc> doc;
};

}  // namespace

// SaveModified returns 1 when the caller may go on and 0 when it must stop. Answering Yes is not
// enough for a 1: the save itself has to succeed, so a cancelled dialog, a refused extension and a
// missing folder all stop the caller.
TEST(Doc, SaveModifiedAsksOnlyForAModifiedRecordAndStopsWhenNoSaveHappened) {
  const struct {
    bool modified;
    MessageBoxResult answer;
    std::optional<std::string> save_path;  // the dialog's answer, when it is asked
    int result;
    bool saved;
  } cases[] = {
      {false, MessageBoxResult::kYes, std::nullopt, 1, false},
      {true, MessageBoxResult::kNo, std::nullopt, 1, false},
      {true, MessageBoxResult::kCancel, std::nullopt, 0, false},
      {true, MessageBoxResult::kYes, "game.kif", 1, true},
      {true, MessageBoxResult::kYes, std::nullopt, 0, false},        // dialog cancelled
      {true, MessageBoxResult::kYes, "game.txt", 0, false},          // refused extension
      {true, MessageBoxResult::kYes, "no/such/game.kif", 0, false},  // failed save
  };
  int i = 0;
  for (const auto& c : cases) {
    Bench b;
    b.Play("7g7f");
    b.doc->SetModifiedFlag(c.modified);
    b.boxes.Answer({c.answer});
    if (c.save_path) b.files.save_paths.push_back(b.Path(*c.save_path));
    // The closing nullopt is a cancelled dialog. It is the only entry in the fifth row, where the
    // user answers Yes and then gives no path.
    b.files.save_paths.push_back(std::nullopt);
    EXPECT_EQ(b.doc->SaveModified(), c.result) << i;
    EXPECT_EQ(fs::exists(b.Path("game.kif")), c.saved) << i;
    // Answering No lets the caller go on but does not clear the flag: in the second row modified
    // is true and saved is false, so the record still counts as modified.
    EXPECT_EQ(b.doc->IsModified(), c.modified && !c.saved) << i;
    if (c.modified) {
      ASSERT_FALSE(b.Texts().empty()) << i;
      EXPECT_EQ(b.Texts()[0], "無題 への変更を保存しますか?") << i;
    } else {
      EXPECT_TRUE(b.Texts().empty()) << i;
    }
    EXPECT_EQ(b.game.kifu->Count(), 2) << "the record stays" << i;
    ++i;
  }
}

// The notice box answers with the index of the button pressed: 0 for 消去, 1 for ｷｬﾝｾﾙ, 2 for 棋譜保存,
// and -1 when it closes without a choice. Both 1 and -1 must leave the record alone.
TEST(Doc, ConfirmBoardChangeClearsTheRecordOnlyWhenAllowed) {
  const struct {
    bool moves, modified;
    int answer;
    bool save_ok;
    int result;
    size_t buttons;  // captions offered
  } cases[] = {
      {false, false, 1, false, 1, 0},  // only the head: no question
      {true, false, 0, false, 1, 2},   // 消去
      {true, false, 1, false, 0, 2},   // ｷｬﾝｾﾙ
      {true, false, -1, false, 0, 2},  // closed from outside
      {true, true, 2, true, 1, 3},     // 棋譜保存, saved
      {true, true, 2, false, 0, 3},    // 棋譜保存, dialog cancelled
  };
  int i = 0;
  for (const auto& c : cases) {
    Bench b;
    if (c.moves) b.Play("7g7f");
    b.doc->SetModifiedFlag(c.modified);
    const Banmen before = b.game.banmen;
    b.notices.answers = {c.answer};
    // The last row queues no path, so its save dialog yields none and the record must not be
    // cleared.
    if (c.save_ok) b.files.save_paths.push_back(b.Path("kept.kif"));
    EXPECT_EQ(b.doc->ConfirmBoardChange(), c.result) << i;
    if (c.buttons == 0) {
      EXPECT_TRUE(b.notices.asked.empty()) << i;
    } else {
      ASSERT_EQ(b.notices.asked.size(), 1u) << i;
      EXPECT_EQ(b.notices.asked[0].caption, "盤面変更") << i;
      // The save button is added only for a modified record, and it comes last so that the indexes
      // of the other two stay the same.
      EXPECT_EQ(b.notices.asked[0].buttons, c.buttons == 3 ? "消去(&C)\nｷｬﾝｾﾙ\n棋譜保存(&S)" : "消去(&C)\nｷｬﾝｾﾙ")
          << i;
    }
    // The count includes the head. A permitted change cuts the record back from 2 to 1 and the ply
    // from 1 to 0; a refused one leaves both.
    EXPECT_EQ(b.game.kifu->Count(), c.result ? 1 : 2) << i;
    EXPECT_EQ(b.game.current_ply, c.result ? 0 : 1) << i;
    EXPECT_TRUE(b.game.banmen == before) << "the position is the board editor's to change" << i;
    EXPECT_EQ(fs::exists(b.Path("kept.kif")), c.save_ok) << i;
    // In the fifth row the record was just saved as kept.kif, yet the title is 無題 again: what
    // remains after clearing no longer belongs to that file.
    if (c.result && c.moves) {
      EXPECT_EQ(b.doc->Title(), "無題") << i;
    }
    ++i;
  }
}

// Here index 0 saves and index 1 goes on without saving. Unlike ConfirmBoardChange, going ahead
// drops only the file name and the modified flag, and the moves stay in the record.
TEST(Doc, ConfirmNewRecordOffersToSaveAModifiedRecordAndStopsWhenTheSaveFails) {
  const struct {
    bool modified;
    int answer;
    std::optional<std::string> save_path;
    int result;
    bool asked;
  } cases[] = {
      {false, 0, std::nullopt, 1, false},
      {true, 1, std::nullopt, 1, true},               // 保存しない
      {true, 0, "new.kif", 1, true},                  // 保存, saved
      {true, 0, std::nullopt, 0, true},               // 保存, dialog cancelled
      {true, 0, "missing/dir/new.kif", 0, true},      // 保存, save failed
  };
  int i = 0;
  for (const auto& c : cases) {
    Bench b;
    // The record needs a name beforehand, or the check below that the path is emptied would hold
    // without any work by the document.
    b.game.SetPath(b.Path("old.kif"));
    b.Play("7g7f");
    b.doc->SetModifiedFlag(c.modified);
    b.notices.answers = {c.answer};
    if (c.save_path) b.files.save_paths.push_back(b.Path(*c.save_path));
    EXPECT_EQ(b.doc->ConfirmNewRecord(), c.result) << i;
    EXPECT_EQ(!b.notices.asked.empty(), c.asked) << i;
    if (c.asked) {
      EXPECT_EQ(b.notices.asked[0].buttons, "保存(&S)\n保存しない(&N)") << i;
    }
    EXPECT_EQ(b.game.path.empty(), c.result == 1) << i;
    // Every row that goes ahead ends unmodified, including the one answered with 保存しない. In the two
    // rows that stop, the flag stays set, so the question can be asked again.
    EXPECT_EQ(b.doc->IsModified(), c.result == 0) << i;
    EXPECT_EQ(b.game.kifu->Count(), 2) << "the game start clears the record itself" << i;
    ++i;
  }
}

TEST(Doc, OpenAsksTheSaveQuestionFirstAndLeavesAModifiedRecordWhenCancelled) {
  Bench b;
  // A record to open: one move, CSA.
  {
    Taikyoku other;
    other.banmen.SetTeaiwari(0);
    Sashite move = UsiMove(other.banmen, "2g2f");
    // Append is given the position before the move, so it must come ahead of DoMove. The ply and
    // current node are then set by hand, because this record is built without a document to keep
    // them in step.
    other.kifu->Append(move, other.banmen, 1);
    other.banmen.DoMove(move, 1);
    other.current_ply = 1;
    other.current_node = other.kifu->Tail();
    int format = -1;
    fs::create_directories(b.folder / "csa");
    ASSERT_TRUE(SaveFile(other, b.Path("csa/one.csa"), 0, format));
  }
  b.Play("7g7f");
  b.Play("3c3d");
  // The path is queued twice because the first OnFileOpen shows the dialog too, even though the
  // save question then ends in a cancel. The third call finds no path and opens nothing.
  b.files.open_paths = {b.Path("csa/one.csa"), b.Path("csa/one.csa")};
  b.boxes.Answer({MessageBoxResult::kCancel});
  b.doc->OnFileOpen();
  ASSERT_EQ(b.Texts().size(), 1u);
  EXPECT_EQ(b.Texts()[0], "無題 への変更を保存しますか?");
  EXPECT_EQ(b.game.kifu->Count(), 3) << "cancel keeps the modified record";

  b.boxes.Answer({MessageBoxResult::kNo});
  b.doc->OnFileOpen();
  // The count falls from 3, the head and two moves, to 2, the head and the single move of the
  // opened file.
  EXPECT_EQ(b.game.kifu->Count(), 2);
  // Opening stores the format in last_format, and the next dialog reads it to order its filters: 1
  // puts CSA first, while the first request, made with 0, began with the .kif filter.
  EXPECT_EQ(b.last_format, 1);
  EXPECT_EQ(b.doc->RecordFolder(), b.Path("csa/"));
  EXPECT_EQ(b.doc->PathName(), b.Path("csa/one.csa"));
  EXPECT_EQ(b.doc->Title(), "one.csa");
  EXPECT_FALSE(b.doc->IsModified());
  EXPECT_EQ(b.game.path, b.Path("csa/one.csa"));

  // The next dialog starts in that b.folder with the CSA filter first.
  b.doc->OnFileOpen();
  ASSERT_EQ(b.files.open_requests.size(), 3u);
  EXPECT_EQ(b.files.open_requests[2].folder, b.Path("csa/"));
  EXPECT_EQ(b.files.open_requests[2].filters,
            "ＣＳＡ形式(*.csa)|*.csa|柿木形式(*.kif)|*.kif|Korvane(Ver1)形式(*.kvs)|*.kvs|全ての棋譜形式(*.*)|*.*||");
  EXPECT_EQ(b.files.open_requests[0].filters.rfind("柿木形式(*.kif)|*.kif|ＣＳＡ形式", 0), 0u);
}

TEST(Doc, OpenRefusesDuringAGameAndABrokenFileChangesNothing) {
  Bench b;
  b.Play("7g7f");
  std::ofstream(b.Path("broken.kif")) << "this is not a record\n手数----指手---------消費時間--\n   1 ７七７七\n";
  b.game.mode = 2;
  // The file exists, and the message is the one about browsing: the mode decides before the
  // contents matter.
  EXPECT_EQ(b.doc->OnOpenDocument(b.Path("broken.kif")), 0);
  b.game.mode = 0x40;  // suspended b.game: browsing
  EXPECT_EQ(b.doc->OnOpenDocument(b.Path("nothing.txt")), 0);
  // An unknown extension and a record that does not exist end in the same message.
  EXPECT_EQ(b.doc->OnOpenDocument(b.Path("missing.kif")), 0);
  ASSERT_EQ(b.Texts().size(), 3u);
  EXPECT_EQ(b.Texts()[0], kTextOpenOnlyBrowsing);
  EXPECT_EQ(b.Texts()[1], kTextOpenUnsupported);
  EXPECT_EQ(b.Texts()[2], kTextOpenUnsupported);
  EXPECT_EQ(b.game.kifu->Count(), 2);
  EXPECT_EQ(b.game.mode, 0x40) << "a refused open leaves the suspended flag";
}

TEST(Doc, SaveByExtensionAndTheMessagesOfARefusedOrFailedSave) {
  Bench b;
  b.Play("7g7f");
  // One path for each of the three saves below: a refused extension, a good one, and a folder that
  // does not exist.
  b.files.save_paths = {b.Path("x.txt"), b.Path("x.zpx"), b.Path("gone/x.kif")};
  EXPECT_EQ(b.doc->OnFileSave(), 0);
  EXPECT_EQ(b.doc->OnFileSave(), 1);
  // The format follows the extension of the chosen path: it was 0 before, and .zpx makes it 2.
  EXPECT_EQ(b.last_format, 2);
  EXPECT_EQ(b.doc->PathName(), b.Path("x.zpx"));
  EXPECT_FALSE(b.doc->IsModified());
  // The good save cleared the flag, so it is set again to show that the failed save leaves it
  // alone.
  b.doc->SetModifiedFlag(true);
  EXPECT_EQ(b.doc->OnFileSave(), 0);
  // Three saves give two messages, since a save that succeeds shows none.
  ASSERT_EQ(b.Texts().size(), 2u);
  EXPECT_EQ(b.Texts()[0], kTextSaveBadExtension);
  EXPECT_EQ(b.Texts()[1], b.Path("gone/x.kif") + " に保存できませんでした。\n保存先のフォルダがありません。\n"
                                             "元のファイルはそのまま残っています。");
  EXPECT_TRUE(b.doc->IsModified());
  EXPECT_EQ(b.doc->PathName(), b.Path("x.zpx")) << "a failed save keeps the record's name";
  // The save dialog proposes the current file's name.
  EXPECT_EQ(b.files.save_requests[2].initial_name, "x.zpx");
}

TEST(Doc, AFailedSaveOverAReadOnlyFileNamesItAndKeepsIt) {
  Bench b;
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  std::ofstream(b.Path("kept.kif")) << "old\n";
  fs::permissions(b.Path("kept.kif"), fs::perms::owner_read);
  b.Play("7g7f");
  b.files.save_paths = {b.Path("kept.kif")};
  EXPECT_EQ(b.doc->OnFileSave(), 0);
  ASSERT_EQ(b.Texts().size(), 1u);
  EXPECT_NE(b.Texts()[0].find("書き込みが許可されていません。"), std::string::npos);
  // Reading the old line back shows that the failed save did not empty the file before finding
  // that it could not write.
  std::ifstream in(b.Path("kept.kif"));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "old");
}

TEST(Doc, PositionSaveKeepsTheRecordsNameAndModifiedFlag) {
  Bench b;
  b.Play("7g7f");
  b.files.save_paths = {b.Path("pos.csa"), b.Path("pos.doc")};
  b.doc->OnSavePosition();
  EXPECT_TRUE(fs::exists(b.Path("pos.csa")));
  EXPECT_EQ(b.last_format, 1);
  // Play marked the record as modified, and writing only the position does not save its moves, so
  // the flag has to stay. The last format does change, but the name and the folder do not.
  EXPECT_TRUE(b.doc->IsModified());
  EXPECT_TRUE(b.doc->PathName().empty());
  EXPECT_EQ(b.doc->RecordFolder(), b.Path("user/"));
  EXPECT_TRUE(b.files.save_requests[0].initial_name.empty());
  b.doc->OnSavePosition();
  ASSERT_EQ(b.Texts().size(), 1u);
  EXPECT_EQ(b.Texts()[0], kTextSaveBadExtension);
  // Read back: the position after 7g7f with no moves.
  Taikyoku back;
  int format = -1;
  ASSERT_TRUE(LoadFile(back, b.Path("pos.csa"), format));
  EXPECT_EQ(back.kifu->Count(), 1);
  // Only the square the pawn moved to is compared. Together with the count of 1, it shows that the
  // file holds the position after the move and not the move itself.
  EXPECT_TRUE(back.banmen.ban[Banmen::Cell(7, 6)] == b.game.banmen.ban[Banmen::Cell(7, 6)]);
}

TEST(Doc, AppendAndTakeBackKeepRecordAndPositionTogether) {
  Bench b;
  b.Play("7g7f");
  b.Play("3c3d");
  EXPECT_EQ(b.game.current_ply, 2);
  EXPECT_EQ(b.game.kifu->Tail()->seconds, 3);
  // A refused move changes nothing but still marks the record modified.
  b.doc->SetModifiedFlag(false);
  b.doc->AppendMove(Sashite(5, 5, 5, 4, Koma(1)), 0, 0, 0);
  EXPECT_EQ(b.game.kifu->Count(), 3);
  EXPECT_TRUE(b.doc->IsModified());
  // A marker moves nothing.
  const Banmen before = b.game.banmen;
  b.doc->AppendMove(Sashite::Marker(kSashiteToryo, 0), 7, 0, 0);
  // The marker takes up a ply of its own, so the ply goes from 2 to 3 while the board stays as it
  // was.
  EXPECT_EQ(b.game.current_ply, 3);
  EXPECT_TRUE(b.game.banmen == before);
  // TakeBack removes the last entry and returns its seconds: 7 for the marker, then 3 for each
  // move. With only the head left it returns 0 and changes nothing.
  EXPECT_EQ(b.doc->TakeBack(false), 7);
  EXPECT_EQ(b.doc->TakeBack(false), 3);
  EXPECT_EQ(b.doc->TakeBack(true), 3);
  EXPECT_EQ(b.doc->TakeBack(true), 0) << "only the head is left";
  EXPECT_TRUE(b.game.banmen == Banmen());
  EXPECT_EQ(b.game.current_node, b.game.kifu->Head());
}

TEST(Doc, ComputerMovesKeepTheirStrategyAndPrediction) {
  Bench b;
  // The third and fourth arguments go into the node unchanged; Play passes 0 for both.
  b.doc->AppendMove(UsiMove(b.game.banmen, "7g7f"), 1, 5, 0x2324);
  EXPECT_EQ(b.game.kifu->Tail()->senkei, 5);
  EXPECT_EQ(b.game.kifu->Tail()->yosoku, 0x2324u);
}

TEST(Doc, ModeTestsByModeWordAndSideToMove) {
  Bench b;
  // The argument of IsMode is a set of bits in which bit n stands for mode n, so 1 | 2 | 8 asks
  // for modes 0, 1 and 3. Higher bits of the mode word matter too: 0x40 still counts as mode 0,
  // while 0x20 matches neither set. Likewise 0x2002 keeps the edit state of mode 2, but 0x12,
  // 0x102 and 0x802 give 0.
  const struct {
    int mode;
    int player;  // type of the side to move
    int is_mode_0_1_3, is_mode_0_1, edit_state;
  } cases[] = {
      {0, 0, 1, 1, 0},       {1, 0, 1, 1, 1},      {2, 0, 0, 0, 2},     {2, 1, 0, 0, 0},
      {0x12, 0, 0, 0, 0},    {0x102, 0, 0, 0, 0},  {0x802, 0, 0, 0, 0}, {0x2002, 0, 0, 0, 2},
      {3, 0, 1, 0, 1},       {0x13, 0, 0, 0, 0},   {0x40, 0, 1, 1, 0},  {0x20, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    b.game.mode = c.mode;
    // Index 0 is the side to move, because the bench has played no move.
    b.game.player_type[0] = c.player;
    EXPECT_EQ(b.doc->IsMode(1 | 2 | 8), c.is_mode_0_1_3) << c.mode;
    EXPECT_EQ(b.doc->IsMode(1 | 2), c.is_mode_0_1) << c.mode;
    EXPECT_EQ(b.doc->EditState(), c.edit_state) << c.mode;
  }
}

TEST(Doc, StartMenuIsRefusedInAGame) {
  Bench b;
  b.game.mode = 2;
  b.doc->OnStartMenu();
  ASSERT_EQ(b.Texts().size(), 1u);
  EXPECT_EQ(b.Texts()[0], kTextMenuRefused);
  b.game.mode = 1;
  EXPECT_EQ(b.doc->OnNewDocument(), 1);
}

TEST(Doc, HandicapAndEditCommandsAskBeforeReplacingTheRecord) {
  Bench b;
  b.Play("7g7f");
  b.notices.answers = {1};  // ｷｬﾝｾﾙ
  // The result says that the document handled the command, not that it did anything: the user
  // cancelled here and it is still true.
  EXPECT_TRUE(b.doc->OnCommand(kCmdKakuOchi));
  EXPECT_EQ(b.game.kifu->Count(), 2);
  b.notices.answers = {0};
  EXPECT_TRUE(b.doc->OnCommand(kCmdKatagyoku));
  EXPECT_EQ(b.game.kifu->Count(), 1);
  EXPECT_EQ(b.notices.asked.size(), 2u) << "one question for the one-king set-up";
  EXPECT_EQ(b.game.banmen.Teaiwari, 0x400);
  int on_board = 0;
  for (int f = 1; f <= 9; ++f)
    for (int r = 1; r <= 9; ++r) on_board += b.game.banmen.At(f, r) != 0;
  EXPECT_EQ(on_board, 1) << "one king alone stays on the board";
  EXPECT_TRUE(b.doc->OnCommand(kCmdToggleTeban));
  EXPECT_EQ(b.game.banmen.teban, 1);
  EXPECT_TRUE(b.doc->OnCommand(kCmdShortThink));
  EXPECT_EQ(b.game.tsume_short, 1);
  EXPECT_FALSE(b.doc->OnCommand(kCmdHint));
}

TEST(Doc, UpdateHintsTellTheViewWhatToRedraw) {
  Bench b;
  b.Play("7g7f");                                            // a move: record window and board
  b.doc->AppendMove(Sashite::Marker(kSashiteToryo, 1), 0, 0, 0);  // a marker: the record window
  b.doc->TakeBack(false);                                    // no redraw asked
  b.doc->TakeBack(true);
  b.notices.answers = {0};
  b.Play("7g7f");
  b.doc->ConfirmBoardChange();                               // the record window
  b.game.mode = 0;
  b.doc->OnNewDocument();                                    // everything; no menu before the view is shown
  b.view.shown = true;
  b.doc->OnNewDocument();
  // The playing of 7g7f gives 3 and the marker 1. The first TakeBack sends nothing and the second
  // gives 3. The move played again gives 3, clearing the record 1, and each OnNewDocument 7.
  EXPECT_EQ(b.view.hints, (std::vector<int>{3, 1, 3, 3, 1, 7, 7}));
  EXPECT_EQ(b.view.start_menus, 1);
}
