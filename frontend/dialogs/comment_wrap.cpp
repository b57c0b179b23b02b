// CCommentDlg::WrapText: the commentary's word wrap, walking UTF-8 text by
// characters and counting each character's CP932 length, so that a line is
// cut only between characters.
#include <array>
#include <string_view>

#include "common/cp932.h"
#include "frontend/dialogs/comment_dlg.h"

namespace {

// Characters that stay at the end of a line rather than begin the next one.
constexpr std::array<std::string_view, 4> kLineOpeners = {"(", "（", "▲", "△"};
// Characters pulled up to the end of the line before them.
constexpr std::array<std::string_view, 24> kNoLineStart = {
    "。", "、", "）", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "っ",
    "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ", ")", ",", "."};

template <size_t N>
bool is_one_of(std::string_view piece, const std::array<std::string_view, N>& set) {
  for (std::string_view s : set) {
    if (piece == s) return true;
  }
  return false;
}

// The character starting at p.
std::string_view piece_at(std::string_view text, size_t p) {
  const size_t n = utf8_sequence_length(static_cast<unsigned char>(text[p]));
  return text.substr(p, std::min(n, text.size() - p));
}

}  // namespace

std::string CCommentDlg::WrapText(std::string_view source, int width) {
  std::string result;
  size_t p = 0;
  while (p < source.size()) {
    // Collect one line: pieces while it holds fewer than width - 1 bytes.
    size_t end = p;
    size_t bytes = 0;
    size_t last_start = p;
    while (end < source.size() && bytes < static_cast<size_t>(width - 1)) {
      const std::string_view piece = piece_at(source, end);
      last_start = end;
      bytes += cp932_length(piece);
      end += piece.size();
    }
    // An opener at the end starts the next line instead (unless it is the
    // line's only character, which would leave the line empty).
    if (last_start > p && is_one_of(source.substr(last_start, end - last_start), kLineOpeners)) {
      end = last_start;
    }
    result.append(source.substr(p, end - p));
    p = end;
    while (p < source.size()) {
      const std::string_view piece = piece_at(source, p);
      if (!is_one_of(piece, kNoLineStart)) break;
      result.append(piece);
      p += piece.size();
    }
    result.append("\r\n");
  }
  return result;
}
