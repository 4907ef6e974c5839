// A loopback HTTP server that misbehaves on purpose, for the bounded waits of the cloud client:
// it keeps silent, drips its reply a few bytes a second, or answers every request with one
// status. It stops when the object is destroyed.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tabloria::testing {

class FakeHttpServer {
 public:
  enum class Mode { Silent, Drip, Status };
  // status: the code sent in Status mode.
  explicit FakeHttpServer(Mode mode, int status = 500);
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Connections accepted so far.
  int connections() const { return connections_; }

 private:
  void Serve();
  void Handle(int fd);

  Mode mode_;
  int status_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace tabloria::testing
