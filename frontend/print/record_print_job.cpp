// The print, direct print, preview and page set-up commands.
#include "frontend/print/record_print_job.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <ctime>

#include "frontend/print/record_printer.h"

namespace {

// The time is taken on every call, so each run prints its own moment in the header.
void print_pages(const Taikyoku& game, QPrinter& printer) {
  RecordPrinter pages(game, std::time(nullptr));
  pages.PrintAll(printer);
}

}  // namespace

RecordPrintJobs::RecordPrintJobs(QWidget* parent)
    : parent_(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here, where QPrinter is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
RecordPrintJobs::~RecordPrintJobs() = default;

void RecordPrintJobs::Print(const Taikyoku& game) {
  QPrintDialog dialog(printer_.get(), parent_);
  dialog.setWindowTitle("棋譜印刷");
  // The dialog works on the shared printer, so accepted settings also serve later direct prints
  // and previews.
  if (dialog.exec() != QDialog::Accepted) return;
  print_pages(game, *printer_);
}

void RecordPrintJobs::PrintDirect(const Taikyoku& game) { print_pages(game, *printer_); }

void RecordPrintJobs::Preview(const Taikyoku& game) {
  QPrintPreviewDialog dialog(printer_.get(), parent_);
  dialog.setWindowTitle("印刷ﾌﾟﾚﾋﾞｭｰ");
  // The preview may ask for its pages repeatedly; the captured reference stays valid because
  // exec() blocks until the dialog closes.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&game](QPrinter* printer) { print_pages(game, *printer); });
  dialog.exec();
}

void RecordPrintJobs::PageSetup() {
  QPageSetupDialog dialog(printer_.get(), parent_);
  dialog.exec();
}
