// MessageBoxes for tests: records every box and answers from a script (or
// with the box's default button). A box raised on another thread than the one
// that made the fake is recorded as queued and answered kQueued, as the real
// boxes do off the user-interface thread. Installs itself while it lives.
#pragma once

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/message_box.h"

class FakeMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    MessageBoxRequest request;
    bool queued = false;
  };

  FakeMessageBoxes();
  ~FakeMessageBoxes() override;

  // The answers of the next boxes raised on the owning thread.
  void Answer(std::initializer_list<MessageBoxResult> answers);
  std::vector<Shown> Boxes() const;

  MessageBoxResult Show(const MessageBoxRequest& request) override;

 private:
  mutable std::mutex mutex_;
  std::thread::id owner_;
  std::deque<MessageBoxResult> answers_;
  std::vector<Shown> shown_;
  MessageBoxes* previous_;
};
