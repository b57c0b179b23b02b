// The print commands of the board view: 棋譜印刷 asks with the print dialog
// and prints, the direct print prints at once, 印刷ﾌﾟﾚﾋﾞｭｰ shows the pages in
// the preview, ﾌﾟﾘﾝﾀの設定 edits the page set-up. One printer set-up serves
// them all for the program's run. Where the machine has no printer, the
// print dialog offers a PDF file.
#pragma once

#include <memory>

class QPrinter;
class QWidget;
class Taikyoku;

class RecordPrintJobs {
 public:
  explicit RecordPrintJobs(QWidget* parent);
  ~RecordPrintJobs();
  RecordPrintJobs(const RecordPrintJobs&) = delete;
  RecordPrintJobs& operator=(const RecordPrintJobs&) = delete;

  // Each prints from a copy of the game made when the pages are drawn.
  void Print(const Taikyoku& game);
  void PrintDirect(const Taikyoku& game);
  void Preview(const Taikyoku& game);
  void PageSetup();

  QPrinter& Printer() { return *printer_; }

 private:
  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
};
