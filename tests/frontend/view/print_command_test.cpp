// The view's direct print: the record goes through the printer set-up to a
// PDF file, which pdftotext reads back; the board on screen does not move.
#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "frontend/print/record_print_job.h"
#include "tests/frontend/view/view_fixture.h"
#include "tests/model/kifu_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/widgets_test_app.h"

namespace {

QApplication& app() { return widgets_app(); }

}  // namespace

TEST(ViewPrintCommand, DirectPrintWritesTheRecordToTheChosenPdf) {
  // The application object has to exist before the Qt printing classes below are used; the
  // returned reference itself is not needed.
  app();
  ASSERT_EQ(std::system("pdftotext -v >/dev/null 2>&1"), 0) << "pdftotext (poppler-utils) is needed";
  // Its destructor deletes the folder with the PDF, so the text must be read back within this
  // test.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pdf = folder.filePath("record.pdf").toStdString();
  RecordPrintJobs jobs(nullptr);
  jobs.Printer().setOutputFormat(QPrinter::PdfFormat);
  jobs.Printer().setOutputFileName(QString::fromStdString(pdf));
  jobs.Printer().setPageSize(QPageSize(QPageSize::A4));

  // The bench keeps using the engine and the print jobs, so both are declared before it and
  // destroyed after it.
  ScriptedEngine engine;
  ViewBench bench(engine, "/k2/", nullptr, &jobs);
  Taikyoku& game = bench.game;
  for (const char* usi : {"7g7f", "3c3d", "2g2f"}) PlayUsi(*game.kifu, game.banmen, usi);
  // PlayUsi receives just the record and the board, so ply and node are set by hand. GoBack then
  // leaves ply 2 of 3, yet the printout must still contain move 3.
  game.current_ply = 3;
  game.current_node = game.kifu->Tail();
  game.GoBack();
  game.name[0] = "先手太郎";
  game.name[1] = "後手花子";
  const Banmen shown = game.banmen;

  EXPECT_TRUE(bench.view->OnCommand(kCmdPrintDirect));
  const std::string text = WithoutBlanks(PdfText(pdf));
  for (const char* part : {"先手：先手太郎", "後手：後手花子", "1/1", "1手：▲７六歩", "3手：▲２六歩", "【図1】より"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(game.current_ply, 2) << "printing works on a copy";
  EXPECT_EQ(game.banmen, shown);
}
