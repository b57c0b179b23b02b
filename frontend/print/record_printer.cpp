// The page loop of a printed record.
#include "frontend/print/record_printer.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "frontend/images/fitted_text.h"

namespace {

// The print font: the fixed-pitch gothic at 10 points.
QFont print_font() {
  // The pixel height passed here is only a placeholder: setPointSize replaces it, so the size
  // follows the resolution of the device.
  QFont font = GothicFont(10, false, false);
  font.setPointSize(10);
  return font;
}

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::string_view kFileLabels[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr std::string_view kRankLabels[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kLeftLine = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

}  // namespace

RecordPrinter::RecordPrinter(const Taikyoku& game, std::time_t printed_at)
    : copy_(std::make_unique<Taikyoku>()), printed_at_(printed_at), font_(print_font()) {
  copy_->CopyFrom(game);
}

RecordPrinter::~RecordPrinter() = default;

// Must run before pages are drawn, since they all read layout_. Measuring against the device
// matters because the same point size covers more pixels on a finer printer. One is taken off the
// count because entry 0 of the record is the start, not a move.
const PrintLayout& RecordPrinter::Prepare(QPaintDevice& device, int width, int height) {
  const QFontMetrics metrics(font_, &device);
  layout_ = MakePrintLayout(metrics.height(), width, height, copy_->kifu->Count() - 1);
  return layout_;
}

std::string RecordPrinter::HeaderDate() const {
  char text[64];
  std::tm local{};
  localtime_r(&printed_at_, &local);
  std::strftime(text, sizeof text, "%Y/%m/%d(%a) %H:%M:%S", &local);
  return text;
}

// Four fields side by side. Each width is the difference of two rounded edges, so neighbours meet
// exactly: for w = 1005 the edges 301 and 603 give a second field of 302.
void RecordPrinter::PrintHeader(QPainter& painter, int page) {
  const int u = layout_.u;
  const int w = layout_.width;
  painter.drawText(QRect(0, 0, 3 * w / 10, u), kLeftLine, qs(HeaderDate()));
  painter.drawText(QRect(3 * w / 10, 0, 3 * w / 5 - 3 * w / 10, u), kLeftLine,
                   qs("先手：" + copy_->name[0]));
  painter.drawText(QRect(3 * w / 5, 0, 9 * w / 10 - 3 * w / 5, u), kLeftLine,
                   qs("後手：" + copy_->name[1]));
  painter.drawText(QRect(9 * w / 10, 0, w - 9 * w / 10, u),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   QString("%1/%2").arg(page).arg(layout_.pages));
}

// Draws the position before the page's moves, then the moves, then the position after them. The
// copy of the game is moved along on the way, so the order of these steps decides what the
// diagrams show.
void RecordPrinter::PrintPage(QPainter& painter, int page) {
  painter.save();
  painter.setFont(font_);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  PrintHeader(painter, page);

  const int first = FirstSlotOfPage(layout_, page);
  // Without moves for this page, as on page 1 of an empty record, one diagram is enough. The
  // painter state is restored on this path too.
  if (first >= layout_.moves) {
    PrintDiagram(painter, 2 * page - 1, 0, 0);
    painter.restore();
    return;
  }
  // When pages are printed in order, the moves of the previous page have already brought the copy
  // here; a page drawn out of order needs the jump.
  if (copy_->current_ply != first) copy_->GoTo(first);
  PrintDiagram(painter, 2 * page - 1, 0, 0);

  const int u = layout_.u;
  const int w = layout_.width;
  // The double rule stands between the diagrams and the moves: for u = 40 the lines are at y =
  // 1020 and 1010.
  painter.drawLine(0, 26 * u - u / 2, w, 26 * u - u / 2);
  painter.drawLine(0, 26 * u - 3 * u / 4, w, 26 * u - 3 * u / 4);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawLine(w / 2, 26 * u, w / 2, layout_.height);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawText(QRect(u / 2, 26 * u, w / 2 - u, u), kLeftLine,
                   QString("【図%1】より…").arg(2 * page - 1));

  // PrintMoves steps the copy through the page's moves, so it has to come before the second
  // diagram.
  PrintMoves(painter, page);
  PrintDiagram(painter, 2 * page, w / 2, 0);
  painter.restore();
}

// Prints each move and plays it on the copy in the same pass. The loop ends at a full page, at the
// end of the record or at a missing entry, leaving the copy after the last move printed.
void RecordPrinter::PrintMoves(QPainter& painter, int page) {
  const int first = FirstSlotOfPage(layout_, page);
  for (int slot = 0; slot < layout_.per_page && first + slot < layout_.moves; ++slot) {
    const KifuNode* node = copy_->kifu->At(first + slot + 1);
    if (!node) break;
    const SlotBox box = PlaceSlot(layout_, slot);
    painter.drawText(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
                     kLeftLine, qs(MoveSlotText(layout_, page, slot, node->text)));
    copy_->GoForward();
  }
}

// Moves the origin to the centre of the box and turns the painter by 180 degrees, so a rectangle
// laid around (0, 0) covers the same place upside down. Save and restore keep the turn from
// reaching later drawing.
void RecordPrinter::DrawTurned(QPainter& painter, const QRect& box, const QString& text) {
  painter.save();
  painter.translate(box.center());
  painter.rotate(180);
  painter.drawText(QRect(-box.width() / 2, -box.height() / 2, box.width(), box.height()),
                   kCentred, text);
  painter.restore();
}

// All sizes derive from the line height u. The grid starts 2u right of and 6u below the corner and
// is nine squares of 2u wide and high, so it ends at 6u + 18u = 24u. Above it are the title and
// the file labels, to its right the rank labels and the first player's hand.
void RecordPrinter::PrintDiagram(QPainter& painter, int number, int x0, int y0) {
  const int u = layout_.u;
  const int d = 2 * u;
  const int gx = x0 + d;
  const int gy = y0 + 3 * d;

  for (int k = 0; k <= 9; ++k) {
    painter.drawLine(gx + k * d, gy, gx + k * d, y0 + 24 * u);
    painter.drawLine(gx, gy + k * d, gx + 9 * d, gy + k * d);
  }
  painter.drawText(QRect(gx, y0 + d, 9 * d, d), kCentred, QString("【図%1】").arg(number));
  for (int column = 0; column < 9; ++column) {
    // The rightmost column is file 1.
    painter.drawText(QRect(gx + column * d, y0 + 2 * d, d, d), kCentred, qs(kFileLabels[8 - column]));
  }
  for (int rank = 1; rank <= 9; ++rank) {
    painter.drawText(QRect(gx + 9 * d, gy + (rank - 1) * d, x0 + 11 * d - (gx + 9 * d), d), kCentred,
                     qs(kRankLabels[rank - 1]));
  }

  const Banmen& position = copy_->banmen;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int code = position.At(file, rank);
      // The low four bits give the kind, and bit 0x10 marks a piece that is drawn turned round.
      const std::string_view name = DiagramPieceName(code & 0x0F);
      if (name.empty()) continue;
      // Files count from the right: file 1 is eight squares from the grid's left edge, file 9
      // none.
      const QRect square(gx + (9 - file) * d, gy + (rank - 1) * d, d, d);
      if (code & 0x10) {
        DrawTurned(painter, square, qs(name));
      } else {
        painter.drawText(square, kCentred, qs(name));
      }
    }
  }
  PrintHand(painter, 0, x0, y0);
  PrintHand(painter, 1, x0, y0);
}

void RecordPrinter::PrintHand(QPainter& painter, int side, int x0, int y0) {
  const int u = layout_.u;
  const int d = 2 * u;
  const std::vector<std::string> characters = SplitCharacters(HandText(copy_->banmen, side));
  const int count = static_cast<int>(characters.size());
  for (int i = 0; i < count; ++i) {
    // The last character is printed first: at the bottom for the first
    // player, at the top (read upside down) for the second.
    const QString character = qs(characters[count - 1 - i]);
    if (side == 0) {
      // With three characters the last is at 23u, the middle one at 22u and the first at 21u, so
      // the column reads downwards and grows upwards from a fixed foot.
      const QRect line(x0 + 11 * d, y0 + 23 * u - i * u, d, u);
      painter.drawText(line, kCentred, character);
    } else {
      // Here the last character is on top and the first at the bottom, each turned, which reads in
      // the right order from the other side of the board.
      const QRect line(x0 + d - u, y0 + 7 * u + i * u, 2 * u, u);
      DrawTurned(painter, line, character);
    }
  }
}

bool RecordPrinter::PrintAll(QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  Prepare(device, device.width(), device.height());
  for (int page = 1; PageIsPrinted(layout_, page); ++page) {
    // Painting begins on a fresh first page, so a new one is requested only from page 2 on. If the
    // device refuses, the loop ends and the result is still true.
    if (page > 1 && !device.newPage()) break;
    PrintPage(painter, page);
  }
  painter.end();
  return true;
}
