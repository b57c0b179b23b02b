// Test support: the mate searches' result codes printed by their numbers in
// test messages and assertion failures (also when held in a std::optional,
// empty when the position could not be read).
#pragma once

#include <optional>
#include <ostream>

#include "tsume/ktsume/ktsume_result.h"
#include "tsume/ntsume/ntsume_result.h"
#include "tsume/ttsume/ttsume_result.h"

inline std::ostream& operator<<(std::ostream& os, ntsume_result r) { return os << static_cast<int>(r); }
inline std::ostream& operator<<(std::ostream& os, ttsume_result r) { return os << static_cast<int>(r); }
inline std::ostream& operator<<(std::ostream& os, ktsume_result r) { return os << static_cast<int>(r); }

inline std::ostream& operator<<(std::ostream& os, const std::optional<ntsume_result>& r) {
  return r ? os << *r : os << "none";
}
inline std::ostream& operator<<(std::ostream& os, const std::optional<ttsume_result>& r) {
  return r ? os << *r : os << "none";
}
inline std::ostream& operator<<(std::ostream& os, const std::optional<ktsume_result>& r) {
  return r ? os << *r : os << "none";
}
