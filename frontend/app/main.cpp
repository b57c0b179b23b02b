// Entry point of korvane2: the Qt application, the program's platform
// services (settings, system information, sound device, the computer
// engine), the start-up sequence and, after the event loop, the clean exit.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <SDL2/SDL_hints.h>
#include <string>
#include <vector>

#include "frontend/app/kvs2_app.h"
#include "frontend/app/main_frame.h"
#include "frontend/ui/texts.h"
#include "platform/install_folder.h"
#include "platform/qt_message_boxes.h"
#include "platform/qt_message_receiver.h"
#include "platform/qt_settings.h"
#include "platform/sdl_audio_output.h"

namespace {

std::string with_slash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder.toStdString();
}

AppPlatform program_platform(MessagePoster& poster) {
  AppPlatform platform;
  platform.system = &system_info();
  platform.poster = &poster;
  platform.engine = &computer_engine();
  platform.program_name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  platform.home_folder = QDir::homePath().toStdString();
  platform.user_data_folder =
      with_slash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  platform.find_install_folder = find_install_folder;
  platform.open_settings = [] { return std::make_unique<QtSettings>(kAppTitle); };
  platform.open_audio = [] { return std::make_unique<SdlAudioOutput>(); };
  return platform;
}

}  // namespace

int main(int argc, char** argv) {
  // SDL would otherwise catch SIGINT and SIGTERM for an event loop the
  // program does not run, and the program could not be ended by a signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(kSettingsOrganisation);
  QCoreApplication::setApplicationName(QString::fromUtf8(kAppTitle));

  QtMessageReceiver receiver;
  QtMessageBoxes boxes;
  MessageBoxes* previous = install_message_boxes(&boxes);

  std::vector<std::string> args;
  for (const QString& arg : QCoreApplication::arguments().mid(1)) args.push_back(arg.toStdString());

  int status = 0;
  {
    CKVS2App app(program_platform(receiver));
    status = app.InitInstance(args);
    if (status == kStartUpRunning) {
      boxes.SetParentWindow(app.Frame());
      status = application.exec();
    }
    app.Shutdown();
  }
  install_message_boxes(previous);
  return status;
}
