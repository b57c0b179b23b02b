/*
 * Shows a title, three exclusive radio buttons and one answer button; Selection() reads the radios
 * back once exec() has returned.
 */
#include "frontend/dialogs/nintei_question_dlg.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"

// The window flags ask for a title bar without a close button, which leaves the answer button as
// the visible way out; Esc still rejects, as in any QDialog.
CNinteiQuestionDlg::CNinteiQuestionDlg(const std::array<std::string, 3>& choices,
                                       const std::string& caption, int x, int y, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      answer_(new QPushButton(kQuestionAnswer, this)) {
  setWindowTitle(kQuestionCaption);
  setFont(GothicFont(14, false, true));
  auto* layout = new QVBoxLayout(this);
  // The test for empty comes before the trimming, so only a caption without any characters gets
  // the default title.
  auto* title = new QLabel(caption.empty() ? QString(kQuestionTitleDefault)
                                           : QString::fromStdString(caption).trimmed(),
                           this);
  layout->addWidget(title);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(QString::fromStdString(choices[i]), this);
    group->addButton(choices_[i], i);
    layout->addWidget(choices_[i]);
  }
  // Enter answers as well, even with no radio checked; Selection() then gives -1.
  answer_->setDefault(true);
  connect(answer_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(answer_, 0, Qt::AlignHCenter);
  setMinimumWidth(260);
  move(x, y);
}

int CNinteiQuestionDlg::Selection() const {
  for (int i = 0; i < 3; ++i) {
    if (choices_[i]->isChecked()) return i;
  }
  return -1;
}
