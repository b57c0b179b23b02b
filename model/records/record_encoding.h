// The text encoding of a record file. The program's own files are CP932;
// files from today's software are often UTF-8: a byte order mark, the
// extension kifu, the KIF header "#KIF version=2.0 encoding=UTF-8" or the CSA
// line "'CSA encoding=UTF-8" says so. A UTF-8 file is turned into CP932 before
// the readers see it, so one reader serves both.
#pragma once

#include <string>

#include "model/records/record_format.h"

// The bytes of a record file as CP932. A file marked UTF-8 whose bytes are not
// valid UTF-8 is taken to be CP932 after all (a file re-encoded without its
// header changed); a character CP932 lacks becomes '?'.
std::string RecordBytesAsCp932(std::string bytes, RecordFormat format, bool utf8_extension);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
