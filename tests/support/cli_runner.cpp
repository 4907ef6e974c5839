#include "support/cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.h"

namespace tabloria::testing {

CliRun RunCli(const std::filesystem::path& home, const std::vector<std::string>& args,
              std::optional<std::chrono::milliseconds> interrupt_after) {
  const char* exe = std::getenv("TABLORIA_CLI");
  if (exe == nullptr) exe = TABLORIA_CLI_PATH;
  TempDir capture;
  const std::filesystem::path out = capture / "out", err = capture / "err";
  std::vector<std::string> argv_s = {exe, "--home", home.string()};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> argv;
    for (std::string& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe, argv.data());
    _exit(127);
  }
  if (interrupt_after) {
    std::this_thread::sleep_for(*interrupt_after);
    kill(pid, SIGINT);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  CliRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

}  // namespace tabloria::testing
