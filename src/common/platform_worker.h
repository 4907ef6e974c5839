// A long piece of work that runs beside the caller and can be ended at any moment, sending notes
// back while it works: on POSIX in a forked child, which works on its own copy of the program's
// memory (it cannot change the caller's data, and ending it frees everything it held); where there
// is no fork (Windows), in this process when the worker is made, so that it cannot end early.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tabloria::platform {

class ChildWorker {
 public:
  using Send = std::function<void(std::string_view note)>;

  // Starts work(send). The work must not write files or use the caller's windows; it ends by
  // returning. An exception leaving it ends the child like a crash.
  explicit ChildWorker(const std::function<void(const Send&)>& work);
  // Ends the work when it still runs and waits for the child.
  ~ChildWorker();
  ChildWorker(const ChildWorker&) = delete;
  ChildWorker& operator=(const ChildWorker&) = delete;

  // Waits at most `wait` for notes and appends those that arrived whole, in order. False once
  // the work has ended (returned, crashed or was ended) and every note was taken.
  bool Poll(std::chrono::milliseconds wait, std::vector<std::string>& notes);
  // Ends the work at once and waits for it; notes not yet taken are dropped.
  void End();
  // The work returned normally (after Poll has returned false).
  bool Returned() const { return returned_; }
  // False when no child could be made (the work did not run).
  bool Started() const { return started_; }

 private:
  void TakeNotes(std::vector<std::string>& notes);
  void Reap();

  std::string buffer_;
  std::vector<std::string> pending_;  // where the work ran in this process
  intptr_t pid_ = -1;
  int fd_ = -1;
  bool returned_ = false;
  bool started_ = false;
};

}  // namespace tabloria::platform
