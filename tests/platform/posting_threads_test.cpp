// Posting to the user-interface thread and message boxes raised from other
// threads, through the Qt implementations and the fakes.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <vector>

#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "platform/qt_message_boxes.h"
#include "platform/qt_message_receiver.h"
#include "platform/thread.h"
#include "qt_test_app.h"

namespace {

constexpr unsigned kAnswer = 0x485;

TEST(QtMessageReceiver, DeliversPostsFromAnotherThreadInOrderOnItsOwnThread) {
  // The first call creates the application, and the thread that does so counts as the
  // user-interface thread. It therefore comes before the receiver is made and before a worker
  // starts.
  qt_test_app();
  QtMessageReceiver receiver;
  // No lock is needed for this vector: the handler runs on this thread, while process_events_until
  // handles events.
  std::vector<uintptr_t> received;
  bool all_on_ui_thread = true;
  MessageTarget view = receiver.AddTarget([&](const PostedMessage& m) {
    all_on_ui_thread = all_on_ui_thread && QThread::currentThread() == qt_test_app().thread();
    if (m.message == kAnswer) received.push_back(m.wparam);
  });
  std::atomic<int> dropped_calls{0};
  MessageTarget gone = receiver.AddTarget([&](const PostedMessage&) { dropped_calls++; });

  constexpr int kPosts = 500;
  Thread worker;
  ASSERT_TRUE(worker.Start(
      [&] {
        for (int i = 0; i < kPosts; ++i) {
          receiver.Post(view, kAnswer, static_cast<uintptr_t>(i), -i);
          receiver.Post(gone, kAnswer);
        }
      },
      256 * 1024));
  // The worker may still be posting at this point. No events have been processed on this thread so
  // far, so none of the posts to this target can have been delivered and the count must be exactly
  // 0.
  receiver.RemoveTarget(gone);  // messages already on their way to it are dropped
  worker.Join();
  ASSERT_TRUE(process_events_until([&] { return received.size() == kPosts; }));

  for (int i = 0; i < kPosts; ++i) ASSERT_EQ(received[i], static_cast<uintptr_t>(i));
  EXPECT_TRUE(all_on_ui_thread);
  EXPECT_EQ(dropped_calls.load(), 0);
}

TEST(FakeMessagePoster, CollectsFromManyThreadsAndCanRefuse) {
  FakeMessagePoster poster;
  int delivered = 0;
  MessageTarget target = poster.AddTarget([&](const PostedMessage&) { ++delivered; });
  // A refused post returns false and is not kept: 4 threads with 100 posts each give 400 below,
  // not 402.
  poster.RefuseNext(2);
  EXPECT_FALSE(poster.Post(target, kAnswer));
  EXPECT_FALSE(poster.Post(target, kAnswer));

  Thread threads[4];
  for (Thread& t : threads) {
    ASSERT_TRUE(t.Start(
        [&] {
          for (int i = 0; i < 100; ++i) poster.Post(target, kAnswer);
        },
        256 * 1024));
  }
  for (Thread& t : threads) t.Join();
  // The handlers run inside this call, on this thread, so delivered can be a plain int.
  EXPECT_EQ(poster.DeliverAll(), 400);
  EXPECT_EQ(delivered, 400);
}

TEST(QtMessageBoxes, ABoxFromAWorkerIsQueuedAndShownOnTheUserInterfaceThread) {
  qt_test_app();
  QtMessageBoxes boxes;
  std::vector<std::string> shown;
  bool shown_on_ui_thread = true;
  // The presenter takes the place of a real dialog, so no box waits for a user.
  boxes.SetPresenter([&](const MessageBoxRequest& request, QWidget*) {
    shown_on_ui_thread = shown_on_ui_thread && QThread::currentThread() == qt_test_app().thread();
    shown.push_back(request.text);
    return MessageBoxResult::kYes;
  });
  // The free functions such as show_exclamation use whatever is installed here. The earlier object
  // is put back at the end, because boxes is local and would leave a dangling pointer behind.
  MessageBoxes* previous = install_message_boxes(&boxes);

  std::atomic<int> worker_answer{-1};
  Thread worker;
  ASSERT_TRUE(worker.Start(
      [&] { worker_answer = static_cast<int>(show_exclamation("メモリ不足で定跡ファイルが読み込めません")); },
      256 * 1024));
  // This thread handles no events while it waits, so a box that waited for its answer would block
  // both threads for good. The worker gets kQueued at once, and the presenter runs only when
  // events are processed below.
  worker.Join();  // returned without anyone answering the box
  EXPECT_EQ(worker_answer.load(), static_cast<int>(MessageBoxResult::kQueued));
  EXPECT_TRUE(shown.empty());

  ASSERT_TRUE(process_events_until([&] { return shown.size() == 1; }));
  EXPECT_EQ(shown[0], "メモリ不足で定跡ファイルが読み込めません");
  EXPECT_TRUE(shown_on_ui_thread);
  // On the user-interface thread the box is modal and gives its answer.
  EXPECT_EQ(show_message("質問"), MessageBoxResult::kYes);
  install_message_boxes(previous);
}

TEST(FakeMessageBoxes, AnswersOnItsThreadAndQueuesFromOthers) {
  // Making the fake is enough to put it in place; the free functions below reach it without an
  // install call.
  FakeMessageBoxes boxes;
  boxes.Answer({MessageBoxResult::kNo});
  MessageBoxRequest question{"続けますか？", "", MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo,
                             MessageBoxResult::kNo};
  EXPECT_EQ(show_message_box(question), MessageBoxResult::kNo);   // scripted
  EXPECT_EQ(show_message_box(question), MessageBoxResult::kNo);   // the default button
  std::atomic<int> answer{-1};
  Thread worker;
  ASSERT_TRUE(worker.Start([&] { answer = static_cast<int>(show_message("x")); }, 256 * 1024));
  worker.Join();
  EXPECT_EQ(answer.load(), static_cast<int>(MessageBoxResult::kQueued));
  auto shown = boxes.Boxes();
  // The fake lists boxes in the order they were raised, two from this thread and then the
  // worker's, which is listed without an event loop having run.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(shown[0].queued);
  EXPECT_TRUE(shown[2].queued);
}

}  // namespace
