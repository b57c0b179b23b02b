// The update rules of every command: whether a menu item or toolbar button is
// enabled and whether it shows a check mark, decided from the game's mode
// word and players and a few facts of the view and the frame. One table of
// (command, rule) rows; the frame asks it before a menu opens and while idle.
#pragma once

#include <cstdint>

#include "frontend/ui/command_ids.h"

// What the rules look at.
struct CommandContext {
  int32_t mode = 0;                   // the game's mode word
  int32_t player_type[2] = {0, 0};    // 0 human, 1 computer
  int32_t side_to_move = 0;
  int record_nodes = 1;               // the record's node count, head included
  int32_t undo_allowed = 0;
  int32_t tsume_short = 0;            // mate-problem thinking: 1 short, 0 long
  // The view's facts.
  bool record_window_exists = false;
  bool record_window_visible = false;
  bool reversed = false;
  // The frame's.
  bool tool_bar_visible = true;
  bool status_bar_visible = true;
  bool publisher_page_set = false;
  bool developer_page_set = false;
};

// The state of command `id`; a command without a rule is enabled.
CommandState command_state(int id, const CommandContext& context);

// Every command id that has a row of its own in the table.
int command_rule_count();
int command_rule_id(int index);

// The document's mode tests, as its update rules use them.
// 1 when neither 0x10 nor 0x20 is set and the mode nibble is in `set`
// (bit 1 nibble 0, bit 2 nibble 1, bit 4 nibble 2, bit 8 nibble 3).
int mode_is(int32_t mode, int set);
// 1 board edit (or a mate problem not being solved), 2 a human's turn in a
// game with nothing pending, else 0.
int edit_state(const CommandContext& context);
