// Input streams the record readers read through: an abstract reader and two
// byte readers, one over a C stdio file and one over bytes in memory (tests,
// tools). Integers are little-endian; the end of the input is sticky.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TextReader {
 public:
  virtual ~TextReader() = default;
  // One blank-separated word; 0 when none is left.
  virtual int ReadToken(std::string& token) = 0;
  // Four and two bytes, least significant first; 0 when the input ended first.
  virtual int ReadInt32(int32_t& out) = 0;
  virtual int ReadInt16(int16_t& out) = 0;
  // One byte; at the end of the input 0 with out = 0xFF.
  virtual int ReadChar(unsigned char& out) = 0;
  // True when there is no input or a read has met its end.
  virtual bool IsEof() const = 0;
  // Pushes one byte back; the next read returns it first.
  virtual void Unget(unsigned char c) = 0;
  // Up to count bytes; returns the number read.
  virtual size_t ReadBytes(void* buffer, size_t count) = 0;
  // One line including its line feed, at most size - 1 bytes, zero-terminated;
  // returns the number of bytes read, 0 at the end of the input.
  virtual size_t ReadLine(char* buffer, size_t size) = 0;

  // A whole line however long, its line feed kept; false at the end of the
  // input. The formats read lines this way, so a long line is never split
  // into two.
  bool ReadWholeLine(std::string& line);

  // The line (from 1) of the last byte read; 0 before any.
  virtual int LineNumber() const { return 0; }

  // A reader that refuses its input says why here, with the line it was
  // reading; returns 0, the readers' refusal.
  int Refuse(std::string reason);
  const std::string& RefusalReason() const { return refusal_reason_; }
  int RefusalLine() const { return refusal_line_; }

 private:
  std::string refusal_reason_;
  int refusal_line_ = 0;
};

// The shared byte-by-byte logic; a source only supplies its next byte.
class ByteReader : public TextReader {
 public:
  int ReadToken(std::string& token) override;
  int ReadInt32(int32_t& out) override;
  int ReadInt16(int16_t& out) override;
  int ReadChar(unsigned char& out) override;
  bool IsEof() const override { return !HasInput() || eof_; }
  void Unget(unsigned char c) override;
  size_t ReadBytes(void* buffer, size_t count) override;
  size_t ReadLine(char* buffer, size_t size) override;
  int LineNumber() const override { return last_line_; }

 protected:
  // The next byte of the source, or -1 at its end.
  virtual int NextSourceByte() = 0;
  virtual bool HasInput() const = 0;
  void ResetState();

 private:
  int NextByte();
  std::string pushed_back_;
  bool eof_ = false;
  int line_feeds_ = 0;  // line feeds read (and not pushed back)
  int last_line_ = 0;
};

class FileReader : public ByteReader {
 public:
  FileReader() = default;
  ~FileReader() override;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Closes an open file and opens `path` for binary reading; 1 on success.
  int Open(const char* path);
  void Close();

 protected:
  int NextSourceByte() override;
  bool HasInput() const override { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

class StringReader : public ByteReader {
 public:
  explicit StringReader(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  int NextSourceByte() override;
  bool HasInput() const override { return true; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};
