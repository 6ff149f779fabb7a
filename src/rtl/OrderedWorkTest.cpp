#include "rtl/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace migwizard {
namespace {

// Results come in index order whatever thread made them and however long
// each took.
TEST(OrderedWork, ConsumesEveryResultInIndexOrder) {
  for (const int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    std::vector<int> consumed;
    std::atomic<int> produced = 0;
    ProduceInOrder<std::string>(
        200, threads,
        [&](int worker, int index) {
          EXPECT_LT(worker, threads);
          ++produced;
          std::this_thread::sleep_for(std::chrono::microseconds(index * 37 % 100));
          return std::to_string(index);
        },
        [&](int index, std::string& result) {
          EXPECT_EQ(result, std::to_string(index));
          consumed.push_back(index);
        });
    EXPECT_EQ(produced, 200);
    ASSERT_EQ(consumed.size(), 200u);
    for (int i = 0; i < 200; ++i)
      EXPECT_EQ(consumed[static_cast<std::size_t>(i)], i);
  }
}

// A failing item is thrown at its turn, after every earlier result was
// consumed and before any later one; a failing consumer stops the work
// short of the end.
TEST(OrderedWork, AFailureStopsTheWorkAtItsTurn) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::vector<int> consumed;
    const auto consume = [&](int index, int&) { consumed.push_back(index); };
    EXPECT_THROW(ProduceInOrder<int>(
                     100, threads,
                     [](int, int index) {
                       if (index == 40)
                         throw std::runtime_error("item 40");
                       return index;
                     },
                     consume),
                 std::runtime_error);
    EXPECT_EQ(consumed.size(), 40u);
    std::atomic<int> produced = 0;
    EXPECT_THROW(ProduceInOrder<int>(
                     10000, threads,
                     [&](int, int index) {
                       ++produced;
                       return index;
                     },
                     [](int index, int&) {
                       if (index == 5)
                         throw std::runtime_error("consumer");
                     }),
                 std::runtime_error);
    EXPECT_LT(produced, 10000);
  }
}

// A result that counts the results in being, those moved from included: a
// moved-from result still takes its room.
class TCountedResult {
 public:
  TCountedResult(std::atomic<int>& alive, std::atomic<int>& most) : FAlive(alive), FMost(most) {
    Enter();
  }
  TCountedResult(const TCountedResult& other) : FAlive(other.FAlive), FMost(other.FMost) {
    Enter();
  }
  TCountedResult& operator=(const TCountedResult&) { return *this; }
  ~TCountedResult() { --FAlive; }

 private:
  void Enter() {
    const int now = ++FAlive;
    int seen = FMost.load();
    while (now > seen && !FMost.compare_exchange_weak(seen, now)) {
    }
  }

  std::atomic<int>& FAlive;
  std::atomic<int>& FMost;
};

// However many items there are, the results held at once stay within the
// few the threads may run ahead of the consumer, each gone once consumed.
TEST(OrderedWork, HoldsOnlyTheResultsOfItsWindow) {
  constexpr int Threads = 3;
  std::atomic<int> alive = 0;
  std::atomic<int> most = 0;
  ProduceInOrder<TCountedResult>(
      5000, Threads, [&](int, int) { return TCountedResult(alive, most); },
      [&](int index, TCountedResult&) {
        if (index % 100 == 0)
          std::this_thread::sleep_for(std::chrono::microseconds(200));
      });
  EXPECT_EQ(alive, 0);
  EXPECT_GT(most, 1);
  // The window's slots, and for a moment the few places a result passes
  // through on its way in (on each thread) and out (on the consumer's):
  // nothing that grows with the items.
  EXPECT_LE(most, 4 * Threads + 3 * Threads + 3);
}

}  // namespace
}  // namespace migwizard
