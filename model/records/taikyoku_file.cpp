// Loading and saving a game's record file, the format chosen by the file's
// extension. A save goes through a temporary file, so the old file survives
// any failure.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/records/record_encoding.h"
#include "model/records/record_files.h"
#include "model/records/record_format.h"
#include "model/records/record_loading.h"
#include "model/records/safe_save.h"
#include "model/records/text_reader.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"

namespace {

using RecordReader = int (*)(Taikyoku&, TextReader&);
using RecordWriter = int (*)(const Taikyoku&, TextWriter&, int);

// By format index: KIF, CSA, ZPX, first-version record (read only).
constexpr RecordReader kReaders[] = {ReadKif, ReadCsa, ReadZpx, ReadKvs};
// In the order of kReaders, since one format value indexes both tables.
constexpr RecordWriter kWriters[] = {WriteKif, WriteCsa, WriteZpx};

// Returns 0 so that a caller can record the reason and leave in one statement.
int fail(RecordLoadFailure* failure, std::string reason, int line = 0) {
  if (failure != nullptr) *failure = {std::move(reason), line};
  return 0;
}

// The whole file; false with the reason when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes, std::string& why) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    why = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  // On some platforms fopen opens a folder for reading and only the read fails, so the folder is
  // recognised before that.
  if (S_ISDIR(info.st_mode)) {
    why = "is a folder, not a record file";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return false;
  }
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) why = "could not be read";
  return ok;
}

}  // namespace

int LoadRecordFile(Taikyoku& game, const std::string& path, int& format, RecordLoadFailure* failure) {
  auto chosen = RecordFormatForLoading(path);
  if (!chosen) return fail(failure, "the extension is none of kif, kifu, csa, zpx, dat and kvs");
  std::string bytes, why;
  if (!read_whole_file(path, bytes, why)) return fail(failure, why);
  // The readers parse from memory, with the file already closed.
  StringReader reader(RecordBytesAsCp932(std::move(bytes), *chosen, RecordExtensionIsUtf8(path)));
  int result = kReaders[*chosen](game, reader);
  // Set even when the reader refuses the content, but left alone when the extension or the file
  // itself was the obstacle.
  format = *chosen;
  if (result != 1) {
    std::string reason = reader.RefusalReason().empty() ? "not a record this program reads" : reader.RefusalReason();
    return fail(failure, reason, reader.RefusalLine());
  }
  return 1;
}

int LoadFile(Taikyoku& game, const std::string& path, int& format) { return LoadRecordFile(game, path, format, nullptr); }

int SaveFile(const Taikyoku& game, const std::string& path, int position_only, int& format) {
  auto chosen = RecordFormatForSaving(path);
  if (!chosen) return 0;
  bool saved = SaveFileSafely(path, [&](TextWriter& writer) {
    // Assigned inside the callback, so format keeps its old value when the save is turned down
    // before writing starts. It does change when the writing or the final rename fails.
    format = *chosen;
    return kWriters[*chosen](game, writer, position_only) == 1;
  });
  return saved ? 1 : 0;
}
