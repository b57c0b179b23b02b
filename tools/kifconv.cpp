// kifconv IN OUT: reads any record file the program reads (kif, kifu, csa,
// zpx, dat, kvs) and writes its whole record in the format of OUT's extension
// (kif, csa, zpx). A file it cannot read is named with the reason (and the
// line, for a file a reader refused); a ZPX file gives its position only. The
// exit code is 0 only when OUT was written.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/records/record_files.h"
#include "model/records/record_format.h"
#include "model/records/record_loading.h"
#include "model/taikyoku.h"

namespace {

constexpr const char* kUsage =
    "usage: kifconv IN OUT\n"
    "  Reads the record IN (kif, kifu, csa, zpx, dat or kvs) and writes it to OUT in the format\n"
    "  of OUT's extension (kif, csa or zpx; KIF and CSA are written in CP932).\n"
    "  ZPX files are read as a position only: their moves are not converted.\n";

int usage_error(const char* why) {
  std::fprintf(stderr, "kifconv: %s\n%s", why, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) return usage_error("an input and an output file are needed");
  const std::string in = argv[1], out = argv[2];
  if (!RecordFormatForSaving(out)) {
    std::fprintf(stderr, "kifconv: %s: cannot be written: the extension must be kif, csa or zpx\n", out.c_str());
    return 1;
  }
  Taikyoku game;
  int format = -1;
  RecordLoadFailure failure;
  if (!LoadRecordFile(game, in, format, &failure)) {
    if (failure.line > 0) {
      std::fprintf(stderr, "kifconv: %s: line %d: %s\n", in.c_str(), failure.line, failure.reason.c_str());
    } else {
      std::fprintf(stderr, "kifconv: %s: %s\n", in.c_str(), failure.reason.c_str());
    }
    return 1;
  }
  if (format == Taikyoku::kFormatZpx) {
    std::fprintf(stderr, "kifconv: %s: ZPX files are read as a position only; %s holds that position and no moves\n",
                 in.c_str(), out.c_str());
  }
  if (!SaveFile(game, out, 0, format)) {
    std::fprintf(stderr, "kifconv: %s: could not be written\n", out.c_str());
    return 1;
  }
  return 0;
}
