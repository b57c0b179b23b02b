// The settings sheet on screen: its tabs in order, the sound page's
// enabling rules on clicks, the computer page's refusal keeping the sheet
// open, the re-measure surviving a cancel, and an untouched slider.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "frontend/dialogs/option_page_computer.h"
#include "frontend/dialogs/option_page_design.h"
#include "frontend/dialogs/option_page_sound.h"
#include "frontend/dialogs/option_page_other.h"
#include "frontend/dialogs/settings_sheet.h"
#include "model/taikyoku.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

// Other tests put the limit at the whole megabytes less 32, so 512 gives the 480 that the refusal
// text and the last accepted entry below rely on.
constexpr uint64_t kMemory = uint64_t{512} << 20;  // maximum 480 MB

// Builds the sheet's surroundings with two designs and three piece sets, so tests can pick numbers
// just past either list. `measured` is what the re-measure button will get, with nullopt standing
// for a cancelled measurement. The counter is held by pointer inside the callback, so it must
// outlive the setting; null means no counting.
SheetSetting setting_with(std::optional<int> measured, int* measures = nullptr) {
  SheetSetting s;
  s.design_names = {"木目", "大理石"};
  s.piece_set_names = {"一字駒", "二字駒", "書体"};
  s.physical_memory_bytes = kMemory;
  s.remeasure = [measured, measures]() -> std::optional<int> {
    if (measures) ++*measures;
    return measured;
  };
  return s;
}

TEST(SettingsSheetTest, FiveTabsInOrder) {
  widgets_app();
  Taikyoku game;
  // The 3 passed to CopyOptionsIn is the number of piece sets and has to agree with the names in
  // setting_with.
  CSettingsSheet sheet(CopyOptionsIn(game, 3, kMemory), setting_with(1), nullptr);
  QStringList tabs;
  for (int i = 0; i < sheet.Tabs()->count(); ++i) tabs << sheet.Tabs()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"音声", "デザイン", "コンピュータ", "その他", "ユーザーの情報"}));
  EXPECT_EQ(sheet.windowTitle(), QString("各種設定"));
}

TEST(SettingsSheetTest, SoundSwitchesFollowSoundOnAndReading) {
  widgets_app();
  SoundPageValues values;
  // Both switches start on because waiting for the reading is enabled only when sound and move
  // reading are both on.
  values.switches[kPageSoundOn] = 1;
  values.switches[kPageReadMoves] = 1;
  COptionPageSound page(values, true);
  page.show();
  EXPECT_TRUE(page.Box(kPageWaitReading)->isEnabled());
  page.Box(kPageSoundOn)->click();  // off
  EXPECT_FALSE(page.Box(kPageReadMoves)->isEnabled());
  EXPECT_FALSE(page.Box(kPageWaitReading)->isEnabled());
  EXPECT_FALSE(page.Box(kPageByoyomi)->isEnabled());
  // Qt ignores click() on a disabled button, so the check mark stays. The later click on this box
  // therefore turns reading off, not on.
  page.Box(kPageReadMoves)->click();  // disabled: no change
  EXPECT_TRUE(page.Box(kPageReadMoves)->isChecked());
  page.Box(kPageSoundOn)->click();  // on again
  page.Box(kPageReadMoves)->click();  // reading off
  // Byoyomi depends on sound alone, while waiting for the reading goes grey again with reading
  // off.
  EXPECT_TRUE(page.Box(kPageByoyomi)->isEnabled());
  EXPECT_FALSE(page.Box(kPageWaitReading)->isEnabled());

  // With false as the second argument even the sound switch itself is disabled, although the
  // values still say sound is on.
  COptionPageSound silent(values, false);
  for (int i = 0; i < kPageSwitchCount; ++i) {
    EXPECT_FALSE(silent.Box(static_cast<SoundPageSwitch>(i))->isEnabled()) << i;
  }
}

TEST(SettingsSheetTest, ListsSelectWithinTheirEntries) {
  widgets_app();
  // Both stored numbers are 5, outside either list. The piece sets fall back to entry 0, the
  // designs to the separate argument 1, so the two fallbacks can be told apart.
  COptionPageDesign page({5, 5}, {"木目", "大理石"}, {"一字駒", "二字駒", "書体"}, 1, nullptr);
  EXPECT_EQ(page.PieceSets()->currentIndex(), 0);  // piece set 5 of three: the first
  EXPECT_EQ(page.Designs()->currentIndex(), 1);    // the game's design option
  EXPECT_EQ(page.Values().piece_set, 0);
}

TEST(SettingsSheetTest, MemoryOutOfRangeKeepsTheSheetOpen) {
  widgets_app();
  FakeMessageBoxes boxes;
  Taikyoku game;
  CSettingsSheet sheet(CopyOptionsIn(game, 3, kMemory), setting_with(1), nullptr);
  // One below the minimum of 8, one above the maximum of 480, and one that is no number. The first
  // two share the range message; the last gets the message about positive integers.
  for (const char* text : {"7", "481", "x"}) {
    sheet.ComputerPage()->Memory()->setText(text);
    sheet.show();
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible()) << text;
    // The refusal also leaves the computer page in front, where the rejected entry can be
    // corrected.
    EXPECT_EQ(sheet.Tabs()->currentWidget(), sheet.ComputerPage());
  }
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].request.text, "8 から 480 までの整数を入力してください。");
  EXPECT_EQ(boxes.Boxes()[2].request.text, "正の整数を入力してください。");
  // The maximum itself is accepted, and the same sheet can still be closed after three refusals.
  sheet.ComputerPage()->Memory()->setText("480");
  sheet.accept();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sheet.Values().computer.memory_mb, 480u);
}

TEST(SettingsSheetTest, CancelAfterRemeasureKeepsOnlyTheNewSpeed) {
  widgets_app();
  Taikyoku game;
  game.tsume_memory = 100;
  game.dojo_speed = 100;
  game.user_name = "先生";
  int measures = 0;
  SheetSetting setting = setting_with(2345, &measures);
  // The steps must be registered before RunSettingsSheet, which does not return until the sheet is
  // closed.
  when_shown([&] {
    auto* sheet = static_cast<CSettingsSheet*>(QApplication::activeModalWidget());
    sheet->ComputerPage()->RemeasureButton()->click();
    EXPECT_EQ(sheet->ComputerPage()->Speed()->text(), QString("2345"));
    // At 200 ms a step this would store 1400 ms if the cancel let it through; the interval checked
    // below stays 500.
    sheet->OtherPage()->Speed()->setValue(7);
    sheet->reject();
  });
  EXPECT_FALSE(RunSettingsSheet(game, setting, nullptr));
  EXPECT_EQ(measures, 1);
  EXPECT_EQ(game.dojo_speed, 2345);
  EXPECT_EQ(game.replay_interval, 500);
  EXPECT_EQ(game.user_name, "先生");
}

TEST(SettingsSheetTest, AFailedRemeasureOrAnUntouchedSliderChangesNothing) {
  widgets_app();
  FakeMessageBoxes boxes;
  Taikyoku game;
  // The memory must lie within 8 to 480, or accept() would be refused and the sheet would stay
  // open.
  game.tsume_memory = 100;
  game.dojo_speed = 100;
  game.replay_interval = 500;
  when_shown([&] {
    auto* sheet = static_cast<CSettingsSheet*>(QApplication::activeModalWidget());
    sheet->ComputerPage()->RemeasureButton()->click();  // cancelled: nullopt
    // 500 ms shows as 2, and 2 converts back to 400 ms. OK must therefore see that the slider was
    // not moved and leave the stored interval alone.
    EXPECT_EQ(sheet->OtherPage()->Speed()->value(), 2);
    sheet->accept();
  });
  EXPECT_TRUE(RunSettingsSheet(game, setting_with(std::nullopt), nullptr));
  EXPECT_EQ(game.dojo_speed, 100);
  EXPECT_EQ(game.replay_interval, 500);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
