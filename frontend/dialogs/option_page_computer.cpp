/*
 * Keeps the settings in values_ and mirrors them in the controls. ShowMembers copies values to
 * controls, and Read copies them back only if the number fields pass ReadComputerFields. A new
 * measurement changes the stored speed and then redisplays everything.
 */
#include "frontend/dialogs/option_page_computer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {

// An index outside the list clears the selection instead of picking a wrong item; Read would then
// store -1.
void select_index(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

COptionPageComputer::COptionPageComputer(const ComputerPageValues& values, Remeasure remeasure,
                                         QWidget* parent)
    : QWidget(parent),
      values_(values),
      remeasure_(std::move(remeasure)),
      ponder_(new QCheckBox(kComputerPonder, this)),
      book_(new QComboBox(this)),
      speed_(new QLineEdit(this)),
      remeasure_button_(new QPushButton(kComputerRemeasure, this)),
      senkei_(new QComboBox(this)),
      memory_(new QLineEdit(this)) {
  // The items must be in place before ShowMembers runs, because select_index checks against the
  // item count.
  for (const char* item : kComputerBookItems) book_->addItem(item);
  for (const char* item : kComputerStrategyItems) senkei_->addItem(item);

  auto* layout = new QFormLayout(this);
  layout->addRow(ponder_);
  layout->addRow(kComputerBook, book_);
  auto* speed_row = new QHBoxLayout;
  speed_row->addWidget(speed_, 1);
  speed_row->addWidget(remeasure_button_);
  layout->addRow(kComputerSpeed, speed_row);
  layout->addRow(kComputerStrategy, senkei_);
  auto* memory_row = new QHBoxLayout;
  memory_row->addWidget(memory_, 1);
  memory_row->addWidget(new QLabel(kComputerMemoryUnit, this));
  QString range = QString::fromUtf8(kComputerMemoryRange);
  // The text holds a %d placeholder, filled by plain replacement with the upper memory limit.
  range.replace("%d", QString::number(values_.memory_max_mb));
  memory_row->addWidget(new QLabel(range, this));
  layout->addRow(kComputerMemory, memory_row);

  // Without a measuring function the button stays visible but disabled.
  remeasure_button_->setEnabled(static_cast<bool>(remeasure_));
  connect(remeasure_button_, &QPushButton::clicked, this, [this] { OnRemeasure(); });
  ShowMembers();
}

void COptionPageComputer::ShowMembers() {
  ponder_->setChecked(values_.ponder != 0);
  select_index(book_, values_.book_size);
  speed_->setText(QString::number(values_.dojo_speed));
  select_index(senkei_, values_.preferred_senkei);
  memory_->setText(QString::number(values_.memory_mb));
}

bool COptionPageComputer::Read() {
  // Works on a copy, so a rejected entry leaves values_ untouched, and members without a control
  // here keep their values.
  ComputerPageValues read = values_;
  if (std::optional<FieldError> error = ReadComputerFields(
          speed_->text().toStdString(), memory_->text().toStdString(), read)) {
    show_exclamation(error->message);
    // Any error not about memory is taken to concern the speed field. Selecting its text lets the
    // user type straight over it.
    QLineEdit* field = error->field == FieldError::kMemory ? memory_ : speed_;
    field->setFocus();
    field->selectAll();
    return false;
  }
  read.ponder = ponder_->isChecked() ? 1 : 0;
  // The index is -1 when nothing is selected, and it is stored as such.
  read.book_size = book_->currentIndex();
  read.preferred_senkei = senkei_->currentIndex();
  values_ = read;
  return true;
}

void COptionPageComputer::OnRemeasure() {
  if (!remeasure_) return;
  const std::optional<int> ms = remeasure_();
  // No result means no change: the stored speed and any unread edits stay as they are.
  if (!ms) return;
  values_.dojo_speed = static_cast<unsigned>(*ms);
  // The controls are refreshed from the members, as the page does after a
  // measurement: edits not yet read give way to them.
  ShowMembers();
}
