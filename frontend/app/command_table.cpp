/*
 * Decides whether a command is enabled and checked by finding its row in a constant table and
 * calling that row's rule on the caller's CommandContext. The rules are pure functions of that
 * context, so nothing is stored and no call order matters. Many of them test the low four bits of
 * the mode word first and then mask out higher bits that block the command. Commands with the same
 * condition share one rule function.
 */
#include "frontend/app/command_table.h"

#include <iterator>

namespace {

using Rule = CommandState (*)(const CommandContext&);

int nibble(const CommandContext& c) { return c.mode & 0xF; }
// Masking with 1 keeps the index inside the two-entry array whatever side_to_move holds; 2 reads
// entry 0.
bool human_to_move(const CommandContext& c) {
  return c.player_type[c.side_to_move & 1] == 0;
}
CommandState enabled_if(bool enabled) { return {enabled, false}; }
CommandState checked_if(bool checked) { return {true, checked}; }

CommandState start_menu(const CommandContext& c) {
  const int n = nibble(c);
  return enabled_if(n == 0 || n == 1 || n == 3);
}
// The last test compares the whole word, so nibble 3 passes only with no higher bit set: 0x3 is
// enabled and 0x13 is not, while 0x41 passes through its nibble 1.
CommandState file_open(const CommandContext& c) {
  const int n = nibble(c);
  return enabled_if(n == 0 || n == 1 || c.mode == 3);
}
CommandState save(const CommandContext& c) { return enabled_if((c.mode & 0x80) == 0); }
// The set 0xB is 8 + 2 + 1, so nibbles 0, 1 and 3 pass and 2 fails.
CommandState game_start(const CommandContext& c) { return enabled_if(mode_is(c.mode, 0xB)); }
CommandState tsume(const CommandContext& c) { return enabled_if(mode_is(c.mode, 0x3)); }
CommandState tsume_no_init(const CommandContext& c) {
  return enabled_if((c.mode & 0x80) == 0 && mode_is(c.mode, 0x3));
}
CommandState tsume_answer(const CommandContext& c) { return enabled_if(c.mode == 3); }
CommandState end_edit(const CommandContext& c) { return enabled_if(mode_is(c.mode, 0xA)); }
CommandState board_edit(const CommandContext& c) { return enabled_if(edit_state(c) == 1); }
// Paired with long_think: tsume_short gives the check mark to one of the two, and the mark is
// reported even while the command is disabled.
CommandState short_think(const CommandContext& c) {
  return {nibble(c) == 3, c.tsume_short == 1};
}
CommandState long_think(const CommandContext& c) {
  return {nibble(c) == 3, c.tsume_short == 0};
}

// The mask 0xd10 leaves out bit 0x200, so on a human's turn mode 0x202 keeps the command enabled
// and 0x102 disables it.
CommandState resign(const CommandContext& c) {
  return enabled_if(nibble(c) == 2 && (c.mode & 0xd10) == 0 && human_to_move(c));
}
// Stricter than resign: the mask adds 0x40 and 0x10000 to 0x40000, so mode 0x42 allows resign but
// not this.
CommandState hint(const CommandContext& c) {
  return enabled_if(nibble(c) == 2 && (c.mode & 0x70d50) == 0 && human_to_move(c));
}
// Either the same condition as hint, or nibble 3 with bit 0x10 set; 0x13 passes whoever is to
// move.
CommandState suspend(const CommandContext& c) {
  return enabled_if((nibble(c) == 2 && (c.mode & 0x70d50) == 0 && human_to_move(c)) ||
                    (nibble(c) == 3 && (c.mode & 0x10) != 0));
}
CommandState resume(const CommandContext& c) { return enabled_if((c.mode & 0x40) != 0); }

// The node count includes the head, so a human to move needs two nodes after it (a count of 3).
// With the computer to move, one node is enough, but the other player must be human.
CommandState matta(const CommandContext& c) {
  if (nibble(c) != 2 || (c.mode & 0xF00) != 0 || c.undo_allowed == 0) return enabled_if(false);
  switch (c.player_type[c.side_to_move & 1]) {
    case 0: return enabled_if(c.record_nodes > 2);
    case 1: return enabled_if(c.player_type[(c.side_to_move & 1) ^ 1] == 0 && c.record_nodes > 1);
    default: return enabled_if(false);
  }
}

// A count of 1 is the head alone, with nowhere to step. Mode 0x3 passes, 0x13 does not.
CommandState navigation(const CommandContext& c) {
  const int n = nibble(c);
  return enabled_if(c.record_nodes > 1 &&
                    (n == 0 || n == 1 || (n == 3 && (c.mode & 0x10) == 0)));
}

CommandState tool_bar(const CommandContext& c) { return checked_if(c.tool_bar_visible); }
CommandState status_bar(const CommandContext& c) { return checked_if(c.status_bar_visible); }
CommandState record_window(const CommandContext& c) { return checked_if(c.record_window_visible); }
CommandState arrange(const CommandContext& c) { return enabled_if(c.record_window_exists); }
CommandState reverse(const CommandContext& c) { return checked_if(c.reversed); }
CommandState publisher(const CommandContext& c) { return enabled_if(c.publisher_page_set); }
CommandState developer(const CommandContext& c) { return enabled_if(c.developer_page_set); }

struct Row {
  int id;
  Rule rule;
};

// The search takes the first matching row, so an id must appear once; a second row for it would
// never be reached.
constexpr Row kRules[] = {
    {kCmdStartMenu, start_menu},
    {kCmdFileOpen, file_open},
    {kCmdFileSave, save},
    {kCmdSavePosition, save},
    {kCmdNormalGame, game_start},
    {kCmdDojo, game_start},
    {kCmdTaisenTsume, game_start},
    {kCmdCertification, game_start},
    {kCmdTsume, tsume},
    {kCmdTsumeNoInit, tsume_no_init},
    {kCmdTsumeAnswer, tsume_answer},
    {kCmdEndEdit, end_edit},
    {kCmdHirate, board_edit},
    {kCmdKyouOchi, board_edit},
    {kCmdKakuOchi, board_edit},
    {kCmdHishaOchi, board_edit},
    {kCmdHiKyouOchi, board_edit},
    {kCmdNimaiOchi, board_edit},
    {kCmdYonmaiOchi, board_edit},
    {kCmdRokumaiOchi, board_edit},
    {kCmdKatagyoku, board_edit},
    {kCmdBoardToHand0, board_edit},
    {kCmdBoardToHand1, board_edit},
    {kCmdHand0ToHand1, board_edit},
    {kCmdHand1ToHand0, board_edit},
    {kCmdToggleTeban, board_edit},
    {kCmdFlipSides, board_edit},
    {kCmdShortThink, short_think},
    {kCmdLongThink, long_think},
    {kCmdResign, resign},
    {kCmdHint, hint},
    {kCmdSuspend, suspend},
    {kCmdResume, resume},
    {kCmdMatta, matta},
    {kCmdRecordFirst, navigation},
    {kCmdReplayBackward, navigation},
    {kCmdRecordPrev, navigation},
    {kCmdReplayStop, navigation},
    {kCmdRecordNext, navigation},
    {kCmdReplayForward, navigation},
    {kCmdRecordLast, navigation},
    {kCmdToolBar, tool_bar},
    {kCmdStatusBar, status_bar},
    {kCmdRecordWindow, record_window},
    {kCmdArrangeWindows, arrange},
    {kCmdReverseBoard, reverse},
    {kCmdPublisherPage, publisher},
    {kCmdDeveloperPage, developer},
};

}  // namespace

// Mode 0x101 with set 0x3 gives 1: neither 0x10 nor 0x20 is set, and nibble 1 selects bit 2, which
// is in the set. Mode 0x11 gives 0 at the first test.
int mode_is(int32_t mode, int set) {
  if (mode & 0x30) return 0;
  const int n = mode & 0xF;
  return n < 4 && (set & (1 << n)) != 0 ? 1 : 0;
}

// Nibble 1 gives 1 whatever the higher bits are, while nibble 3 needs 0x10 and 0x20 clear: 0x43
// gives 1, 0x13 gives 0.
int edit_state(const CommandContext& c) {
  const int n = nibble(c);
  if (n == 1 || (n == 3 && (c.mode & 0x30) == 0)) return 1;
  if (n == 2 && human_to_move(c) && (c.mode & 0xF10) == 0) return 2;
  return 0;
}

CommandState command_state(int id, const CommandContext& context) {
  for (const Row& row : kRules) {
    if (row.id == id) return row.rule(context);
  }
  // The recent-file ids end up here, and the frame's Run goes on with them only because this
  // default state is enabled.
  return {};
}

int command_rule_count() { return static_cast<int>(std::size(kRules)); }
// Valid indexes run from 0 to command_rule_count() - 1.
int command_rule_id(int index) { return kRules[index].id; }
