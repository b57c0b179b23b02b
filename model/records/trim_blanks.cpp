/*
 * Scans forwards, because from the end a second byte could not be told from a single one, and cuts
 * the blank run still open at the end.
 */
#include "model/records/trim_blanks.h"

#include "common/cp932.h"

namespace {

bool is_blank_byte(unsigned char byte) { return byte <= 32 || byte == 127; }

}  // namespace

bool TrimTrailingBlanks(std::string& text) {
  size_t run_start = std::string::npos;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (cp932_lead_byte(byte) && i + 1 < text.size()) {
      run_start = std::string::npos;
      i += 2;
      continue;
    }
    if (!is_blank_byte(byte)) {
      run_start = std::string::npos;
    } else if (run_start == std::string::npos) {
      run_start = i;
    }
    ++i;
  }
  if (run_start == std::string::npos) return false;
  // "AB \r\n" has its run at 2 and keeps two bytes.
  text.resize(run_start);
  return true;
}
