/*
 * Runs a callback and carries its notes back, through a pipe from a forked child on POSIX and
 * through a list filled in the constructor on Windows. The child sends each note as a four-byte
 * length and then its bytes; Poll drains the pipe into buffer_, and TakeNotes cuts out the whole
 * notes. Whether the child ends by itself or through End, Reap closes the pipe, collects the exit
 * status and resets pid_ and fd_, so later calls find nothing left to do.
 */
#include "common/platform_worker.h"

#include <cstdint>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace tabloria::platform {

// A note split between two reads waits in buffer_: with 10 bytes there and a length of 8, just 6
// bytes of text have come, so nothing is taken yet. The length needs no fixed byte order, since
// both ends run on the same machine.
void ChildWorker::TakeNotes(std::vector<std::string>& notes) {
  for (;;) {
    uint32_t size = 0;
    if (buffer_.size() < sizeof size) return;
    std::memcpy(&size, buffer_.data(), sizeof size);
    if (buffer_.size() - sizeof size < size) return;
    notes.emplace_back(buffer_, sizeof size, size);
    buffer_.erase(0, sizeof size + size);
  }
}

#ifdef _WIN32

// The work is over before the constructor returns. If it throws, returned_ stays false, but the
// notes sent before that can still be polled.
ChildWorker::ChildWorker(const std::function<void(const Send&)>& work) {
  started_ = true;
  try {
    work([this](std::string_view note) { pending_.emplace_back(note); });
    returned_ = true;
  } catch (...) {
  }
}

ChildWorker::~ChildWorker() = default;

bool ChildWorker::Poll(std::chrono::milliseconds, std::vector<std::string>& notes) {
  if (pending_.empty()) return false;
  for (std::string& n : pending_) notes.push_back(std::move(n));
  pending_.clear();
  return true;
}

void ChildWorker::End() {
  pending_.clear();
}
void ChildWorker::Reap() {}

#else

namespace {

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(2);  // the caller no longer listens
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Leaves through _exit, so the child neither returns into the caller's code nor runs the exit
// handlers it inherited. Reap takes exit code 0 alone as a normal return.
[[noreturn]] void RunChild(const std::function<void(const ChildWorker::Send&)>& work, int fd,
                           pid_t parent) {
  // Its own process group: Ctrl-C in a terminal reaches the caller, which decides. It dies with
  // the caller, so it never outlives the program whose copy it works on.
  ::setpgid(0, 0);
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  // If the caller died before prctl took effect, no death signal would come; a changed parent
  // number reveals that case.
  if (::getppid() != parent) ::_exit(4);
  std::signal(SIGINT, SIG_DFL);
  // Below its caller's priority: on a busy machine the window waiting for it stays live, and the
  // work only loses what the window needs.
  errno = 0;
  [[maybe_unused]] const int niceness = ::nice(5);
  try {
    work([fd](std::string_view note) {
      const uint32_t size = static_cast<uint32_t>(note.size());
      WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size);
      WriteAll(fd, note.data(), note.size());
    });
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

}  // namespace

ChildWorker::ChildWorker(const std::function<void(const Send&)>& work) {
  int fds[2];
  // On this return and the one after a failed fork, fd_ is still -1, so Poll reports the end at
  // once and Started stays false.
  if (::pipe(fds) != 0) return;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(work, fds[1], parent);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // The caller's copy of the write end is closed by now; held open, it would keep read from ever
  // reporting the end of the pipe.
  pid_ = pid;
  fd_ = fds[0];
  started_ = true;
}

ChildWorker::~ChildWorker() {
  End();
}

// True means that more may come, so a wait without notes also gives true. If the last notes arrive
// together with the end of the pipe, this call returns true and the next one false, because Reap
// has set fd_ to -1.
bool ChildWorker::Poll(std::chrono::milliseconds wait, std::vector<std::string>& notes) {
  if (fd_ < 0) return false;
  const size_t had = notes.size();
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The end of the pipe: the work ended.
    TakeNotes(notes);
    Reap();
    return notes.size() > had;
  }
  TakeNotes(notes);
  return true;
}

void ChildWorker::End() {
  // Reap sets pid_ to -1, so a second End, or the destructor after it, cannot signal a process
  // that has since received the same number.
  if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGKILL);
  Reap();
}

void ChildWorker::Reap() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ <= 0) return;
  int status = 0;
  while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has no exit code, so WIFEXITED must be asked first.
  returned_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
}

#endif

}  // namespace tabloria::platform
