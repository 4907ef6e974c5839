#include "support/cli_runner.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.h"

namespace tabloria::testing {

namespace {

constexpr int kNoReadOnlyMount = 125;

// Runs the CLI; prepare runs in the child before the executable starts and may end it with
// kNoReadOnlyMount.
CliRun Run(const std::filesystem::path& home, const std::vector<std::string>& args,
           std::optional<std::chrono::milliseconds> interrupt_after, bool (*prepare)(const char*)) {
  const char* exe = std::getenv("TABLORIA_CLI");
  if (exe == nullptr) exe = TABLORIA_CLI_PATH;
  TempDir capture;
  const std::filesystem::path out = capture / "out", err = capture / "err";
  std::vector<std::string> argv_s = {exe, "--home", home.string()};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  const std::string home_s = home.string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    if (prepare != nullptr && !prepare(home_s.c_str())) _exit(kNoReadOnlyMount);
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

bool WriteText(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// In the forked child: a mount namespace of its own (inside a user namespace where that is what
// allows it) in which home is a read-only bind mount of itself.
bool MountHomeReadOnly(const char* home) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  } else if (unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount(home, home, nullptr, MS_BIND | MS_REC, nullptr) != 0) return false;
  // A remount inside a user namespace must keep the flags the outer mount locked.
  struct statvfs vfs {};
  if (statvfs(home, &vfs) != 0) return false;
  unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
  if (vfs.f_flag & ST_NOSUID) flags |= MS_NOSUID;
  if (vfs.f_flag & ST_NODEV) flags |= MS_NODEV;
  if (vfs.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
  if (vfs.f_flag & ST_NOATIME) flags |= MS_NOATIME;
  if (vfs.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
  if (vfs.f_flag & ST_RELATIME) flags |= MS_RELATIME;
  return mount(nullptr, home, nullptr, flags, nullptr) == 0;
}

// Takes the write bit from every folder under root (and root itself), or gives it back.
void SetFoldersWritable(const std::filesystem::path& root, bool writable) {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders = {root};
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_directory()) folders.push_back(e.path());
  }
  for (const fs::path& f : folders) {
    fs::permissions(f, fs::perms::owner_write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
  }
}

}  // namespace

CliRun RunCli(const std::filesystem::path& home, const std::vector<std::string>& args,
              std::optional<std::chrono::milliseconds> interrupt_after) {
  return Run(home, args, interrupt_after, nullptr);
}

std::optional<CliRun> RunCliOnReadOnlyHome(const std::filesystem::path& home,
                                           const std::vector<std::string>& args) {
  CliRun run = Run(home, args, std::nullopt, MountHomeReadOnly);
  if (run.exit_code != kNoReadOnlyMount) return run;
  // Without mount rights, permission bits do the same for anybody but root.
  if (geteuid() == 0) return std::nullopt;
  SetFoldersWritable(home, false);
  run = Run(home, args, std::nullopt, nullptr);
  SetFoldersWritable(home, true);
  return run;
}

}  // namespace tabloria::testing
