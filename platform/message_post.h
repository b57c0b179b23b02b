// Posting messages to the user-interface thread. A worker (the computer
// thread, the audio callback) never calls into the windows: it posts a message
// to a target, and the user-interface thread later runs the target's handler.
// Targets are registered by the objects that receive messages and removed when
// those objects go away; a message still on its way to a removed target is
// dropped, so nothing is delivered to an object that no longer exists.
#pragma once

#include <cstdint>
#include <functional>

// A registered receiver; 0 is never a target.
using MessageTarget = int;

struct PostedMessage {
  MessageTarget target = 0;
  unsigned message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

class MessagePoster {
 public:
  using Handler = std::function<void(const PostedMessage&)>;
  virtual ~MessagePoster() = default;

  // User-interface thread: registers a receiver and gives its target.
  virtual MessageTarget AddTarget(Handler handler) = 0;
  // User-interface thread: no message reaches `target` after this.
  virtual void RemoveTarget(MessageTarget target) = 0;
  // Any thread: queues a message for the target's handler, which runs later
  // on the user-interface thread. False when the message could not be queued.
  virtual bool Post(MessageTarget target, unsigned message, uintptr_t wparam = 0,
                    intptr_t lparam = 0) = 0;
};
