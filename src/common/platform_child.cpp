/*
 * Runs a function in a forked child and collects its answer through a pipe, or hands the whole
 * process over to another program. The parent in RunIsolated reads until the pipe closes, the
 * deadline passes or the answer grows too large, and then reaps the child. On Windows the function
 * runs in this process, so the timeout has no effect there. Callers must check ok before using
 * bytes, which may hold a partial or oversized answer.
 */
#include "common/platform_child.h"

#include <cerrno>
#include <cstdlib>

#include "common/failure_text.h"

#ifdef _WIN32
#include <process.h>
#else
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tabloria::platform {

#ifdef _WIN32

std::string RunInstead(const std::filesystem::path& path, char** argv, const char* name,
                       const std::string& value) {
  _putenv_s(name, value.c_str());
  const intptr_t status = _spawnv(_P_WAIT, path.string().c_str(), argv);
  if (status == -1) return SystemFailureText(errno);
  std::exit(static_cast<int>(status));
}

IsolatedAnswer RunIsolated(const std::function<std::string()>& work, std::chrono::milliseconds,
                           size_t max_bytes) {
  IsolatedAnswer answer;
  try {
    answer.bytes = work();
  } catch (const std::exception& e) {
    answer.reason = e.what();
    return answer;
  }
  answer.ok = answer.bytes.size() <= max_bytes;
  if (!answer.ok) answer.reason = std::string(FailureText(Failure::ChildAnswerTooLong));
  return answer;
}

#else

namespace {

// Ends with _exit, not exit, so that stdio buffers copied by the fork are not flushed a second
// time and the parent's exit handlers do not run in the child. A nonzero status makes RunIsolated
// refuse whatever bytes arrived.
[[noreturn]] void RunChild(const std::function<std::string()>& work, int fd) {
  std::string out;
  try {
    out = work();
  } catch (...) {
    ::_exit(3);
  }
  for (size_t at = 0; at < out.size();) {
    const ssize_t n = ::write(fd, out.data() + at, out.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(2);
    at += static_cast<size_t>(n);
  }
  ::_exit(0);
}

}  // namespace

IsolatedAnswer RunIsolated(const std::function<std::string()>& work,
                           std::chrono::milliseconds timeout, size_t max_bytes) {
  IsolatedAnswer answer;
  int fds[2];
  if (::pipe(fds) != 0) {
    answer.reason = std::string(FailureText(Failure::ChildNotStarted));
    return answer;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    answer.reason = std::string(FailureText(Failure::ChildNotStarted));
    return answer;
  }
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(work, fds[1]);
  }
  ::close(fds[1]);
  bool stopped = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      stopped = true;
      answer.reason = "yardımcı işlem çok uzun sürdü";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // the deadline check above ends the wait
    char buf[1 << 16];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Zero means that the write end is closed, which the parent can see only because it closed its
    // own copy after the fork.
    if (n <= 0) break;
    answer.bytes.append(buf, static_cast<size_t>(n));
    if (answer.bytes.size() > max_bytes) {
      stopped = true;
      answer.reason = std::string(FailureText(Failure::ChildAnswerTooLong));
      break;
    }
  }
  ::close(fds[0]);
  // The kill comes before waitpid, which would otherwise wait for as long as the child runs.
  // Waiting after a kill too leaves no zombie.
  if (stopped) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (stopped) return answer;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    answer.reason = "yardımcı işlem yanıt vermeden durdu";
    return answer;
  }
  answer.ok = true;
  return answer;
}

// The variable is set first because execv passes on the current environment; it stays set here if
// the start fails. FileLock descriptors are close-on-exec, so a successful start closes them.
std::string RunInstead(const std::filesystem::path& path, char** argv, const char* name,
                       const std::string& value) {
  ::setenv(name, value.c_str(), 1);
  ::execv(path.c_str(), argv);
  return SystemFailureText(errno);
}

#endif

}  // namespace tabloria::platform
