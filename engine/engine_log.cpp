// The engine's trace sink: formats into an attached string, or nowhere.
#include "engine/engine_log.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Not owned: the string must outlive its attachment.
std::string* log_sink = nullptr;
}

std::string* set_engine_log_sink(std::string* sink) {
  std::string* before = log_sink;
  log_sink = sink;
  return before;
}

int engine_log(const char* format, ...) {
  if (!log_sink) return 0;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up the argument list, so it works on a copy and args stays fresh for the
  // writing pass.
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    std::size_t old = log_sink->size();
    // One extra byte for the closing zero of vsnprintf, cut off again afterwards.
    log_sink->resize(old + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(log_sink->data() + old, static_cast<std::size_t>(length) + 1, format, args);
    log_sink->resize(old + static_cast<std::size_t>(length));
  }
  va_end(args);
  return 0;
}
