/*
 * Brings the program up step by step, connects the main frame's hooks to the application and
 * offers each command to the view, the document and the application in turn until one takes it.
 * InitInstance has to come first, because it opens the settings and creates the frame and contents
 * that the other methods work on. The hooks capture the application object, so the frame must not
 * outlive it. After commands and openings the game's path is compared with the last one noted,
 * which is how the recent list grows.
 */
#include "frontend/app/kvs2_app.h"

#include <QApplication>
#include <filesystem>

#include "frontend/app/main_frame.h"
#include "frontend/app/record_folder.h"
#include "frontend/app/resource_check.h"
#include "frontend/app/single_instance.h"
#include "frontend/print/record_print_job.h"
#include "frontend/ui/computer_reports.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {

// The first argument that is not an option: a record to open.
std::optional<std::string> record_argument(const std::vector<std::string>& args) {
  // Empty arguments are skipped before arg[0] is looked at. With "-x" and "game.kif" the result is
  // "game.kif".
  for (const std::string& arg : args) {
    if (!arg.empty() && arg[0] != '-') return arg;
  }
  return std::nullopt;
}

}  // namespace

CKVS2App::CKVS2App(AppPlatform platform) : platform_(std::move(platform)) {}

CKVS2App::~CKVS2App() { Shutdown(); }

int CKVS2App::Fail(int status, const std::string& message) {
  show_exclamation(message);
  return status;
}

int CKVS2App::InitInstance(const std::vector<std::string>& args) {
  // Claimed before the settings are opened, so a second copy ends without touching them. Every
  // early return below leaves started_ false, which keeps Shutdown from writing settings.
  if (!ClaimSingleInstance()) return kExitSecondCopy;
  if (!check_resources(*platform_.system, platform_.home_folder)) return kExitLowResources;

  settings_ = platform_.open_settings();
  recent_.Load(*settings_);

  const std::optional<std::string> folder = platform_.find_install_folder();
  if (!folder) return Fail(kExitNoInstallFolder, kNoInstallFolderText);
  install_folder_ = *folder;
  pages_ = help_pages(install_folder_);

  fields_.start_menu_at_start_up = 1;
  // A negative memory size is raised to 0 before the cast, since -1 would otherwise turn into a
  // huge unsigned number.
  game_.tsume_memory = DefaultTsumeMemory(
      static_cast<uint64_t>(std::max<int64_t>(platform_.system->PhysicalMemoryBytes(), 0)));
  if (!LoadDesignConfig(install_folder_, designs_)) return Fail(kExitDesignConfig, kDesignConfigFailureMessage);
  if (!LoadNinteiProblems(install_folder_, problems_)) return Fail(kExitNinteiProblems, kNinteiFailureMessage);
  // Must follow LoadDesignConfig: the limits for stored design and piece set numbers are taken
  // from the loaded configuration.
  LoadSettings();

  if (!StartComputer()) return Fail(kExitComputerThread, kThreadCreateFailedText);
  StartWavePlayer();

  record_folder_ = choose_record_folder(install_folder_, platform_.user_data_folder);
  BuildMainWindow();

  if (const auto record = record_argument(args)) {
    AppDocument* document = contents_->Document();
    // The record is opened before the frame is shown, so an unreadable one ends start-up without
    // the window appearing.
    if (document && document->OpenDocument(*record) != 1) return kExitRecordUnreadable;
    NoteRecentPath();
  }

  frame_->show();
  frame_->UpdateCommandStates();
  if (instance_) instance_->SetRaiseHandler([this] { RaiseMainWindow(); });
  started_ = true;
  return kStartUpRunning;
}

// With the check switched off instance_ stays null, which is why InitInstance tests it before
// setting the raise handler.
bool CKVS2App::ClaimSingleInstance() {
  if (!platform_.single_instance) return true;
  instance_ = std::make_unique<SingleInstance>(platform_.program_name);
  return instance_->Claim();
}

// On failure the object is dropped again, so Computer() returns null and Shutdown has no thread to
// end.
bool CKVS2App::StartComputer() {
  computer_ = std::make_unique<CompCall>(*platform_.engine, *platform_.poster);
  computer_->SetReporter(ComputerConditionBoxes());
  if (platform_.start_computer(*computer_)) return true;
  computer_->Exit();
  computer_.reset();
  return false;
}

// Missing sound does not stop start-up: a message is shown and wave_ stays null, so users of
// Wave() must expect null. Status() is read after TestDevice(), and any result other than ready or
// no device is reported with the memory text.
void CKVS2App::StartWavePlayer() {
  std::unique_ptr<AudioOutput> output = platform_.open_audio ? platform_.open_audio() : nullptr;
  if (!output) {
    show_exclamation(kNoSoundDeviceText);
    return;
  }
  wave_ = std::make_unique<CWavePlayer>(install_folder_, *platform_.poster, std::move(output));
  wave_->TestDevice();
  switch (wave_->Status()) {
    case kWaveReady:
      return;
    case kWaveNoDevice:
      show_exclamation(kNoSoundDeviceText);
      break;
    default:
      show_exclamation(kSoundMemoryText);
      break;
  }
  wave_.reset();
}

// The frame's constructor already calls the context and recent_files hooks, at a time when frame_
// and contents_ are still null. Context() therefore tests contents_, and recent_ has to be loaded
// before this runs. The contents come last because their builder is handed the finished frame.
void CKVS2App::BuildMainWindow() {
  FrameHooks hooks;
  hooks.run_command = [this](int id) { RouteCommand(id); };
  hooks.context = [this] { return Context(); };
  hooks.recent_files = [this] { return recent_.Entries(); };
  hooks.open_dropped = [this](const std::string& path) { OpenRecord(path); };
  hooks.may_close = [this] {
    AppDocument* document = contents_ ? contents_->Document() : nullptr;
    // A result of 0 from SaveModified keeps the window open; without a document nothing holds up
    // the close.
    return !document || document->SaveModified() != 0;
  };
  hooks.closed = [] { QCoreApplication::exit(0); };
  hooks.bitmaps_folder = install_folder_ + "bitmaps/";
  frame_ = std::make_unique<CMainFrame>(std::move(hooks));
  frame_->LoadWindowPos(*settings_);
  print_jobs_ = std::make_unique<RecordPrintJobs>(frame_.get());
  contents_ = platform_.build_contents(*this, *frame_);
}

void CKVS2App::LoadSettings() {
  SettingsLimits limits;
  limits.design_count = designs_.design_count;
  limits.piece_set_count = static_cast<int>(designs_.piece_sets.size());
  load_app_settings(*settings_, limits, game_, fields_);
}

void CKVS2App::SaveSettings() {
  save_app_settings(*settings_, game_, fields_);
  recent_.Save(*settings_);
}

// The flag is set first, so the destructor's call does nothing after an explicit one. The window
// position is saved while the frame still exists, and the contents go before the computer, the
// sound and the frame, which they can reach through the application.
void CKVS2App::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  if (started_ && settings_) {
    SaveSettings();
    if (frame_) frame_->SaveWindowPos(*settings_);
  }
  contents_.reset();
  designs_ = DesignConfig{};
  if (computer_) {
    computer_->Exit();
    computer_.reset();
  }
  wave_.reset();
  print_jobs_.reset();
  frame_.reset();
  instance_.reset();
}

// Takes a fresh snapshot on every call. The visibility of the toolbar and status bar keeps its
// default here; the frame fills it in.
CommandContext CKVS2App::Context() const {
  CommandContext context;
  context.mode = game_.mode;
  context.player_type[0] = game_.player_type[0];
  context.player_type[1] = game_.player_type[1];
  context.side_to_move = game_.banmen.teban;
  context.record_nodes = game_.kifu->Count();
  context.undo_allowed = game_.undo_allowed;
  context.tsume_short = game_.tsume_short;
  context.publisher_page_set = !pages_.publisher_url.empty();
  context.developer_page_set = !pages_.developer_url.empty();
  if (contents_) contents_->AddViewFacts(context);
  return context;
}

void CKVS2App::RouteCommand(int id) {
  CommandTarget* chain[] = {contents_ ? contents_->View() : nullptr,
                            contents_ ? contents_->Document() : nullptr, this};
  for (CommandTarget* target : chain) {
    if (target && target->OnCommand(id)) break;
  }
  // Done whichever target took the command, since any of them may have changed the game's path.
  NoteRecentPath();
}

void CKVS2App::NoteRecentPath() {
  if (game_.path == last_path_) return;
  last_path_ = game_.path;
  recent_.Add(game_.path);
}

int CKVS2App::OpenRecord(const std::string& path) {
  AppDocument* document = contents_ ? contents_->Document() : nullptr;
  if (!document) return 0;
  // While no record may be opened the document says so; there is nothing to save first.
  const bool may_open = command_state(kCmdFileOpen, Context()).enabled;
  // A result of 0 from SaveModified abandons the opening and leaves the current record in place.
  if (may_open && document->SaveModified() == 0) return 0;
  const int opened = document->OpenDocument(path);
  NoteRecentPath();
  return opened;
}

void CKVS2App::OpenRecentFile(int index) {
  const std::vector<std::string>& entries = recent_.Entries();
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  // Copied because entries refers to the live list, which OpenRecord can change through
  // NoteRecentPath.
  const std::string path = entries[index];
  // Read before the opening, which may change the mode. The entry is removed only when opening was
  // allowed, failed, and the file no longer exists; a cancelled save question for an existing file
  // keeps it.
  const bool may_open = command_state(kCmdFileOpen, Context()).enabled;
  if (OpenRecord(path) != 1 && may_open && !std::filesystem::exists(path)) recent_.Remove(index);
}

bool CKVS2App::OpenPage(const std::string& target) {
  if (target.empty()) return false;
  const PageOpener& opener = platform_.open_page;
  return opener ? opener(target) : desktop_page_opener()(target);
}

void CKVS2App::RaiseMainWindow() {
  if (!frame_) return;
  // Clears just the minimized bit, so a window that was maximized before comes back maximized.
  if (frame_->isMinimized()) frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
  frame_->show();
  frame_->raise();
  frame_->activateWindow();
  // A modal box is raised after the frame, or the frame would cover the box that blocks it.
  if (QWidget* popup = QApplication::activeModalWidget()) {
    popup->raise();
    popup->activateWindow();
  }
}

bool CKVS2App::OnCommand(int id) {
  switch (id) {
    case kCmdAbout:
      if (contents_) contents_->RunAboutBox();
      return true;
    case kCmdHelpManual:
      OpenPage(pages_.manual_path);
      return true;
    case kCmdPublisherPage:
      OpenPage(pages_.publisher_url);
      return true;
    case kCmdDeveloperPage:
      OpenPage(pages_.developer_url);
      return true;
    // Printing itself is the board view's (it prints from a copy of the game);
    // the printer set-up belongs to the application.
    case kCmdPrintSetup:
      print_jobs_->PageSetup();
      return true;
    case kCmdAppExit:
      if (frame_) frame_->close();
      return true;
    default:
      // Undoes the frame's numbering of the recent entries: kCmdRecentFirst + 2 opens index 2.
      if (id >= kCmdRecentFirst && id <= kCmdRecentLast) {
        OpenRecentFile(id - kCmdRecentFirst);
        return true;
      }
      return false;
  }
}
