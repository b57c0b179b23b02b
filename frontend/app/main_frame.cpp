/*
 * Builds the menus, toolbar and status bar from constant tables, with one QAction per command kept
 * in actions_ and shared between menu and toolbar. A triggered action goes through Run, which asks
 * the command's rule again, switches the two bars itself and hands other commands to the owner's
 * hook. UpdateCommandStates copies the rules' answers onto the actions, on a timer, before a menu
 * opens and after a command or a drop. Closing captures the window placement and bar state, which
 * SaveWindowPos writes later.
 */
#include "frontend/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QUrl>

#include "frontend/app/app_settings.h"
#include "frontend/ui/texts.h"

namespace {

// Five updates a second pick up changes that did not pass through Run, so toolbar buttons follow
// the game without a menu being opened.
constexpr int kIdleUpdateMs = 200;
// Both the side of a cell in the toolbar strip and the icon size, in pixels.
constexpr int kToolBarButton = 24;

// A menu line: a command, a separator (0), or the place of the recent files (-1).
constexpr int kSeparator = 0;
constexpr int kRecentPlace = -1;

// One top-level menu; items are added in the order given here.
struct MenuLayout {
  const char* title;
  std::vector<int> items;
  bool replay_submenu = false;  // ends with the 棋譜再生 popup
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<MenuLayout>& menu_layouts() {
  static const std::vector<MenuLayout> layouts = {
      {kMenuFile,
       {kCmdStartMenu, kCmdFileOpen, kCmdFileSave, kCmdSavePosition, kSeparator, kCmdPrint,
        kCmdPrintPreview, kCmdPrintSetup, kSeparator, kCmdSettings, kSeparator, kRecentPlace,
        kSeparator, kCmdAppExit}},
      {kMenuGame,
       {kCmdCertification, kCmdNormalGame, kSeparator, kCmdSuspend, kCmdResume, kSeparator,
        kCmdMatta, kCmdResign, kCmdHint}},
      {kMenuView,
       {kCmdToolBar, kCmdStatusBar, kCmdRecordWindow, kSeparator, kCmdArrangeWindows,
        kCmdReverseBoard},
       true},
      {kMenuHelp, {kCmdHelpManual, kSeparator, kCmdAbout, kSeparator, kCmdPublisherPage, kCmdDeveloperPage}},
  };
  return layouts;
}

constexpr int kReplayItems[] = {kCmdRecordFirst, kCmdReplayBackward, kCmdRecordPrev,
                                kCmdReplayStop, kCmdRecordNext, kCmdReplayForward,
                                kCmdRecordLast};

// The toolbar: 0 is a separator.
constexpr int kToolBarItems[] = {kCmdStartMenu, kSeparator, kCmdSuspend, kCmdResume,
                                 kCmdResign, kCmdMatta, kCmdHint, kSeparator,
                                 kCmdRecordFirst, kCmdReplayBackward, kCmdRecordPrev,
                                 kCmdReplayStop, kCmdRecordNext, kCmdReplayForward,
                                 kCmdRecordLast};

// A text drawn as the button's picture when the strip has no cell for it.
struct ButtonGlyph {
  int id;
  const char* glyph;
};
constexpr ButtonGlyph kGlyphs[] = {
    {kCmdStartMenu, "≡"}, {kCmdSuspend, "中"}, {kCmdResume, "再"}, {kCmdResign, "投"},
    {kCmdMatta, "待"},    {kCmdHint, "？"},    {kCmdRecordFirst, "|◀"},
    {kCmdReplayBackward, "◀◀"}, {kCmdRecordPrev, "◀"}, {kCmdReplayStop, "■"},
    {kCmdRecordNext, "▶"}, {kCmdReplayForward, "▶▶"}, {kCmdRecordLast, "▶|"},
};

// Null for an id without a caption; MakeAction then creates the action with an empty text and no
// tips.
const CommandCaption* caption_of(int id) {
  for (const CommandCaption& c : kCommandCaptions) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// The toolbar strip holds one 24 x 24 button for each toolbar command, in the
// toolbar's order.
constexpr const char* kToolBarStrip = "toolbar.png";
constexpr const char* kProgramIcon = "korvane2.png";

// Button `index` of the strip, or a null icon when the strip is too short.
QIcon strip_icon(const QImage& strip, int index) {
  // Index 2 starts at x = 48 and needs a strip at least 72 pixels wide.
  const int x = index * kToolBarButton;
  if (strip.isNull() || strip.height() < kToolBarButton || strip.width() < x + kToolBarButton) return {};
  return QIcon(QPixmap::fromImage(strip.copy(x, 0, kToolBarButton, kToolBarButton)));
}

QIcon glyph_icon(const char* glyph) {
  QPixmap pixmap(kToolBarButton, kToolBarButton);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = painter.font();
  // The size is taken after decoding, so it counts characters and not UTF-8 bytes: "中" is 1 and
  // gets 16 pixels, "▶▶" is 2 and gets 11 to fit the 24-pixel button.
  font.setPixelSize(QString::fromUtf8(glyph).size() > 1 ? 11 : 16);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(40, 40, 40));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(glyph));
  return QIcon(pixmap);
}

// Has to agree with the rules that report a check mark, because UpdateCommandStates passes the
// mark on to checkable actions only. A new command with a mark needs an entry here as well as a
// rule.
bool checkable(int id) {
  switch (id) {
    case kCmdToolBar: case kCmdStatusBar: case kCmdRecordWindow: case kCmdReverseBoard:
    case kCmdShortThink: case kCmdLongThink:
      return true;
    default:
      return false;
  }
}

// Other ids get an empty key sequence, which leaves the action without a shortcut.
QKeySequence shortcut_of(int id) {
  switch (id) {
    case kCmdStartMenu: return QKeySequence(Qt::CTRL | Qt::Key_N);
    case kCmdFileOpen: return QKeySequence(Qt::CTRL | Qt::Key_O);
    case kCmdFileSave: return QKeySequence(Qt::CTRL | Qt::Key_S);
    case kCmdPrint: return QKeySequence(Qt::CTRL | Qt::Key_P);
    default: return {};
  }
}

// Takes the first URL that is an existing local file. Folders and web addresses are passed over,
// and when several files are dropped the later ones are ignored.
std::optional<std::string> record_path_of(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) return url.toLocalFile().toStdString();
  }
  return std::nullopt;
}

}  // namespace

// The bars are built before the first UpdateCommandStates, which reads their visibility. The
// owner's recent_files and context hooks are already called from here, before the owner holds a
// pointer to the frame, so they must cope with that.
CMainFrame::CMainFrame(FrameHooks hooks) : hooks_(std::move(hooks)) {
  setWindowTitle(QString::fromUtf8(kAppTitle));
  const QPixmap program_icon(QString::fromStdString(hooks_.bitmaps_folder + kProgramIcon));
  // A missing or unreadable picture gives a null pixmap, and the window keeps its default icon.
  if (!program_icon.isNull()) setWindowIcon(QIcon(program_icon));
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  setAcceptDrops(true);
  QObject::connect(&idle_update_, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
  idle_update_.start(kIdleUpdateMs);
  UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

// A second request for the same id returns the first action, so menu and toolbar show the same
// enabled state and mark, and a shortcut is registered once. The frame is the parent and deletes
// the actions.
QAction* CMainFrame::MakeAction(int id) {
  if (auto found = actions_.find(id); found != actions_.end()) return found->second;
  const CommandCaption* caption = caption_of(id);
  auto* action = new QAction(QString::fromUtf8(caption ? caption->menu : ""), this);
  if (caption) {
    action->setToolTip(QString::fromUtf8(caption->tip));
    action->setStatusTip(QString::fromUtf8(caption->tip));
  }
  action->setCheckable(checkable(id));
  action->setShortcut(shortcut_of(id));
  action->setData(id);
  QObject::connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  actions_[id] = action;
  return action;
}

void CMainFrame::BuildMenus() {
  for (const MenuLayout& menu_layout : menu_layouts()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menu_layout.title));
    for (int item : menu_layout.items) {
      if (item == kSeparator) {
        menu->addSeparator();
      } else if (item == kRecentPlace) {
        file_menu_ = menu;
        // An invisible separator marks the place: FillRecentFiles inserts its entries before it,
        // so they stay in position however often they are replaced.
        recent_anchor_ = menu->addSeparator();
        recent_anchor_->setVisible(false);
      } else {
        menu->addAction(MakeAction(item));
      }
    }
    if (menu_layout.replay_submenu) {
      QMenu* replay = menu->addMenu(QString::fromUtf8(kMenuReplay));
      for (int item : kReplayItems) replay->addAction(MakeAction(item));
      // The submenu updates on its own opening too, as the game may have moved on while the parent
      // menu stood open.
      QObject::connect(replay, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      if (menu == file_menu_) FillRecentFiles();
      UpdateCommandStates();
    });
  }
  FillRecentFiles();
}

// Replaces the old entries with the current list. These actions are kept out of actions_, so
// UpdateCommandStates does not touch them and the "no recent file" line stays disabled.
void CMainFrame::FillRecentFiles() {
  if (!file_menu_) return;
  for (QAction* action : recent_actions_) {
    file_menu_->removeAction(action);
    delete action;
  }
  recent_actions_.clear();
  const std::vector<std::string> files = hooks_.recent_files ? hooks_.recent_files() : std::vector<std::string>{};
  if (files.empty()) {
    auto* none = new QAction(QString::fromUtf8(kMenuNoRecentFile), this);
    none->setEnabled(false);
    file_menu_->insertAction(recent_anchor_, none);
    recent_actions_.push_back(none);
    return;
  }
  // At most four entries are shown. The id carries the index, which the application gets back by
  // subtracting kCmdRecentFirst.
  for (size_t i = 0; i < files.size() && i < 4; ++i) {
    const int id = kCmdRecentFirst + static_cast<int>(i);
    // The path is filled in last, so a percent sign in it is not taken for a placeholder. The
    // first entry reads "&1 " and the path, which makes 1 its menu key.
    const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i]));
    auto* action = new QAction(text, this);
    action->setData(id);
    QObject::connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    file_menu_->insertAction(recent_anchor_, action);
    recent_actions_.push_back(action);
  }
}

void CMainFrame::BuildToolBar() {
  tool_bar_ = new QToolBar(QString::fromUtf8(kToolBarTitle), this);
  tool_bar_->setObjectName("ToolBar");  // the bar state names it
  tool_bar_->setIconSize(QSize(kToolBarButton, kToolBarButton));
  tool_bar_->setMovable(true);
  tool_bar_->setFloatable(true);
  tool_bar_->setAllowedAreas(Qt::AllToolBarAreas);
  const QImage strip(QString::fromStdString(hooks_.bitmaps_folder + kToolBarStrip));
  int button = 0;
  for (int item : kToolBarItems) {
    if (item == kSeparator) {
      tool_bar_->addSeparator();
      continue;
    }
    QAction* action = MakeAction(item);
    // The counter moves on for buttons but not for separators: kCmdSuspend stands third in the
    // table, after a separator, and uses strip cell 1.
    QIcon icon = strip_icon(strip, button++);
    for (const ButtonGlyph& g : kGlyphs) {
      // The first match makes the icon non-null, so the remaining glyphs are passed over.
      if (icon.isNull() && g.id == item) icon = glyph_icon(g.glyph);
    }
    action->setIcon(icon);
    tool_bar_->addAction(action);
  }
  addToolBar(Qt::TopToolBarArea, tool_bar_);
}

void CMainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  message_pane_ = new QLabel(QString::fromUtf8(kPaneReady), bar);
  bar->addWidget(message_pane_, 1);
  const char* initial[] = {kPaneModeInitial, kPaneSideInitial, kPaneThinkingInitial};
  for (int i = 0; i < 3; ++i) {
    panes_[i] = new QLabel(QString::fromUtf8(initial[i]), bar);
    panes_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The initial text sets the minimum width, so a pane does not shrink when a shorter text
    // replaces it.
    panes_[i]->setMinimumWidth(panes_[i]->sizeHint().width());
    panes_[i]->setAlignment(Qt::AlignCenter);
    bar->addPermanentWidget(panes_[i]);
  }
  // Cleared only now, after its initial text has served to measure the width.
  panes_[2]->clear();
}

// Pane 0 is the message pane and 1 to 3 map to panes_[0] to panes_[2]; any other number is
// ignored.
void CMainFrame::SetStatusPane(int pane, const std::string& text) {
  QLabel* label = pane == 0 ? message_pane_ : (pane >= 1 && pane <= 3 ? panes_[pane - 1] : nullptr);
  if (label) label->setText(QString::fromStdString(text));
}

// Uses the same numbering as SetStatusPane and gives an empty string for an unknown pane.
std::string CMainFrame::StatusPane(int pane) const {
  const QLabel* label = pane == 0 ? message_pane_ : (pane >= 1 && pane <= 3 ? panes_[pane - 1] : nullptr);
  return label ? label->text().toStdString() : std::string();
}

// Null for an id that has no menu or toolbar action, and for the recent-file entries, which are
// not in the map.
QAction* CMainFrame::Action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

CommandContext CMainFrame::Context() const {
  CommandContext context = hooks_.context ? hooks_.context() : CommandContext{};
  // isHidden() tells whether the bar itself was hidden, so a bar still counts as shown while the
  // frame has not yet appeared; isVisible() would say no then.
  context.tool_bar_visible = tool_bar_ && !tool_bar_->isHidden();
  context.status_bar_visible = !statusBar()->isHidden();
  return context;
}

// One context serves the whole pass, so the actions cannot disagree about the state of the game.
void CMainFrame::UpdateCommandStates() {
  const CommandContext context = Context();
  for (auto& [id, action] : actions_) {
    const CommandState state = command_state(id, context);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
  }
}

void CMainFrame::Run(int id) {
  // A command that was disabled since the menu or the button was shown does nothing.
  if (!command_state(id, Context()).enabled) return;
  switch (id) {
    case kCmdToolBar:
      // Showing the bar exactly when it is hidden makes this a toggle.
      tool_bar_->setVisible(tool_bar_->isHidden());
      break;
    case kCmdStatusBar:
      statusBar()->setVisible(statusBar()->isHidden());
      break;
    default:
      if (hooks_.run_command) hooks_.run_command(id);
      break;
  }
  // Qt has already flipped the mark of a checkable action that was clicked; this sets it back to
  // what the state really is.
  UpdateCommandStates();
}

WindowPlacement CMainFrame::CurrentPlacement() const {
  WindowPlacement p;
  // For a maximized or minimized window the normal geometry is stored, so that restoring it later
  // gives the former size. If Qt has none yet, the current geometry has to do.
  const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
  p.left = normal.left();
  p.top = normal.top();
  // Left plus width, because QRect::right() is one less: left 100 and width 800 give 900 here, and
  // LoadWindowPos gets 800 back by subtracting.
  p.right = normal.left() + normal.width();
  p.bottom = normal.top() + normal.height();
  p.show_command = isMinimized() ? kShowMinimized : (isMaximized() ? kShowMaximized : kShowNormal);
  // Also set for a window that was minimized while maximized, so that state is not lost.
  p.flags = isMaximized() || (isMinimized() && (windowState() & Qt::WindowMaximized))
                ? kPlacementRestoreToMaximized
                : 0;
  return p;
}

// Needs the bars in place, since restoreState finds the toolbar by its object name. Maximizing is
// only remembered here and not carried out.
void CMainFrame::LoadWindowPos(Settings& settings, int start_show) {
  const StartPlacement start = start_placement(settings.Read(kSettingsGroup, "WindowPos"), start_show);
  maximize_after_start_ = start.maximize_after_start;
  const WindowPlacement& p = start.placement;
  // Width and height are at least 100, so a stored left of 50 and right of 60 still gives a window
  // 100 wide.
  setGeometry(p.left, p.top, std::max(p.right - p.left, 100), std::max(p.bottom - p.top, 100));
  if (const auto state = settings.Read(kBarStateGroup, kBarStateName)) RestoreBarState(*state);
}

// After an accepted close the values captured in closeEvent are written, as the window is hidden
// by then; otherwise the present ones are.
void CMainFrame::SaveWindowPos(Settings& settings) {
  const WindowPlacement placement = placement_at_close_.value_or(CurrentPlacement());
  settings.Write(kSettingsGroup, "WindowPos", format_window_placement(placement));
  settings.Write(kBarStateGroup, kBarStateName, closed_ ? state_at_close_ : BarState());
}

// The status bar's visibility, then the toolbar's place and visibility:
// "S1:" + base64 of QMainWindow::saveState.
std::string CMainFrame::BarState() const {
  return std::string(statusBar()->isHidden() ? "S0:" : "S1:") + saveState().toBase64().toStdString();
}

// A text without the "S", digit and colon prefix is ignored and the bars stay as they are. "S0:"
// hides the status bar, any other second character shows it, and the toolbar state starts at index
// 3.
void CMainFrame::RestoreBarState(const std::string& text) {
  if (text.size() < 3 || text[0] != 'S' || text[2] != ':') return;
  statusBar()->setVisible(text[1] != '0');
  restoreState(QByteArray::fromBase64(QByteArray::fromStdString(text.substr(3))));
}

void CMainFrame::MaximizeNow() { showMaximized(); }

void CMainFrame::RedockToolBar() {
  removeToolBar(tool_bar_);
  addToolBar(Qt::TopToolBarArea, tool_bar_);
  // removeToolBar also hides the toolbar, so it has to be shown again.
  tool_bar_->show();
}

// A refusal from may_close keeps the window open and captures nothing. Otherwise placement and bar
// state are taken while the window still stands, and the closed hook comes last because it ends
// the event loop.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (hooks_.may_close && !hooks_.may_close()) {
    event->ignore();
    return;
  }
  placement_at_close_ = CurrentPlacement();
  state_at_close_ = BarState();
  closed_ = true;
  idle_update_.stop();
  event->accept();
  if (hooks_.closed) hooks_.closed();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here Qt does not deliver the drop, so dragging anything but an existing
  // local file has no effect.
  if (record_path_of(event->mimeData())) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const auto path = record_path_of(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // The frame comes forward before the hook runs, since opening may first ask about saving the
  // current record.
  activateWindow();
  if (hooks_.open_dropped) hooks_.open_dropped(*path);
  // A drop does not pass through Run, so the states are refreshed here.
  UpdateCommandStates();
}
