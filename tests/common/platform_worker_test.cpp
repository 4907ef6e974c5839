// A child worker: its notes arrive whole and in order, also when they outgrow the pipe's buffer;
// it works on a copy (the caller's memory stays as it was); a crash ends it without an answer;
// and End() ends a worker that would never return.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform_worker.h"

namespace tabloria::platform {
namespace {

using std::chrono::milliseconds;

std::vector<std::string> AllNotes(ChildWorker& w) {
  std::vector<std::string> notes;
  while (w.Poll(milliseconds(50), notes)) {
  }
  return notes;
}

TEST(ChildWorkerTest, NotesArriveWholeAndInOrderFromACopy) {
  int shared = 1;
  ChildWorker w([&shared](const ChildWorker::Send& send) {
    shared = 2;  // the child's copy
    send("a");
    send(std::string(300000, 'b'));  // larger than a pipe holds at once
    send("");
    send("c" + std::to_string(shared));
  });
  ASSERT_TRUE(w.Started());
  const std::vector<std::string> notes = AllNotes(w);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], "a");
  EXPECT_EQ(notes[1], std::string(300000, 'b'));
  EXPECT_EQ(notes[2], "");
  EXPECT_EQ(notes[3], "c2");
  EXPECT_TRUE(w.Returned());
  EXPECT_EQ(shared, 1);
}

TEST(ChildWorkerTest, ACrashKeepsTheNotesSentBeforeIt) {
  ChildWorker w([](const ChildWorker::Send& send) {
    send("before");
    throw std::runtime_error("crash");
  });
  EXPECT_EQ(AllNotes(w), std::vector<std::string>{"before"});
  EXPECT_FALSE(w.Returned());
}

TEST(ChildWorkerTest, EndStopsAWorkerThatWouldNeverReturn) {
  ChildWorker w([](const ChildWorker::Send& send) {
    send("started");
    for (volatile bool forever = true; forever;) {
    }
  });
  std::vector<std::string> notes;
  while (notes.empty() && w.Poll(milliseconds(50), notes)) {
  }
  EXPECT_EQ(notes, std::vector<std::string>{"started"});
  const auto began = std::chrono::steady_clock::now();
  w.End();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  EXPECT_FALSE(w.Returned());
  EXPECT_FALSE(w.Poll(milliseconds(0), notes));
}

}  // namespace
}  // namespace tabloria::platform
