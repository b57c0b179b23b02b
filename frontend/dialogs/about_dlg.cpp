/*
 * Builds and runs a modal box with the program's name and version above the system's name and
 * memory figures. RunAboutBox reads the figures, the two line functions turn them into text and
 * the constructor lays that text out, so the box shows the values read when it was opened.
 */
#include "frontend/dialogs/about_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdio>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "platform/system_info.h"

namespace {
// Shifting by 20 divides by 1048576 and rounds down, so 1572864 bytes give 1.
int megabytes(uint64_t bytes) { return static_cast<int>(bytes >> 20); }
}  // namespace

std::string AboutOsLine(const std::string& system_name) {
  return system_name.empty() ? std::string("Unknown OS") : system_name;
}

std::string AboutMemoryLine(const MemoryStatus& memory) {
  char line[96];
  // Four numbers of at most 11 characters and 24 fixed ones need 69 bytes with the terminator, so
  // the line is not cut.
  std::snprintf(line, sizeof line, "Total:%dMB+%dMB  Avail:%dMB+%dMB",
                megabytes(memory.total_physical), megabytes(memory.total_swap),
                megabytes(memory.available_physical), megabytes(memory.available_swap));
  return line;
}

CAboutDlg::CAboutDlg(const std::string& os, const std::string& memory, QWidget* parent)
    : QDialog(parent),
      os_(new QLabel(QString::fromStdString(os), this)),
      memory_(new QLabel(QString::fromStdString(memory), this)) {
  setWindowTitle(kAboutCaption);
  setFont(GothicFont(14, false, true));
  auto* layout = new QVBoxLayout(this);

  auto* product = new QGroupBox(this);
  auto* product_row = new QHBoxLayout(product);
  auto* icon = new QLabel(product);
  const QIcon window_icon = QApplication::windowIcon();
  icon->setPixmap((window_icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                        : window_icon)
                      .pixmap(32, 32));
  product_row->addWidget(icon);
  auto* name = new QLabel(QString("%1\n%2").arg(kAboutProduct, kAboutVersion), product);
  product_row->addWidget(name, 1);
  layout->addWidget(product);

  auto* system = new QGroupBox(kAboutSystemGroup, this);
  auto* facts = new QFormLayout(system);
  // Adding the rows moves both labels from the dialog into the group box; Qt's parent chain still
  // frees them, so the members need no delete.
  facts->addRow(kAboutOsLabel, os_);
  facts->addRow(kAboutMemoryLabel, memory_);
  layout->addWidget(system);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(kOkButton, QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

int RunAboutBox(QWidget* parent) {
  CAboutDlg box(AboutOsLine(system_info().SystemName()), AboutMemoryLine(read_memory_status()),
                parent);
  // exec returns only once the dialog has closed, which lets the box live on the stack.
  return box.exec();
}
