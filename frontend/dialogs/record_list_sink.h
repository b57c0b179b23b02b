// The five list operations of the record window over any list control: the
// line count kept here, indexes checked, and a line the control refuses
// reported once (the game goes on; the list is then short). The record
// window runs them on its list widget; tests run them on a fake control.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/kifu_list.h"

// What the sink needs of a list control.
class ListControl {
 public:
  virtual ~ListControl() = default;
  // False when the control could not take the line.
  virtual bool Append(std::string_view text) = 0;
  virtual void RemoveAt(int index) = 0;
  virtual void RemoveAll() = 0;
  virtual std::optional<std::string> TextAt(int index) const = 0;
  // -1 removes the selection.
  virtual void SelectAt(int index) = 0;
};

class RecordListSink final : public KifuListSink {
 public:
  // `report` shows the failure message; it is called at most once.
  RecordListSink(ListControl& control, std::function<void()> report);

  int AddLine(std::string_view text) override;
  void DeleteLast() override;
  void Clear() override;
  void GetLine(int index, std::string& out) const override;
  void SelectLine(int index) override;

  int Count() const { return count_; }
  bool Contains(int index) const { return index >= 0 && index < count_; }

 private:
  ListControl& control_;
  std::function<void()> report_;
  int count_ = 0;
  bool reported_ = false;
};
