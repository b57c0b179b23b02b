// The about box: the product's name and version and this system's figures
// (its name with the kernel release, and memory: physical + swap, total and
// available). The two lines are made by plain functions.
#pragma once

#include <QDialog>
#include <string>

#include "platform/memory_status.h"

class QLabel;

// "Linux 6.1.0-18-amd64" and the like: the system's name and release.
std::string AboutOsLine(const std::string& system_name);
// "Total:%dMB+%dMB  Avail:%dMB+%dMB": physical and swap, whole megabytes.
std::string AboutMemoryLine(const MemoryStatus& memory);

class CAboutDlg final : public QDialog {
 public:
  CAboutDlg(const std::string& os, const std::string& memory, QWidget* parent);

  const QLabel* OsLabel() const { return os_; }
  const QLabel* MemoryLabel() const { return memory_; }

 private:
  QLabel* os_;
  QLabel* memory_;
};

// Fills the about box with this machine's figures and runs it.
int RunAboutBox(QWidget* parent);
