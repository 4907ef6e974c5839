#include "backup/s3rver_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "common/log.h"

namespace tabloria::testing {
namespace fs = std::filesystem;

namespace {

std::string RandomText(size_t n, const std::string& alphabet) {
  std::random_device rd;
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += alphabet[pick(rd)];
  return s;
}

fs::path ServerScript() {
  return fs::path(TABLORIA_S3RVER_DIR) / "serve.js";
}

}  // namespace

S3rverProcess::S3rverProcess(const std::vector<std::string>& buckets) {
  if (!fs::exists(fs::path(TABLORIA_S3RVER_DIR) / "node_modules" / "s3rver")) {
    throw std::runtime_error("s3rver is not installed in " + std::string(TABLORIA_S3RVER_DIR) +
                             "; run scripts/install-deps.sh");
  }
  id_ = RandomText(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  secret_ = RandomText(40, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+/");
  int in_pipe[2];
  int out_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {"node", ServerScript().string(), dir_.path().string()};
  args.insert(args.end(), buckets.begin(), buckets.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    close(in_pipe[1]);
    close(out_pipe[0]);
    setenv("S3RVER_ACCESS_KEY_ID", id_.c_str(), 1);
    setenv("S3RVER_SECRET_ACCESS_KEY", secret_.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("node", argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  stdin_fd_ = in_pipe[1];
  // The server prints "PORT n" once it listens.
  std::string got;
  char c;
  while (read(out_pipe[0], &c, 1) == 1 && c != '\n') got += c;
  close(out_pipe[0]);
  if (got.rfind("PORT ", 0) != 0) {
    Stop();
    throw std::runtime_error("s3rver did not start: " + got);
  }
  port_ = std::atoi(got.c_str() + 5);
}

S3rverProcess::~S3rverProcess() {
  Stop();
}

void S3rverProcess::Stop() {
  if (stdin_fd_ >= 0) close(stdin_fd_);
  stdin_fd_ = -1;
  if (pid_ > 0) {
    // Closing stdin stops it; a server that does not stop within 5 s is ended.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

S3Connection S3rverProcess::Connection() const {
  S3Connection c;
  c.endpoint = endpoint();
  c.access_key_id = id_;
  c.secret_access_key = secret_;
  c.connect_timeout = 5;
  c.transfer_timeout = 30;
  c.stall_timeout = 10;
  return c;
}

int ClosedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

LogCapture::LogCapture() {
  SetLogSink([this](std::string_view cls, std::string_view source, std::string_view text) {
    std::lock_guard<std::mutex> lock(mu_);
    lines_.push_back(std::string(cls) + "." + std::string(source) + ";" + std::string(text));
  });
}

LogCapture::~LogCapture() {
  SetLogSink({});
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lines_;
}

bool LogCapture::Contains(const std::string& part) const {
  for (const std::string& l : Lines()) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tabloria::testing
