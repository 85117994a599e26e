#include "app/UiMailbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <thread>
#include <vector>

namespace quenlo {
namespace {

// Two workers post numbered closures at once: every closure runs, on the
// receiver's thread, each worker's in the order it posted them.
TEST(UiMailbox, ClosuresFromWorkersRunOnTheReceiversThreadInTheirOrder) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  UiMailbox mailbox;
  constexpr int kEach = 2000;
  std::vector<int> seen[2];
  bool allOnReceiver = true;
  std::vector<std::thread> workers;
  for (int w = 0; w < 2; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        mailbox.Post([&, w, i] {
          allOnReceiver = allOnReceiver && QThread::currentThread() == mailbox.thread();
          seen[w].push_back(i);
        });
      }
    });
  }
  for (auto& t : workers) t.join();
  QCoreApplication::processEvents();

  EXPECT_TRUE(allOnReceiver);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), size_t{kEach});
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(s[i], i);
  }
}

// A closure that opens a nested event loop (a message box does) lets the
// ones waiting behind it run there, still before any posted later.
TEST(UiMailbox, ANestedEventLoopKeepsTheOrder) {
  UiMailbox mailbox;
  std::vector<char> order;
  std::thread([&] {
    mailbox.Post([&] {
      order.push_back('a');
      mailbox.Post([&] { order.push_back('c'); });
      QCoreApplication::processEvents();
    });
    mailbox.Post([&] { order.push_back('b'); });
  }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST(UiMailbox, ClosuresWaitingWhenTheMailboxGoesAreDropped) {
  bool ran = false;
  auto mailbox = std::make_unique<UiMailbox>();
  std::thread([&] { mailbox->Post([&] { ran = true; }); }).join();
  mailbox.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quenlo
