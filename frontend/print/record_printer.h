// The page loop of a printed record: header, the two diagrams, the lines
// and the four columns of moves on every page, drawn with QPainter on any
// paint device (a printer, a PDF file, the preview). It prints from its own
// copy of the game, so the board on screen never moves.
#pragma once

#include <QFont>
#include <ctime>
#include <memory>

#include "frontend/print/record_print_layout.h"
#include "model/taikyoku.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

class RecordPrinter {
 public:
  // Copies the game; `printed_at` is the time the header shows.
  RecordPrinter(const Taikyoku& game, std::time_t printed_at);
  ~RecordPrinter();
  RecordPrinter(const RecordPrinter&) = delete;
  RecordPrinter& operator=(const RecordPrinter&) = delete;

  // Measures the line height with the print font on the device and lays the
  // record out on a drawing rectangle of width x height device pixels.
  const PrintLayout& Prepare(QPaintDevice& device, int width, int height);
  const PrintLayout& Layout() const { return layout_; }

  // Draws page p (from 1) with the painter, whose origin is the top left of
  // the drawing rectangle.
  void PrintPage(QPainter& painter, int page);

  // Diagram `number` of the copy's current position with its top left at
  // (x0, y0): grid, labels, pieces (the second player's turned round) and
  // both hands, always seen from the first player's side.
  void PrintDiagram(QPainter& painter, int number, int x0, int y0);

  // Every page onto a printer or PDF writer: prepares the layout from its
  // page rectangle, prints page after page. False when painting could not
  // begin on the device.
  bool PrintAll(QPagedPaintDevice& device);

  // The header's date text, "%Y/%m/%d(%a) %H:%M:%S" in local time.
  std::string HeaderDate() const;

 private:
  void PrintHeader(QPainter& painter, int page);
  void PrintMoves(QPainter& painter, int page);
  void PrintHand(QPainter& painter, int side, int x0, int y0);
  void DrawTurned(QPainter& painter, const QRect& box, const QString& text);

  std::unique_ptr<Taikyoku> copy_;
  std::time_t printed_at_;
  QFont font_;
  PrintLayout layout_;
};
