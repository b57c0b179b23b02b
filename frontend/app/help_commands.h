// The help menu's pages: the manual below the install folder and the
// publisher's and the developer's web pages, whose addresses are settings of
// the build (empty: the menu item is disabled). Opening goes through the
// desktop's default handler; tests replace the opener.
#pragma once

#include <functional>
#include <string>

struct HelpPages {
  std::string manual_path;  // install folder + "html/kv2VHelp.html"
  std::string publisher_url;
  std::string developer_url;
};

// The pages of this build for the install folder.
HelpPages help_pages(const std::string& install_folder);

// Opens a local file path or a web address; false when it could not be.
using PageOpener = std::function<bool(const std::string& path_or_url)>;
// QDesktopServices::openUrl.
PageOpener desktop_page_opener();
