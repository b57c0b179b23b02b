// Entry point of korvane2. The board window is not built yet: the program
// says what this build holds, finds its install folder and checks that its
// voices load and a sound device can play them.
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "frontend/sound/wave_player.h"
#include "platform/install_folder.h"
#include "platform/qt_message_receiver.h"
#include "platform/sdl_audio_output.h"

namespace {

const char* describe(int status) {
  switch (status) {
    case kWaveReady: return "all 197 voices loaded, sound device ready";
    case kWaveNoDevice: return "voices loaded, no sound device (the program runs silent)";
    default: return "voice files missing or damaged (the program runs silent)";
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("Korvane2: built the key table, the platform layer, the 8-bit image class\n");
  std::printf("and the wave player. The board window is not part of this build yet.\n");

  std::optional<std::string> home = find_install_folder();
  if (!home) {
    std::printf("The install folder cannot be found.\n");
    return 1;
  }
  std::printf("Install folder: %s\n", home->c_str());
  QtMessageReceiver receiver;
  CWavePlayer player(*home, receiver, std::make_unique<SdlAudioOutput>());
  player.TestDevice();
  std::printf("Voices: %s.\n", describe(player.Status()));
  return 0;
}
