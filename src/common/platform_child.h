// Running a piece of work apart from the program, where a crash or a hang inside a third-party
// library cannot take the program down: on POSIX in a forked child that sends its answer back
// through a pipe; where there is no fork (Windows), in this process.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace tabloria::platform {

struct IsolatedAnswer {
  bool ok = false;     // the work ended normally and its answer arrived whole
  std::string bytes;   // what the work returned
  std::string reason;  // why not, when !ok
};

// Runs work and returns what it returned. The answer is refused (ok = false) when the work
// crashed, exited otherwise, ran longer than timeout or answered more than max_bytes. An exception
// leaving work counts as a crash: the work should turn its own errors into its answer.
IsolatedAnswer RunIsolated(const std::function<std::string()>& work,
                           std::chrono::milliseconds timeout, size_t max_bytes);

// Runs the program at path with argv (argv[0] included) and the environment variable `name` set
// to value, in place of this one: on POSIX this process becomes it (same process, open files and
// exit status); on Windows it is run and waited for and this process exits with its status.
// Returns only when it cannot be started, with the system's reason.
std::string RunInstead(const std::filesystem::path& path, char** argv, const char* name,
                       const std::string& value);

}  // namespace tabloria::platform
