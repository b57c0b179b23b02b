// The manual: the build puts it into the install folder's html/, the help
// command opens that page, every link in it leads somewhere that exists, and
// a web page whose address the build left empty cannot be chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "frontend/app/main_frame.h"
#include "frontend/ui/texts.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/app/app_fixture.h"

namespace {

const std::string kInstalledManual = std::string(KORVANE2_HOME_DIR) + "/" + kManualPage;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> ids_of(const std::string& html) {
  std::set<std::string> ids;
  const std::regex id(R"re(\bid="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it) {
    ids.insert((*it)[1]);
  }
  return ids;
}

// Every href and src of the page, each checked against the page's ids or the
// files beside it. The text of the failures, empty when all resolve.
std::vector<std::string> unresolved_links(const std::string& page) {
  const std::string html = read_text(page);
  const std::string folder = std::filesystem::path(page).parent_path().string() + "/";
  const std::set<std::string> ids = ids_of(html);
  std::vector<std::string> failures;
  const std::regex link(R"re(\b(?:href|src)="([^"]*)")re");
  int links = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
    ++links;
    const std::string target = (*it)[1];
    const size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
    if (file.find("://") != std::string::npos || file.rfind("mailto:", 0) == 0) {
      failures.push_back(target + ": the manual must work offline");
      continue;
    }
    if (!file.empty() && !std::filesystem::is_regular_file(folder + file)) {
      failures.push_back(target + ": no such file");
      continue;
    }
    const std::set<std::string> target_ids = file.empty() ? ids : ids_of(read_text(folder + file));
    if (!anchor.empty() && target_ids.count(anchor) == 0) failures.push_back(target + ": no such anchor");
    if (target.empty()) failures.push_back("an empty link");
  }
  if (links == 0) failures.push_back("no links at all");
  return failures;
}

TEST(Manual, EveryLinkOfTheInstalledManualResolves) {
  ASSERT_TRUE(std::filesystem::is_regular_file(kInstalledManual));
  EXPECT_EQ(read_text(kInstalledManual), read_text(KORVANE2_SOURCE_DIR "/assets/html/kv2VHelp.html"));
  for (const std::string& failure : unresolved_links(kInstalledManual)) ADD_FAILURE() << failure;
}

TEST(Manual, TheLinkCheckFindsABrokenLink) {
  ScratchInstallFolder folder;
  folder.Write("page.html", R"(<a href="#here">a</a><h2 id="here">x</h2><a href="#gone">b</a>)"
                            R"(<a href="other.html#x">c</a><img src="pic.png">)");
  folder.Write("pic.png", "png");
  EXPECT_EQ(unresolved_links(folder.Folder() + "page.html"),
            (std::vector<std::string>{"#gone: no such anchor", "other.html#x: no such file"}));
}

TEST(Manual, TheHelpCommandOpensTheInstalledPage) {
  test_app();
  // The build's own install folder holds no designs yet: the fixture's, with
  // the build's html/.
  FixtureInstall install;
  std::filesystem::create_directory_symlink(KORVANE2_HOME_DIR "/html", install.Folder() + "html");
  FakePlatform fake;
  FakeMessageBoxes boxes;  // the fixture's design has no pictures: the view says so
  AppPlatform platform = fake.Make(install.Folder());
  std::vector<std::string> opened;
  platform.open_page = [&](const std::string& target) {
    opened.push_back(target);
    return true;
  };
  CKVS2App app(platform);
  ASSERT_EQ(app.InitInstance({}), kStartUpRunning);
  app.Frame()->Action(kCmdHelpManual)->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], install.Folder() + kManualPage);
  EXPECT_TRUE(std::filesystem::is_regular_file(opened[0]));

  // An address left empty by the build disables its menu item.
  app.Frame()->UpdateCommandStates();
  EXPECT_EQ(app.Frame()->Action(kCmdPublisherPage)->isEnabled(), !app.Pages().publisher_url.empty());
  EXPECT_EQ(app.Frame()->Action(kCmdDeveloperPage)->isEnabled(), !app.Pages().developer_url.empty());
  app.Shutdown();
}

}  // namespace
