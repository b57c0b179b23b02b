// Loading a record file with the reason a file was not loaded, for tools and
// messages that name it: a file that is missing or no file, an extension of
// no record format, or what a reader found wrong and on which line.
#pragma once

#include <string>

class Taikyoku;

struct RecordLoadFailure {
  std::string reason;
  int line = 0;  // the line a reader refused, 0 when no line applies
};

// As LoadFile (record_files.h); on failure `failure`, when given, says why.
int LoadRecordFile(Taikyoku& game, const std::string& path, int& format, RecordLoadFailure* failure);
