// The long-lived receiver of posted messages, owned by the application and
// living on the user-interface thread. Posting wraps the message in a Qt event
// (QCoreApplication::postEvent is safe from any thread); the event loop brings
// it back to this object, which hands it to the target's handler.
#pragma once

#include <QObject>
#include <map>

#include "platform/message_post.h"

class QtMessageReceiver final : public QObject, public MessagePoster {
 public:
  explicit QtMessageReceiver(QObject* parent = nullptr);
  ~QtMessageReceiver() override;

  MessageTarget AddTarget(Handler handler) override;
  void RemoveTarget(MessageTarget target) override;
  bool Post(MessageTarget target, unsigned message, uintptr_t wparam = 0,
            intptr_t lparam = 0) override;

 protected:
  void customEvent(QEvent* event) override;

 private:
  // Touched only on the receiver's own thread.
  std::map<MessageTarget, Handler> targets_;
  MessageTarget next_target_ = 1;
};
