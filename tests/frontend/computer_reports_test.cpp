// What the computer thread reports reaches the user as the program's
// exclamation box with the front end's words.
#include "frontend/ui/computer_reports.h"

#include <gtest/gtest.h>

#include "platform/fake_message_boxes.h"

namespace {

TEST(ComputerReports, EachConditionShowsItsTextWithTheExclamationIcon) {
  const std::pair<CompCondition, const char*> cases[] = {
      {CompCondition::kBookNoMemory, kBookNoMemoryText},
      {CompCondition::kStrategyDataMissing, kStrategyDataMissingText},
      {CompCondition::kAnswerNotPosted, kPostFailedText},
  };
  FakeMessageBoxes boxes;
  const CompReporter reporter = ComputerConditionBoxes();
  for (const auto& [condition, text] : cases) reporter(condition);
  const auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].request.text, cases[i].second);
    EXPECT_EQ(shown[i].request.icon, MessageBoxIcon::kExclamation);
  }
}

}  // namespace
