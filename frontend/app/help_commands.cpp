/*
 * Builds the help targets from the install folder and two build-time addresses, and supplies an
 * opener that treats a target starting with a slash as a local file and parses anything else as a
 * URL.
 */
#include "frontend/app/help_commands.h"

#include <QDesktopServices>
#include <QUrl>

#include "frontend/ui/texts.h"

#ifndef KORVANE2_PUBLISHER_URL
#define KORVANE2_PUBLISHER_URL ""
#endif
#ifndef KORVANE2_DEVELOPER_URL
#define KORVANE2_DEVELOPER_URL ""
#endif

HelpPages help_pages(const std::string& install_folder) {
  return {install_folder + kManualPage, KORVANE2_PUBLISHER_URL, KORVANE2_DEVELOPER_URL};
}

PageOpener desktop_page_opener() {
  return [](const std::string& target) {
    const QString text = QString::fromStdString(target);
    const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(url);
  };
}
