// Output streams the record writers write through: an abstract writer, a file
// writer over a C stdio file, an in-memory writer for tests and tools, and one
// that discards everything. Each remembers whether a write failed, so a save
// that ran out of space is never reported as done.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  // The text as it is, without conversion or line end.
  virtual TextWriter& WriteString(std::string_view text) = 0;
  virtual TextWriter& WriteChar(char c) = 0;
  // The decimal value.
  virtual TextWriter& WriteInt(int value) = 0;
  // Raw bytes; returns the number written.
  virtual size_t WriteBytes(const void* bytes, size_t count) = 0;
  // True while every write so far succeeded.
  virtual bool Good() const = 0;
};

class FileWriter : public TextWriter {
 public:
  FileWriter() = default;
  ~FileWriter() override;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Closes an open file and opens `path` for binary writing; 1 on success.
  int Open(const char* path);
  // Takes over an already open stdio file (the safe save's temporary file).
  void Adopt(std::FILE* file);
  // Flushes the data to the disk and closes the file; false when any write,
  // the flush or the close failed.
  bool Close();

  TextWriter& WriteString(std::string_view text) override;
  TextWriter& WriteChar(char c) override;
  TextWriter& WriteInt(int value) override;
  size_t WriteBytes(const void* bytes, size_t count) override;
  bool Good() const override { return file_ != nullptr && !failed_; }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// Collects everything written in memory.
class StringWriter : public TextWriter {
 public:
  TextWriter& WriteString(std::string_view text) override;
  TextWriter& WriteChar(char c) override;
  TextWriter& WriteInt(int value) override;
  size_t WriteBytes(const void* bytes, size_t count) override;
  bool Good() const override { return true; }

  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Discards everything.
class NullWriter : public TextWriter {
 public:
  TextWriter& WriteString(std::string_view) override { return *this; }
  TextWriter& WriteChar(char) override { return *this; }
  TextWriter& WriteInt(int) override { return *this; }
  size_t WriteBytes(const void*, size_t count) override { return count; }
  bool Good() const override { return true; }
};
