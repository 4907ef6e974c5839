// A real S3-compatible server for the tests: s3rver (tools/s3rver, installed by
// scripts/install-deps.sh) on a free 127.0.0.1 port over a temporary folder, with credentials made
// up for the run. It stops when the object is destroyed.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

#include "backup/s3_client.h"
#include "support/temp_dir.h"

namespace tabloria::testing {

class S3rverProcess {
 public:
  // Starts the server with the given buckets; throws std::runtime_error when it does not come up.
  explicit S3rverProcess(const std::vector<std::string>& buckets);
  ~S3rverProcess();
  S3rverProcess(const S3rverProcess&) = delete;
  S3rverProcess& operator=(const S3rverProcess&) = delete;

  int port() const { return port_; }
  std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& access_key_id() const { return id_; }
  const std::string& secret_access_key() const { return secret_; }
  // A connection to this server with short timeouts.
  S3Connection Connection() const;

 private:
  void Stop();

  TempDir dir_;
  std::string id_;
  std::string secret_;
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int ClosedLoopbackPort();

// Collects Log lines from any thread while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> Lines() const;  // "cls.source;text"
  bool Contains(const std::string& part) const;

 private:
  mutable std::mutex mu_;
  std::vector<std::string> lines_;
};

}  // namespace tabloria::testing
