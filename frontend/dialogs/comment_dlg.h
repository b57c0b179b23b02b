// The commentary shown after a certification question: the explanation,
// word-wrapped for Japanese text, the evaluation and the move chosen.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QPlainTextEdit;

class CCommentDlg final : public QDialog {
 public:
  static constexpr int kWrapWidth = 46;

  CCommentDlg(const std::string& commentary, const std::string& evaluation,
              const std::string& choice, QWidget* parent);

  // Breaks `source` (UTF-8) into lines of about `width` CP932 bytes, each
  // ended by "\r\n": a line collects characters while it holds fewer than
  // width - 1 bytes; an opening bracket or a move mark at its end moves to
  // the next line, and closing punctuation and small kana never begin one.
  // Line breaks already in the source are not treated specially.
  static std::string WrapText(std::string_view source, int width);

  const QPlainTextEdit* Commentary() const { return commentary_; }

 private:
  QPlainTextEdit* commentary_;
};
