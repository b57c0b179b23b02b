// Loading and saving a game's record file, the format chosen by the file's
// extension. A save goes through a temporary file, so the old file survives
// any failure.
#include "model/records/record_files.h"
#include "model/records/record_format.h"
#include "model/records/safe_save.h"
#include "model/records/text_reader.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"

namespace {

using RecordReader = int (*)(Taikyoku&, TextReader&);
using RecordWriter = int (*)(const Taikyoku&, TextWriter&, int);

// By format index: KIF, CSA, ZPX, first-version record (read only).
constexpr RecordReader kReaders[] = {ReadKif, ReadCsa, ReadZpx, ReadKvs};
constexpr RecordWriter kWriters[] = {WriteKif, WriteCsa, WriteZpx};

}  // namespace

int Taikyoku::LoadFile(const std::string& path, int& format) {
  auto chosen = RecordFormatForLoading(path);
  if (!chosen) return 0;
  FileReader reader;
  if (!reader.Open(path.c_str())) return 0;
  int result = kReaders[*chosen](*this, reader);
  format = *chosen;
  return result;
}

int Taikyoku::SaveFile(const std::string& path, int position_only, int& format) {
  auto chosen = RecordFormatForSaving(path);
  if (!chosen) return 0;
  bool saved = SaveFileSafely(path, [&](TextWriter& writer) {
    format = *chosen;
    return kWriters[*chosen](*this, writer, position_only) == 1;
  });
  return saved ? 1 : 0;
}
