/*
 * Offers two exclusive radio buttons, whose array index is the course number, with a start button
 * that accepts and a cancel button that rejects.
 */
#include "frontend/dialogs/nintei_course_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"

CNinteiCourseDlg::CNinteiCourseDlg(int course, QWidget* parent) : QDialog(parent) {
  setWindowTitle(kCourseCaption);
  setFont(GothicFont(14, false, true));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  const char* labels[2] = {kCourseChoice0, kCourseChoice1};
  for (int i = 0; i < 2; ++i) {
    radios_[i] = new QRadioButton(labels[i], this);
    group->addButton(radios_[i], i);
    layout->addWidget(radios_[i]);
  }
  // Other values leave both radios unchecked. The start button accepts in that state too, so a
  // caller has to expect -1 from Course().
  if (course == 0 || course == 1) radios_[course]->setChecked(true);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(kCourseStart, QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(kCancelButton, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Reads the radios themselves, so it must be called while the dialog object still exists, also
// after a cancel.
int CNinteiCourseDlg::Course() const {
  for (int i = 0; i < 2; ++i) {
    if (radios_[i]->isChecked()) return i;
  }
  return -1;
}
