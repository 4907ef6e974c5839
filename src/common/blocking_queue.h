// A queue one or more threads push into and one thread takes from, waiting while it is empty:
// our stand-in for the thread message queues the logger's threads talk through.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace tabloria {

template <class T>
class BlockingQueue {
 public:
  void Push(T item) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      items_.push_back(std::move(item));
    }
    ready_.notify_one();
  }

  // Waits for the next item and takes it.
  T Pop() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty(); });
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }

  // Waits for the next item and takes it with every item queued behind it, in order.
  std::deque<T> PopAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty(); });
    return std::exchange(items_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<T> items_;
};

}  // namespace tabloria
