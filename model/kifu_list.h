// The record window's list as the game model sees it: five operations through
// which Kifu::FillList writes the record's lines. The front end implements it
// over its list widget; tests implement it over a vector.
#pragma once

#include <string>
#include <string_view>

class KifuListSink {
 public:
  virtual ~KifuListSink() = default;

  // Appends a line (UTF-8); returns the new line count.
  virtual int AddLine(std::string_view text) = 0;
  // Removes the last line when there is one.
  virtual void DeleteLast() = 0;
  // Removes every line.
  virtual void Clear() = 0;
  // Copies line `index` into `out`; an index outside the list leaves `out` as it is.
  virtual void GetLine(int index, std::string& out) const = 0;
  // Selects line `index`; an index outside the list removes the selection.
  virtual void SelectLine(int index) = 0;
};
