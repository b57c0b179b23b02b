// The words for what the computer thread reports, and the reporter the
// application gives the computer player: each condition becomes the
// program's usual exclamation box, queued to the user-interface thread so
// the computer thread never waits for the user.
#pragma once

#include "computer/comp_call.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"

inline const char* ComputerConditionText(CompCondition condition) {
  switch (condition) {
    case CompCondition::kBookNoMemory: return kBookNoMemoryText;
    case CompCondition::kStrategyDataMissing: return kStrategyDataMissingText;
    case CompCondition::kAnswerNotPosted: return kPostFailedText;
  }
  return kPostFailedText;
}

inline CompReporter ComputerConditionBoxes() {
  return [](CompCondition condition) { show_exclamation(ComputerConditionText(condition)); };
}
