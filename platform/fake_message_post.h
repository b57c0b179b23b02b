// A MessagePoster for tests: posted messages wait in a list until the test
// delivers them on its own thread, so the order of events is the test's to
// choose. It can be told to refuse the next posts, as a full queue would.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/message_post.h"

class FakeMessagePoster final : public MessagePoster {
 public:
  MessageTarget AddTarget(Handler handler) override;
  void RemoveTarget(MessageTarget target) override;
  bool Post(MessageTarget target, unsigned message, uintptr_t wparam = 0,
            intptr_t lparam = 0) override;

  // Makes the next `count` posts fail.
  void RefuseNext(int count);
  // The messages waiting, oldest first.
  std::vector<PostedMessage> Pending() const;
  // Delivers the oldest waiting message; false when none was waiting.
  // Messages for removed targets are dropped and count as delivered.
  bool DeliverOne();
  // Delivers until nothing waits (including messages posted by handlers),
  // at most `limit` of them; returns how many were taken.
  int DeliverAll(int limit = 10000);

 private:
  mutable std::mutex mutex_;
  std::vector<PostedMessage> pending_;
  std::map<MessageTarget, Handler> targets_;
  MessageTarget next_target_ = 1;
  int refusals_ = 0;
};
