/*
 * Builds words, lines and integers from a source that yields one byte at a time. Every read of
 * ByteReader ends in NextByte, which serves pushed-back bytes before the source, remembers the end
 * of the input and counts lines. FileReader and StringReader supply just the raw byte.
 */
#include "model/records/text_reader.h"

bool TextReader::ReadWholeLine(std::string& line) {
  line.clear();
  char chunk[256];
  // A line of 300 bytes arrives as 255 and 45. Appending by count keeps zero bytes, and a last
  // line without a line feed ends when ReadLine returns 0.
  while (size_t n = ReadLine(chunk, sizeof chunk)) {
    line.append(chunk, n);
    if (line.back() == '\n') break;
  }
  return !line.empty();
}

int TextReader::Refuse(std::string reason) {
  refusal_reason_ = std::move(reason);
  refusal_line_ = LineNumber();
  return 0;
}

void ByteReader::ResetState() {
  pushed_back_.clear();
  eof_ = false;
  line_feeds_ = 0;
  last_line_ = 0;
}

int ByteReader::NextByte() {
  int c;
  if (!pushed_back_.empty()) {
    c = static_cast<unsigned char>(pushed_back_.back());
    pushed_back_.pop_back();
  } else if (!HasInput() || eof_) {
    eof_ = true;
    return -1;
  } else {
    c = NextSourceByte();
    if (c < 0) {
      eof_ = true;
      return -1;
    }
  }
  last_line_ = line_feeds_ + 1;
  if (c == '\n') ++line_feeds_;
  return c;
}

int ByteReader::ReadChar(unsigned char& out) {
  int c = NextByte();
  out = c < 0 ? 0xFF : static_cast<unsigned char>(c);
  return c >= 0;
}

void ByteReader::Unget(unsigned char c) {
  // Takes back the count, or reading the line feed again would count it twice.
  if (c == '\n' && line_feeds_ > 0) --line_feeds_;
  pushed_back_.push_back(static_cast<char>(c));
}

size_t ByteReader::ReadBytes(void* buffer, size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  size_t n = 0;
  for (; n < count; ++n) {
    int c = NextByte();
    if (c < 0) break;
    out[n] = static_cast<unsigned char>(c);
  }
  return n;
}

int ByteReader::ReadInt32(int32_t& out) {
  unsigned char b[4];
  int ok = ReadBytes(b, 4) == 4;
  // Bytes 1, 2, 0, 0 give 513. The shifts are done unsigned because the top byte may reach the
  // sign bit.
  out = ok ? static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24)
           : 0;
  return ok;
}

int ByteReader::ReadInt16(int16_t& out) {
  unsigned char b[2];
  int ok = ReadBytes(b, 2) == 2;
  out = ok ? static_cast<int16_t>(uint16_t(b[0] | b[1] << 8)) : 0;
  return ok;
}

size_t ByteReader::ReadLine(char* buffer, size_t size) {
  if (size == 0) return 0;
  size_t n = 0;
  while (n + 1 < size) {
    int c = NextByte();
    if (c < 0) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n;
}

int ByteReader::ReadToken(std::string& token) {
  token.clear();
  int c;
  while ((c = NextByte()) >= 0 && c <= ' ') {
  }
  while (c > ' ') {
    token.push_back(static_cast<char>(c));
    c = NextByte();
  }
  // The byte that ended the word goes back, so a line feed is still there for a following line
  // read.
  if (c >= 0) Unget(static_cast<unsigned char>(c));
  return !token.empty();
}

FileReader::~FileReader() { Close(); }

int FileReader::Open(const char* path) {
  Close();
  file_ = std::fopen(path, "rb");
  return file_ != nullptr;
}

void FileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  ResetState();
}

int FileReader::NextSourceByte() { return std::getc(file_); }

int StringReader::NextSourceByte() {
  if (pos_ >= bytes_.size()) return -1;
  // The cast keeps byte 0xFF from looking like the -1 that marks the end.
  return static_cast<unsigned char>(bytes_[pos_++]);
}
