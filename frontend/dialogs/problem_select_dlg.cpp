/*
 * Hosts the problem grid with a results line and two buttons, and ends accepted when the grid
 * reports a choice or rejected by the end button. Press and release travel from the widget through
 * the handlers to grid_, which calls back to accept. Showing the dialog runs Initialize, so the
 * host must have filled the grid by then.
 */
#include "frontend/dialogs/problem_select_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "frontend/dialogs/palette_static_widget.h"
#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {
// The band above the grid that holds the instruction, the results line and
// the two buttons.
constexpr int kTopBand = 64;
constexpr int kButtonWidth = 84;
// Two buttons and their gaps take 2 * 26 + 4 = 56 of the band's 64 pixels.
constexpr int kButtonHeight = 26;
}  // namespace

CProblemSelectDlg::CProblemSelectDlg(QWidget* parent)
    : QDialog(parent),
      grid_widget_(new PaletteStaticWidget(grid_, true, this)),
      instruction_(new QLabel(kProblemSelectInstruction, this)),
      results_(new QLabel(this)),
      reset_(new QPushButton(kProblemSelectReset, this)),
      end_(new QPushButton(kProblemSelectEnd, this)) {
  setWindowTitle(kProblemSelectCaption);
  setFont(GothicFont(13, false, true));
  // Otherwise Enter in the dialog could press one of the buttons.
  reset_->setAutoDefault(false);
  end_->setAutoDefault(false);
  connect(reset_, &QPushButton::clicked, this, [this] { OnReset(); });
  connect(end_, &QPushButton::clicked, this, &QDialog::reject);
  grid_.SetEndDialog([this] { accept(); });
  grid_widget_->SetPressHandler([this](unsigned f, int x, int y) { grid_.OnPress(f, x, y); });
  grid_widget_->SetReleaseHandler([this](unsigned f, int x, int y) { grid_.OnRelease(f, x, y); });
}

CProblemSelectDlg::~CProblemSelectDlg() = default;

void CProblemSelectDlg::SetResultsLine(const std::string& line) {
  results_->setText(QString::fromStdString(line));
}

void CProblemSelectDlg::Initialize() {
  // The host and showEvent may both call this; a second run would load the background again.
  if (initialized_) return;
  initialized_ = true;
  const QSize outer = grid_widget_->OuterSizeFor(kGridClient, kGridClient);
  const int e = outer.width();
  const int b = kTopBand;
  setFixedSize(e, b + outer.height());
  grid_widget_->setGeometry(0, b, e, outer.height());
  grid_.SetClientSize(kGridClient, kGridClient);
  grid_.LoadBackground();
  // Both buttons right-aligned 8 pixels inside the grid's edge, stacked just
  // above it; the texts to their left.
  end_->setGeometry(e - kButtonWidth - 8, b - kButtonHeight - 2, kButtonWidth, kButtonHeight);
  reset_->setGeometry(e - kButtonWidth - 8, b - 2 * kButtonHeight - 4, kButtonWidth,
                      kButtonHeight);
  // With e = 364 the buttons start at 272 and the text is 260 wide, ending at 266.
  const int text_width = e - kButtonWidth - 8 - 12;
  instruction_->setGeometry(6, 6, text_width, 20);
  results_->setGeometry(12, 34, text_width - 6, 20);
}

void CProblemSelectDlg::showEvent(QShowEvent* event) {
  Initialize();
  QDialog::showEvent(event);
}

void CProblemSelectDlg::OnReset() {
  // Nothing to clear, so no question.
  if (std::all_of(grid_.states.begin(), grid_.states.end(), [](int s) { return s == 0; })) return;
  MessageBoxRequest question;
  question.text = kProblemSelectResetQuestion;
  question.icon = MessageBoxIcon::kExclamation;
  question.buttons = MessageBoxButtons::kYesNo;
  question.default_button = MessageBoxResult::kYes;
  if (show_message_box(question) != MessageBoxResult::kYes) return;
  // Clears the dialog's copy; RunProblemSelect hands the states back to its caller after the
  // dialog ends.
  grid_.states.fill(CProblemGridStatic::kUntried);
  grid_.Render();
  // Render draws into the surface but does not ask for a repaint.
  grid_widget_->update();
}
