// The engine's printf-style trace sink. By default it writes nothing; a caller
// (a test, a debugging session) may attach a string that collects the text.
#pragma once

#include <string>

// Formats and hands the text to the attached sink; returns 0.
int engine_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Attaches sink (null detaches); returns the sink attached before.
std::string* set_engine_log_sink(std::string* sink);
