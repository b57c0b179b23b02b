// A real print: a 150-move game printed to a PDF file, read back with
// pdftotext, shows its header, every move with its number, the diagram names
// and the page numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/print/record_printer.h"
#include "tests/model/kifu_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/widgets_test_app.h"

namespace {

QApplication& app() { return widgets_app(); }

// Both sides lose their blanks before the search, so spaces or line breaks that the text
// extraction puts between characters cannot hide a match.
bool contains(const std::string& text, const std::string& part) {
  return WithoutBlanks(text).find(WithoutBlanks(part)) != std::string::npos;
}

TEST(RecordPrintPdf, EveryPageOfALongGameReadsBack) {
  app();
  ASSERT_EQ(std::system("pdftotext -v >/dev/null 2>&1"), 0) << "pdftotext (poppler-utils) is needed";

  Taikyoku game;
  auto record = std::make_unique<Kifu>();
  Banmen position;
  RandomGame(7, 150, *record, position);
  // Entry 0 is the start of the record and holds no move, so 150 moves make 151 entries.
  ASSERT_EQ(record->Count(), 151);
  // The record is moved into the game here; from now on it must be read through game.kifu, as
  // `record` is null.
  game.ReplaceRecord(std::move(record), position);
  game.name[0] = "先手太郎";
  game.name[1] = "後手花子";

  // The folder deletes itself with the PDF when it goes out of scope, so it has to outlive the
  // reading below.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pdf = folder.filePath("record.pdf").toStdString();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A5));

  RecordPrinter pages(game, 0);
  ASSERT_TRUE(pages.PrintAll(printer));
  const PrintLayout& layout = pages.Layout();
  ASSERT_GE(layout.pages, 2) << "the test wants more than one page";

  const std::string text = PdfText(pdf);
  EXPECT_TRUE(contains(text, "先手：先手太郎"));
  EXPECT_TRUE(contains(text, "後手：後手花子"));
  EXPECT_TRUE(contains(text, pages.HeaderDate()));
  for (int page = 1; page <= layout.pages; ++page) {
    const std::string number = std::to_string(page) + "/" + std::to_string(layout.pages);
    EXPECT_TRUE(contains(text, number)) << number;
    // Diagram numbers go up by two a page, so the pages start from the odd ones: page 1 from
    // diagram 1, page 2 from diagram 3.
    EXPECT_TRUE(contains(text, "【図" + std::to_string(2 * page - 1) + "】より")) << page;
  }
  for (int n = 1; n <= 150; ++n) {
    const std::string line = std::to_string(n) + "手：" + game.kifu->At(n)->text;
    EXPECT_TRUE(contains(text, line)) << line;
  }
  // The game on screen has not moved.
  EXPECT_EQ(game.current_ply, 150);
}

}  // namespace
