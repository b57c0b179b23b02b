// kifconv IN OUT: reads any record file the program reads (kif, csa, zpx,
// dat, kvs) and writes its whole record in the format of OUT's extension
// (kif, csa, zpx). Exits non-zero, writing nothing, when IN cannot be read.
#include <cstdio>
#include <string>

#include "model/records/record_format.h"
#include "model/taikyoku.h"

namespace {

constexpr const char* kReadFailure =
    "指定されたファイルの形式には対応していません。\n"
    "ファイルが壊れているか、拡張子が間違っている可能性があります。";
constexpr const char* kSaveFailure =
    "指定された拡張子で保存することはできません。\n"
    "必ず、kif/csa のどちらかの拡張子を指定してください。";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kifconv IN OUT\n");
    return 2;
  }
  Taikyoku game;
  int format = -1;
  if (!game.LoadFile(argv[1], format)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], kReadFailure);
    return 1;
  }
  if (!RecordFormatForSaving(argv[2])) {
    std::fprintf(stderr, "%s: %s\n", argv[2], kSaveFailure);
    return 1;
  }
  if (!game.SaveFile(argv[2], 0, format)) {
    std::fprintf(stderr, "%s: could not be written\n", argv[2]);
    return 1;
  }
  return 0;
}
