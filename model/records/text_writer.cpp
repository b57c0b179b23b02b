/*
 * Writes text and bytes to a stdio file or into a string. All FileWriter output passes through
 * WriteBytes, where a failure sticks in failed_ until the next Open or Adopt, so callers can chain
 * writes and check Close once.
 */
#include "model/records/text_writer.h"

#include <unistd.h>

#include <cerrno>

FileWriter::~FileWriter() { Close(); }

int FileWriter::Open(const char* path) {
  Close();
  failed_ = false;
  file_ = std::fopen(path, "wb");
  return file_ != nullptr;
}

// The writer now owns the file and closes it, in its destructor at the latest.
void FileWriter::Adopt(std::FILE* file) {
  Close();
  failed_ = false;
  file_ = file;
}

bool FileWriter::Close() {
  // With no open file the result is false, so only the first Close tells how the writing went.
  if (file_ == nullptr) return false;
  bool ok = !failed_;
  // fsync sees only what has left stdio's buffer, hence the flush first.
  if (std::fflush(file_) != 0) ok = false;
  // Pipes and terminals cannot be synced (EINVAL); that is no failure.
  if (ok && fsync(fileno(file_)) != 0 && errno != EINVAL) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  failed_ = !ok;
  return ok;
}

TextWriter& FileWriter::WriteString(std::string_view text) {
  WriteBytes(text.data(), text.size());
  return *this;
}

TextWriter& FileWriter::WriteChar(char c) {
  WriteBytes(&c, 1);
  return *this;
}

TextWriter& FileWriter::WriteInt(int value) {
  return WriteString(std::to_string(value));
}

size_t FileWriter::WriteBytes(const void* bytes, size_t count) {
  if (file_ == nullptr) {
    failed_ = true;
    return 0;
  }
  size_t written = count == 0 ? 0 : std::fwrite(bytes, 1, count, file_);
  if (written != count) failed_ = true;
  return written;
}

TextWriter& StringWriter::WriteString(std::string_view text) {
  text_.append(text);
  return *this;
}

TextWriter& StringWriter::WriteChar(char c) {
  text_.push_back(c);
  return *this;
}

TextWriter& StringWriter::WriteInt(int value) {
  text_.append(std::to_string(value));
  return *this;
}

size_t StringWriter::WriteBytes(const void* bytes, size_t count) {
  text_.append(static_cast<const char*>(bytes), count);
  return count;
}
