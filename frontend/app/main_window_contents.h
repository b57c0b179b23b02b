// What the application puts inside the main frame: the document, the board
// view with its widget, and the windows they use (question boxes, record
// window, game dialogs, file dialogs). The application talks to them only
// through this interface, so start-up, settings, exit and the frame run in
// tests with a stand-in; BuildMainWindowContents joins the real ones.
#pragma once

#include <memory>
#include <string>

#include "frontend/app/command_table.h"
#include "frontend/ui/command_ids.h"

class CKVS2App;
class CMainFrame;

// The document as the application uses it.
class AppDocument : public CommandTarget {
 public:
  // Opens a record (command line, dropped file, recent file): 1 on success;
  // otherwise the document has said why and the game is unchanged.
  virtual int OpenDocument(const std::string& path) = 0;
  // Before a record is replaced or the program ends: 1 go on, 0 stop.
  virtual int SaveModified() = 0;
};

class MainWindowContents {
 public:
  virtual ~MainWindowContents() = default;
  // The first two targets of a command, either may be null.
  virtual CommandTarget* View() = 0;
  virtual AppDocument* Document() = 0;
  // Adds the view's facts (record window, orientation).
  virtual void AddViewFacts(CommandContext& context) const = 0;
  virtual void RunAboutBox() = 0;
};

// The program's contents, built into `frame` once the application has
// loaded its data, its settings and started the computer player.
std::unique_ptr<MainWindowContents> BuildMainWindowContents(CKVS2App& app, CMainFrame& frame);
