/*
 * Post only wraps the message in an event and never looks at the targets; the lookup happens in
 * customEvent on the receiver's thread, which is why the map needs no lock.
 */
#include "platform/qt_message_receiver.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// A type number reserved with Qt for this event alone; customEvent relies on it before casting.
const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent final : public QEvent {
 public:
  explicit PostedMessageEvent(const PostedMessage& message)
      : QEvent(kPostedMessageEvent), message_(message) {}
  const PostedMessage& message() const { return message_; }

 private:
  PostedMessage message_;
};

}  // namespace

QtMessageReceiver::QtMessageReceiver(QObject* parent) : QObject(parent) {}

// Events still queued for this object are discarded by Qt with it.
QtMessageReceiver::~QtMessageReceiver() = default;

MessageTarget QtMessageReceiver::AddTarget(Handler handler) {
  // Numbers are not reused, so a late message cannot reach a target added after its own was
  // removed.
  MessageTarget target = next_target_++;
  targets_[target] = std::move(handler);
  return target;
}

void QtMessageReceiver::RemoveTarget(MessageTarget target) { targets_.erase(target); }

bool QtMessageReceiver::Post(MessageTarget target, unsigned message, uintptr_t wparam,
                             intptr_t lparam) {
  if (QCoreApplication::instance() == nullptr) return false;
  // Qt takes ownership of the event and deletes it after delivery.
  QCoreApplication::postEvent(this, new PostedMessageEvent({target, message, wparam, lparam}));
  return true;
}

void QtMessageReceiver::customEvent(QEvent* event) {
  if (event->type() != kPostedMessageEvent) return;
  const PostedMessage& message = static_cast<PostedMessageEvent*>(event)->message();
  auto it = targets_.find(message.target);
  if (it == targets_.end()) return;
  Handler handler = it->second;  // a copy: the handler may remove its own target
  handler(message);
}
