/*
 * Measures the text and captions, hands the sizes to ComputeNoticeLayout and applies the returned
 * rectangles to the window, label and buttons, all during construction. Each way of closing passes
 * its own code to done(), which exec() returns. QtNoticeBoxes lists the boxes it is running, so
 * CloseOpen can end one while its Ask call is still waiting in exec().
 */
#include "frontend/dialogs/notice_dlg.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "frontend/dialogs/notice_layout.h"
#include "frontend/images/fitted_text.h"

namespace {

// The button size of the dialog's resource; wider when a caption needs it.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kFontPixels = 14;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Falls back to the primary screen's usable area, and without a screen to an empty rectangle at
// the origin.
NoticeRect main_window_rect(QWidget* main_window) {
  QRect rect;
  if (main_window) {
    rect = main_window->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    rect = screen->availableGeometry();
  }
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

CNoticeDlg::CNoticeDlg(const NoticeRequest& request, QWidget* main_window)
    : QDialog(main_window), message_(new QLabel(this)) {
  // Must precede Layout, which measures the lines with the dialog's font.
  setFont(GothicFont(kFontPixels, false, true));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Layout(request, main_window);
}

void CNoticeDlg::Layout(const NoticeRequest& request, QWidget* main_window) {
  setWindowTitle(qs(request.caption));

  const QFontMetrics metrics(font());
  const std::vector<std::string> lines = SplitNoticeLines(request.text, false);
  NoticeLayoutInput input;
  QStringList shown;
  for (const std::string& line : lines) {
    const QString text = qs(line);
    input.line_sizes.push_back({metrics.horizontalAdvance(text), metrics.height()});
    shown << text;
  }
  // The box is sized for the lines without the empty ones; it shows them so.
  message_->setText(shown.join('\n'));
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  std::vector<std::string> captions = SplitNoticeLines(request.buttons, true);
  // ComputeNoticeLayout places at most three buttons; cutting here keeps buttons_ and its
  // rectangles the same length.
  if (captions.size() > 3) captions.resize(3);
  input.button = {kButtonWidth, kButtonHeight};
  for (size_t i = 0; i < captions.size(); ++i) {
    auto* button = new QPushButton(qs(captions[i]), this);
    // Otherwise a button would become the default on gaining focus, and Enter would no longer mean
    // the first one.
    button->setAutoDefault(false);
    // One width serves all buttons: hints of 60, 95 and 70 give 95, while hints up to 80 leave it
    // at 80.
    input.button.width = std::max(input.button.width, button->sizeHint().width());
    const int result = static_cast<int>(i);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_.push_back(button);
  }
  if (!buttons_.empty()) {
    buttons_.front()->setDefault(true);
    buttons_.front()->setFocus();
  }
  input.button_count = static_cast<int>(buttons_.size());

  // The frame is known only once the window exists; a shown window tells.
  winId();
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  input.frame = {std::max(0, frame.width() - client.width()),
                 std::max(0, frame.height() - client.height())};
  input.x_spec = request.x_spec;
  input.y_spec = request.y_spec;
  input.main_window = main_window_rect(main_window);

  const NoticeLayout layout = ComputeNoticeLayout(input);
  // The size set here is the client's, while move() takes the corner of the outer frame; the
  // layout supplies each in its own terms.
  setFixedSize(layout.client.width, layout.client.height);
  move(layout.window.x, layout.window.y);
  message_->setGeometry(layout.message.x, layout.message.y, layout.message.width,
                        layout.message.height);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const NoticeRect& r = layout.buttons[i];
    buttons_[i]->setGeometry(r.x, r.y, r.width, r.height);
  }
}

void CNoticeDlg::CloseFromOutside() { done(kClosedFromOutside); }

// This box is not entered in any QtNoticeBoxes list, so CloseOpen does not reach it.
int NoticeBox(const NoticeRequest& request, QWidget* main_window) {
  CNoticeDlg box(request, main_window);
  return box.exec();
}

int QtNoticeBoxes::Ask(const NoticeRequest& request) {
  CNoticeDlg box(request, main_window_);
  // exec() runs a nested event loop in which another Ask may start, hence a list. The entry points
  // to a local object and has to be gone before this function returns.
  open_.push_back(&box);
  const int result = box.exec();
  open_.erase(std::find(open_.begin(), open_.end(), &box));
  return result;
}

void QtNoticeBoxes::CloseOpen() {
  // Ends just the innermost box; its own Ask removes the entry once exec() returns.
  if (!open_.empty()) open_.back()->CloseFromOutside();
}
