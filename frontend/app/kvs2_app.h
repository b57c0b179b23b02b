// CKVS2App: the application object. It owns every long-lived object of the
// front end (the game, the computer player, the wave player, the designs and
// the certification problems, the main window and what is in it), runs the
// start-up sequence in its fixed order (each failure shows its own message
// and ends the program with its own exit status), keeps the user's settings,
// carries the application's own commands (help pages, about box, recent
// files, printing and the printer set-up, exit) and frees everything at exit. The settings are
// written only at a clean exit after a complete start-up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/comp_call.h"
#include "frontend/app/app_settings.h"
#include "frontend/app/help_commands.h"
#include "frontend/app/main_window_contents.h"
#include "frontend/app/recent_files.h"
#include "frontend/data/design_config.h"
#include "frontend/data/nintei_list.h"
#include "frontend/sound/wave_player.h"
#include "model/taikyoku.h"
#include "platform/audio_output.h"
#include "platform/message_post.h"
#include "platform/settings.h"
#include "platform/system_info.h"

class CMainFrame;
class RecordPrintJobs;
class SingleInstance;

// Exit statuses of a start-up that ends.
enum StartUpExit : int {
  kStartUpRunning = -1,        // start-up completed: run the event loop
  kExitSecondCopy = 0,         // another copy was brought forward
  kExitLowResources = 2,       // the user declined to go on
  kExitNoInstallFolder = 3,
  kExitDesignConfig = 4,
  kExitNinteiProblems = 5,
  kExitComputerThread = 6,
  kExitRecordUnreadable = 7,   // the record named on the command line
};

// What start-up takes from the system; tests give fakes.
struct AppPlatform {
  SystemInfo* system = nullptr;
  MessagePoster* poster = nullptr;
  CompEngine* engine = nullptr;
  std::string program_name = "korvane2";  // the executable's base name
  bool single_instance = true;
  std::string home_folder;       // its file system's free space is checked
  std::string user_data_folder;  // ends with '/'; the record folder's fall-back
  std::function<std::optional<std::string>()> find_install_folder;
  std::function<std::unique_ptr<Settings>()> open_settings;
  std::function<std::unique_ptr<AudioOutput>()> open_audio;
  // Starts the computer thread; false when it could not be created.
  std::function<bool(CompCall&)> start_computer = [](CompCall& call) { return call.Start(); };
  std::function<std::unique_ptr<MainWindowContents>(CKVS2App&, CMainFrame&)> build_contents =
      BuildMainWindowContents;
  PageOpener open_page;
};

class CKVS2App final : public CommandTarget {
 public:
  explicit CKVS2App(AppPlatform platform);
  ~CKVS2App() override;
  CKVS2App(const CKVS2App&) = delete;
  CKVS2App& operator=(const CKVS2App&) = delete;

  // The start-up sequence; `args` are the command-line arguments after the
  // program's name. kStartUpRunning when the main window is up, else the
  // exit status.
  int InitInstance(const std::vector<std::string>& args);
  // Exit clean-up: settings (only after a complete start-up), the computer
  // thread ended and waited for, the wave player closed. Runs once.
  void Shutdown();

  void LoadSettings();
  void SaveSettings();

  bool OnCommand(int id) override;
  // Opens a record through the document, asking to save a modified one
  // first (dropped files, recent files).
  int OpenRecord(const std::string& path);

  // For the contents.
  Taikyoku& Game() { return game_; }
  CompCall* Computer() { return computer_.get(); }
  CWavePlayer* Wave() { return wave_.get(); }
  DesignConfig& Designs() { return designs_; }
  NinteiProblems& Problems() { return problems_; }
  MessagePoster& Poster() { return *platform_.poster; }
  const std::string& InstallFolder() const { return install_folder_; }
  const std::string& RecordFolder() const { return record_folder_; }
  int* LastRecordFormat() { return &fields_.last_record_format; }
  int* StartMenuAtStartUp() { return &fields_.start_menu_at_start_up; }
  CMainFrame* Frame() { return frame_.get(); }
  // The print commands and their one printer set-up.
  RecordPrintJobs& PrintJobs() { return *print_jobs_; }
  const HelpPages& Pages() const { return pages_; }
  bool Started() const { return started_; }
  RecentFiles& Recent() { return recent_; }

 private:
  int Fail(int status, const std::string& message);
  bool ClaimSingleInstance();
  bool StartComputer();
  void StartWavePlayer();
  void BuildMainWindow();
  CommandContext Context() const;
  void RouteCommand(int id);
  void NoteRecentPath();
  void OpenRecentFile(int index);
  bool OpenPage(const std::string& target);
  void RaiseMainWindow();

  AppPlatform platform_;
  Taikyoku game_;
  AppOptionFields fields_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<Settings> settings_;
  std::string install_folder_;
  std::string record_folder_;
  DesignConfig designs_;
  NinteiProblems problems_;
  std::unique_ptr<CompCall> computer_;
  std::unique_ptr<CWavePlayer> wave_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<MainWindowContents> contents_;
  std::unique_ptr<RecordPrintJobs> print_jobs_;
  RecentFiles recent_;
  HelpPages pages_;
  std::string last_path_;
  bool started_ = false;
  bool shut_down_ = false;
};
