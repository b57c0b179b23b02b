// The update rule of every command, by mode word, players, record length and
// the view's facts.
#include "frontend/app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Builds a CommandContext by hand for each situation and asks command_state whether a command is
// enabled or checked, with no frame or running game behind it. The helpers game and
// computer_to_move make the contexts. The mode test runs one fixed list of commands against every
// row, so a command that a row does not name must be disabled. The other tests cover undo, the
// check marks, the commands that follow facts other than the mode, and the uniqueness of the
// table's ids.
constexpr int kHuman = 0, kComputer = 1;

// A game with the human to move (side 0) and the computer on side 1.
CommandContext game(int32_t mode, int nodes = 5) {
  CommandContext c;
  c.mode = mode;
  c.player_type[0] = kHuman;
  c.player_type[1] = kComputer;
  // Counts the start position too, so it is one more than the moves: the default 5 means four
  // moves, enough for undo in the mode rows.
  c.record_nodes = nodes;
  c.undo_allowed = 1;
  return c;
}

// Changes the turn only. The thinking bit 0x10 is part of the mode, so a caller who wants it
// passes it to game.
CommandContext computer_to_move(CommandContext c) {
  c.side_to_move = 1;
  return c;
}

struct Row {
  const char* name;
  CommandContext context;
  std::set<int> enabled;  // among the commands below, exactly these are enabled
};

// The commands whose rules follow the mode word.
const std::vector<int> kModeCommands = {
    kCmdStartMenu, kCmdFileOpen, kCmdFileSave, kCmdSavePosition, kCmdNormalGame,
    kCmdCertification, kCmdDojo, kCmdTaisenTsume, kCmdTsume, kCmdTsumeNoInit, kCmdTsumeAnswer,
    kCmdEndEdit, kCmdHirate, kCmdFlipSides, kCmdShortThink, kCmdLongThink, kCmdResign,
    kCmdHint, kCmdSuspend, kCmdResume, kCmdMatta, kCmdRecordFirst, kCmdRecordLast};

const std::set<int> kNavigation = {kCmdRecordFirst, kCmdRecordLast};
const std::set<int> kSaves = {kCmdFileSave, kCmdSavePosition};

std::set<int> join(std::initializer_list<std::set<int>> sets) {
  std::set<int> all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

TEST(CommandTable, EnablesEachCommandByModeWord) {
  // The commands open while no game or problem is running. The rows for 0x80 and 3 spell out their
  // own lists because they allow fewer: the first lacks kCmdTsumeNoInit, the second kCmdTsume as
  // well.
  const std::set<int> browse_starts = {kCmdStartMenu, kCmdFileOpen, kCmdNormalGame,
                                       kCmdCertification, kCmdDojo, kCmdTaisenTsume, kCmdTsume,
                                       kCmdTsumeNoInit};
  // The low digit is the basic state and higher bits narrow it. Thus 0x12 is game mode 2 with the
  // thinking bit, which takes away resign, hint and suspend but leaves undo; the pending hint in
  // 0x112 takes undo too.
  const Row rows[] = {
      {"browsing, empty record", game(0, 1), join({browse_starts, kSaves})},
      {"browsing a record", game(0), join({browse_starts, kSaves, kNavigation})},
      {"board edit", game(1),
       join({browse_starts, kSaves, kNavigation, {kCmdEndEdit, kCmdHirate, kCmdFlipSides}})},
      {"game, human to move", game(2),
       join({kSaves, {kCmdResign, kCmdHint, kCmdSuspend, kCmdMatta}})},
      {"game, computer thinking", computer_to_move(game(0x12)), join({kSaves, {kCmdMatta}})},
      {"game, hint pending", game(0x112), join({kSaves})},
      {"game, waiting for the move voice", game(0x802), join({kSaves})},
      {"certification game", game(0x40002), join({kSaves, {kCmdResign, kCmdMatta}})},
      {"endgame problem on the board", game(0x40082), {kCmdResign, kCmdMatta}},
      {"after an endgame problem", game(0x80),
       join({{kCmdStartMenu, kCmdFileOpen, kCmdNormalGame, kCmdCertification, kCmdDojo,
              kCmdTaisenTsume, kCmdTsume},
             kNavigation})},
      {"suspended", game(0x40), join({browse_starts, kSaves, kNavigation, {kCmdResume}})},
      {"mate problem", game(3),
       join({kSaves, kNavigation,
             {kCmdStartMenu, kCmdFileOpen, kCmdNormalGame, kCmdCertification, kCmdDojo,
              kCmdTaisenTsume, kCmdTsumeAnswer, kCmdEndEdit, kCmdHirate, kCmdFlipSides,
              kCmdShortThink, kCmdLongThink}})},
      {"mate problem being solved", game(0x13),
       join({kSaves, {kCmdStartMenu, kCmdShortThink, kCmdLongThink, kCmdSuspend}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int id : kModeCommands) {
      const bool expected = row.enabled.count(id) == 1;
      EXPECT_EQ(command_state(id, row.context).enabled, expected) << "command " << id;
    }
  }
}

// Undo has to give the turn back to a human. With the human to move, the computer's reply and the
// human's own move must both go, so two moves are needed (three nodes). While the computer is to
// move, one move is enough (two nodes). Two computers leave nobody to undo for.
TEST(CommandTable, UndoNeedsAllowedUndoAndEnoughMoves) {
  struct Case {
    const char* name;
    CommandContext context;
    bool enabled;
  };
  CommandContext not_allowed = game(2);
  not_allowed.undo_allowed = 0;
  CommandContext two_humans = computer_to_move(game(2));
  two_humans.player_type[1] = kHuman;
  two_humans.player_type[0] = kHuman;
  CommandContext two_computers = computer_to_move(game(2));
  two_computers.player_type[0] = kComputer;
  CommandContext other_type = game(2);
  other_type.player_type[0] = 2;
  const Case cases[] = {
      {"human to move, two moves", game(2, 3), true},
      {"human to move, one move", game(2, 2), false},
      {"computer to move, one move", computer_to_move(game(0x12, 2)), true},
      {"computer to move, no move", computer_to_move(game(0x12, 1)), false},
      {"computer against computer", two_computers, false},
      {"humans on both sides", two_humans, true},
      {"another player type", other_type, false},
      {"undo not allowed", not_allowed, false},
      {"answer replay", game(0x402), false},
      {"record browsing", game(0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(command_state(kCmdMatta, c.context).enabled, c.enabled) << c.name;
  }
}

TEST(CommandTable, ChecksFollowTheViewTheFrameAndTheThinkingLength) {
  CommandContext c = game(3);
  c.tsume_short = 1;
  c.reversed = true;
  c.record_window_visible = true;
  c.record_window_exists = true;
  c.tool_bar_visible = false;
  EXPECT_TRUE(command_state(kCmdShortThink, c).checked);
  EXPECT_FALSE(command_state(kCmdLongThink, c).checked);
  EXPECT_TRUE(command_state(kCmdReverseBoard, c).checked);
  EXPECT_TRUE(command_state(kCmdRecordWindow, c).checked);
  EXPECT_TRUE(command_state(kCmdArrangeWindows, c).enabled);
  EXPECT_FALSE(command_state(kCmdToolBar, c).checked);
  // Not set above, so this also shows that the status bar counts as visible by default.
  EXPECT_TRUE(command_state(kCmdStatusBar, c).checked);

  CommandContext plain = game(0);
  EXPECT_FALSE(command_state(kCmdArrangeWindows, plain).enabled);
  EXPECT_FALSE(command_state(kCmdRecordWindow, plain).checked);
  // Stays enabled with the record window facts unset, unlike arranging the windows.
  EXPECT_TRUE(command_state(kCmdRecordWindow, plain).enabled);
  EXPECT_FALSE(command_state(kCmdPublisherPage, plain).enabled);
  plain.developer_page_set = true;
  EXPECT_TRUE(command_state(kCmdDeveloperPage, plain).enabled);
  // Commands without a rule of their own are always enabled.
  for (int id : {kCmdSettings, kCmdPrint, kCmdPrintPreview, kCmdPrintSetup, kCmdAppExit,
                 kCmdHelpManual, kCmdAbout, kCmdRecentFirst}) {
    // In this mode just the two saves remain of the commands in kModeCommands, so being enabled
    // here shows that the mode does not matter to these.
    EXPECT_TRUE(command_state(id, game(0x112)).enabled) << id;
  }
}

TEST(CommandTable, EveryRowNamesADifferentCommand) {
  std::set<int> ids;
  for (int i = 0; i < command_rule_count(); ++i) {
    // insert reports false for an id already in the set, so the second row of a repeated command
    // fails and its id is printed.
    EXPECT_TRUE(ids.insert(command_rule_id(i)).second) << command_rule_id(i);
  }
}

}  // namespace
