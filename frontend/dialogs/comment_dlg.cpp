/*
 * Fills the dialog once, in the constructor: two label rows on top, the commentary already broken
 * into lines by WrapText below them, and a button that accepts.
 */
#include "frontend/dialogs/comment_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"

CCommentDlg::CCommentDlg(const std::string& commentary, const std::string& evaluation,
                         const std::string& choice, QWidget* parent)
    : QDialog(parent), commentary_(new QPlainTextEdit(this)) {
  setWindowTitle(kCommentCaption);
  setFont(GothicFont(14, false, true));
  auto* layout = new QVBoxLayout(this);
  auto* facts = new QFormLayout;
  facts->addRow(kCommentEvaluation, new QLabel(QString::fromStdString(evaluation), this));
  facts->addRow(kCommentChoice, new QLabel(QString::fromStdString(choice), this));
  layout->addLayout(facts);

  // The wrapped lines end with CR LF; the edit wants plain line feeds.
  QString wrapped = QString::fromStdString(WrapText(commentary, kWrapWidth));
  wrapped.replace("\r\n", "\n");
  // WrapText ends the last line with a break too; left in, it would show as an empty line at the
  // bottom. Empty commentary yields no break to remove.
  if (wrapped.endsWith('\n')) wrapped.chop(1);
  commentary_->setFont(GothicFont(14, false, false));
  commentary_->setReadOnly(true);
  // WrapText has already chosen the breaks; a second wrap by the widget could start a line with
  // closing punctuation.
  commentary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  commentary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  commentary_->setPlainText(wrapped);
  const QFontMetrics metrics(commentary_->font());
  // 46 / 2 + 2 = 25 full-width characters: 23 fill the 46 bytes, and two leave room for
  // punctuation pulled up past the limit.
  commentary_->setMinimumSize(metrics.horizontalAdvance(QString(kWrapWidth / 2 + 2, QChar(0x3000))) + 24,
                              metrics.lineSpacing() * 8 + 12);
  layout->addWidget(commentary_);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(kOkButton, QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}
