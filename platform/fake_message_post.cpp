/*
 * Holds posted messages in a list and runs their handlers one at a time when asked. One mutex
 * guards the list, the targets and the refusal count.
 */
#include "platform/fake_message_post.h"

MessageTarget FakeMessagePoster::AddTarget(Handler handler) {
  std::lock_guard lock(mutex_);
  MessageTarget target = next_target_++;
  targets_[target] = std::move(handler);
  return target;
}

void FakeMessagePoster::RemoveTarget(MessageTarget target) {
  std::lock_guard lock(mutex_);
  targets_.erase(target);
}

bool FakeMessagePoster::Post(MessageTarget target, unsigned message, uintptr_t wparam,
                             intptr_t lparam) {
  std::lock_guard lock(mutex_);
  if (refusals_ > 0) {
    --refusals_;
    return false;
  }
  pending_.push_back({target, message, wparam, lparam});
  return true;
}

// Replaces the count rather than adding to it, so 0 cancels refusals still outstanding.
void FakeMessagePoster::RefuseNext(int count) {
  std::lock_guard lock(mutex_);
  refusals_ = count;
}

std::vector<PostedMessage> FakeMessagePoster::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

bool FakeMessagePoster::DeliverOne() {
  PostedMessage message;
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    message = pending_.front();
    pending_.erase(pending_.begin());
    // Looked up at delivery, not at posting, so a target removed meanwhile leaves the handler
    // empty. The handler is copied because its map entry may be erased while it runs.
    auto it = targets_.find(message.target);
    if (it != targets_.end()) handler = it->second;
  }
  // The handler runs unlocked: it may post, add or remove targets.
  if (handler) handler(message);
  return true;
}

int FakeMessagePoster::DeliverAll(int limit) {
  int delivered = 0;
  while (delivered < limit && DeliverOne()) ++delivered;
  return delivered;
}
