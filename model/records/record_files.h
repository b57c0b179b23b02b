// The record formats over a game object: KIF, CSA and ZPX are written and
// read, first-version records (kvs) only read. Writers write the whole record
// from its start position, or only the current position; they return 1 when
// every byte was written. Readers return 1 when the file was read into the
// game and 0 when it was refused, the game then unchanged.
//
// Files are CP932 with a single line feed at each line end; the header of a
// written file carries the time of the record clock (model/records/record_clock.h).
#pragma once

#include <string>

class Banmen;
class Taikyoku;
class TextReader;
class TextWriter;

// Record files, by the path's extension: LoadFile reads the file into the game
// (the game unchanged when it is refused), SaveFile writes the game, or only
// its current position, without ever losing the file it replaces. Both give 1
// on success and set `format` to the format's index (Taikyoku::kFormat...).
int LoadFile(Taikyoku& game, const std::string& path, int& format);
int SaveFile(const Taikyoku& game, const std::string& path, int position_only, int& format);

// The position lines of each format: the board, the hands and the side to move.
int WriteKif(const Banmen& position, TextWriter& writer);
int WriteCsa(const Banmen& position, TextWriter& writer);
int WriteZpx(const Banmen& position, TextWriter& writer);

int WriteKif(const Taikyoku& game, TextWriter& writer, int position_only);
int ReadKif(Taikyoku& game, TextReader& reader);

int WriteCsa(const Taikyoku& game, TextWriter& writer, int position_only);
int ReadCsa(Taikyoku& game, TextReader& reader);

// ZPX is read as a position only: the record section between the "$" marks
// is passed over.
int WriteZpx(const Taikyoku& game, TextWriter& writer, int position_only);
int ReadZpx(Taikyoku& game, TextReader& reader);

int ReadKvs(Taikyoku& game, TextReader& reader);
