/*
 * Translates piece types to two-letter codes and back through one table, so both directions agree.
 */
#include "model/records/csa_pieces.h"

namespace {

constexpr const char* kCodes[16] = {nullptr, "FU", "KY", "KE", "GI", "KI", "KA", "HI",
                                    "OU",    "TO", "NY", "NK", "NG", nullptr, "UM", "RY"};

}  // namespace

const char* CsaPieceCode(int type) { return type >= 0 && type < 16 ? kCodes[type] : nullptr; }

int CsaPieceType(std::string_view letters) {
  if (letters.size() != 2) return 0;
  for (int type = 1; type < 16; ++type) {
    // The null at 13 is skipped because a string_view cannot be compared with it.
    if (kCodes[type] != nullptr && letters == kCodes[type]) return type;
  }
  return 0;
}
