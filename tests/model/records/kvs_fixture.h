// First-version record files built field by field, for the reader's tests
// and the mutation loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/banmen.h"
#include "model/taikyoku.h"
#include "tests/model/records/record_fixture.h"

namespace record_test {

// A first-version record file, built field by field.
struct KvsFile {
  int16_t computer[2] = {0, 1};
  int16_t level[2] = {0, 4};
  int16_t side = 0;
  uint16_t teaiwari = 0;
  Banmen position;  // the stored position
  int32_t n = 0;    // moves from the start to the stored position
  std::vector<std::array<uint8_t, 16>> records;
  int32_t total = -1;  // -1: the number of records

  static std::array<uint8_t, 16> Record(const Sashite& move, int code, int seconds) {
    return {move.from_file, move.from_rank, move.to_file, move.to_rank, move.piece, move.captured, move.promote,
            static_cast<uint8_t>(code), static_cast<uint8_t>(seconds & 0xFF), static_cast<uint8_t>(seconds >> 8)};
  }

  std::string Bytes() const {
    std::string out(32, 'H');
    auto put16 = [&out](int value) {
      out.push_back(static_cast<char>(value & 0xFF));
      out.push_back(static_cast<char>((value >> 8) & 0xFF));
    };
    auto put32 = [&](int32_t value) {
      put16(value & 0xFFFF);
      put16((value >> 16) & 0xFFFF);
    };
    put16(computer[0]);
    put16(computer[1]);
    put16(level[0]);
    put16(level[1]);
    put16(0);
    put16(side);
    put16(teaiwari);
    out.append(reinterpret_cast<const char*>(position.ban), sizeof position.ban);
    put32(n);
    put32(0);
    put32(0);
    put32(total < 0 ? static_cast<int32_t>(records.size()) : total);
    for (const auto& record : records) out.append(reinterpret_cast<const char*>(record.data()), record.size());
    return out;
  }
};

// The golden game's moves as a first-version file whose stored position is
// the one after `n` moves, ending with the old result code `last_code`.
inline KvsFile FromGame(const Taikyoku& game, int n, int last_code) {
  KvsFile file;
  file.position = SfenPosition(kGoldenStart);
  int ply = 0;
  for (const KifuNode* node = game.kifu->Head()->next; node != nullptr; node = node->next) {
    if (!node->move.IsMove()) continue;
    file.records.push_back(KvsFile::Record(node->move, 0, node->seconds));
    if (ply++ < n) file.position.DoMove(node->move, 1);
  }
  file.records.push_back(KvsFile::Record(Sashite::Marker(kSashiteToryo, 0), last_code, 15));
  file.side = static_cast<int16_t>(file.position.teban);
  file.n = n;
  return file;
}

}  // namespace record_test
