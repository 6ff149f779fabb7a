// ProduceInOrder: work on a list of items on several threads, with the
// results taken in list order on the calling thread.
//
// `produce(worker, index)` runs on up to `threads` threads (worker is the
// thread's number, 0 to threads - 1, so a caller can give each thread its
// own tools); `consume(index, result)` runs on the calling thread, in index
// order, each result as soon as it and every result before it are there. The
// threads run at most a few items ahead of the consumer, so the results
// waiting stay few. An exception from `produce` is thrown from the calling
// thread at that item's turn, as if the items had been worked one after the
// other; an exception from `consume` (or one rethrown) stops the work: no
// item is started after it, the threads finish the items they hold and are
// joined, and the exception goes on to the caller. The results waiting are
// held in a ring of as many slots as the threads may run ahead, so the
// memory the work holds does not grow with the number of items.
//
// With one thread (or one item) everything runs on the calling thread, item
// after item, without a thread started.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace migwizard {

// The number of threads a run uses when none is asked for: the hardware's.
inline int HardwareThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

namespace ordered_work {

// The items' results, handed from the threads to the consumer.
template <typename TResult>
class TResults {
 public:
  TResults(int count, int window)
      : FSlots(static_cast<std::size_t>(std::max(1, std::min(count, window)))),
        FCount(count),
        FWindow(window) {}

  // The next item to work on, or nothing once the work is stopped or done.
  std::optional<int> Take() {
    std::unique_lock<std::mutex> lock(FLock);
    FRoom.wait(lock,
               [this] { return FStopped || FNext >= Count() || FNext < FConsumed + FWindow; });
    if (FStopped || FNext >= Count())
      return std::nullopt;
    return FNext++;
  }

  void Put(int index, std::optional<TResult> result, std::exception_ptr error) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      TSlot& slot = SlotOf(index);
      slot.Result = std::move(result);
      slot.Error = std::move(error);
      slot.Done = true;
    }
    FReady.notify_all();
  }

  // Waits for an item's result and takes it; rethrows what its work threw.
  TResult Get(int index) {
    TSlot slot;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FReady.wait(lock, [&] { return SlotOf(index).Done; });
      // The slot is free for the item a window further on once emptied.
      TSlot& held = SlotOf(index);
      slot.Result = std::move(held.Result);
      slot.Error = std::move(held.Error);
      held.Result.reset();
      held.Error = nullptr;
      held.Done = false;
      FConsumed = index + 1;
    }
    FRoom.notify_all();
    if (slot.Error)
      std::rethrow_exception(slot.Error);
    return std::move(*slot.Result);
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FStopped = true;
    }
    FRoom.notify_all();
  }

 private:
  struct TSlot {
    std::optional<TResult> Result;
    std::exception_ptr Error;
    bool Done = false;
  };

  int Count() const { return FCount; }
  // Item `index` waits in the slot of its place in the window: no item a
  // window before it is still unconsumed when it is started.
  TSlot& SlotOf(int index) { return FSlots[static_cast<std::size_t>(index) % FSlots.size()]; }

  std::mutex FLock;
  std::condition_variable FReady;
  std::condition_variable FRoom;
  std::vector<TSlot> FSlots;
  int FCount;
  int FWindow;
  int FNext = 0;
  int FConsumed = 0;
  bool FStopped = false;
};

// Stops the work and joins the threads, also when the consumer throws.
template <typename TResult>
class TWorkers {
 public:
  explicit TWorkers(TResults<TResult>& results) : FResults(results) {}
  ~TWorkers() {
    FResults.Stop();
    for (std::thread& thread : FThreads)
      thread.join();
  }
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  template <typename TProduce>
  void Start(int threads, TProduce& produce) {
    for (int worker = 0; worker < threads; ++worker)
      FThreads.emplace_back([this, worker, &produce] { Work(worker, produce); });
  }

 private:
  template <typename TProduce>
  void Work(int worker, TProduce& produce) {
    while (const std::optional<int> index = FResults.Take()) {
      std::optional<TResult> result;
      std::exception_ptr error;
      try {
        result.emplace(produce(worker, *index));
      } catch (...) {
        error = std::current_exception();
      }
      FResults.Put(*index, std::move(result), std::move(error));
    }
  }

  TResults<TResult>& FResults;
  std::vector<std::thread> FThreads;
};

}  // namespace ordered_work

template <typename TResult, typename TProduce, typename TConsume>
void ProduceInOrder(int count, int threads, TProduce produce, TConsume consume) {
  threads = std::min(threads, count);
  if (threads <= 1) {
    for (int index = 0; index < count; ++index) {
      TResult result = produce(0, index);
      consume(index, result);
    }
    return;
  }
  ordered_work::TResults<TResult> results(count, 4 * threads);
  ordered_work::TWorkers<TResult> workers(results);
  workers.Start(threads, produce);
  for (int index = 0; index < count; ++index) {
    TResult result = results.Get(index);
    consume(index, result);
  }
}

}  // namespace migwizard
