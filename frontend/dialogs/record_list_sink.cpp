/*
 * Mirrors the control's line count in count_ and checks indexes against it before the control is
 * asked, so each change to the list must go through this class.
 */
#include "frontend/dialogs/record_list_sink.h"

RecordListSink::RecordListSink(ListControl& control, std::function<void()> report)
    : control_(control), report_(std::move(report)) {}

int RecordListSink::AddLine(std::string_view text) {
  if (control_.Append(text)) {
    ++count_;
  } else if (!reported_) {
    // Set before the call, so a report that leads back here cannot report twice.
    reported_ = true;
    if (report_) report_();
  }
  return count_;
}

void RecordListSink::DeleteLast() {
  if (count_ == 0) return;
  // Lowered first, the count is the last line's index: of 3 lines, index 2 goes.
  --count_;
  control_.RemoveAt(count_);
}

void RecordListSink::Clear() {
  count_ = 0;
  control_.RemoveAll();
}

void RecordListSink::GetLine(int index, std::string& out) const {
  if (!Contains(index)) return;
  if (std::optional<std::string> text = control_.TextAt(index)) out = *text;
}

void RecordListSink::SelectLine(int index) { control_.SelectAt(Contains(index) ? index : -1); }
