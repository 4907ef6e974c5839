#include "backup/support_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "common/service_address.h"
#include "support/temp_dir.h"

namespace tabloria {
namespace {

// A one-request HTTP server on 127.0.0.1 that answers with the given status and keeps the body.
class OneShotServer {
 public:
  explicit OneShotServer(int status) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(fd_, 1);
    thread_ = std::thread([this, status] { Serve(status); });
  }
  ~OneShotServer() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/destek"; }
  std::string request() {
    thread_.join();
    thread_ = std::thread([] {});
    return request_;
  }

 private:
  void Serve(int status) {
    const int c = accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    char buf[4096];
    size_t want = std::string::npos;
    while (request_.size() < want) {
      const ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) break;
      request_.append(buf, static_cast<size_t>(n));
      const size_t head = request_.find("\r\n\r\n");
      const size_t cl = request_.find("Content-Length: ");
      if (head != std::string::npos && cl != std::string::npos) {
        want = head + 4 + std::stoul(request_.substr(cl + 16));
      }
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                              " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    write(c, reply.data(), reply.size());
    close(c);
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string request_;
};

const SupportRequest kRequest{" Ayşe Işık ", "0312 000 00 00", "971",
                              "Yazıcı çıktısı boş geliyor."};

TEST(SupportRequest, PostsTheRequestAsJsonAndReportsTheReply) {
  {
    OneShotServer server(200);
    EXPECT_EQ(PostSupportRequest(server.url(), kRequest, "1.2.0.0"), kMsgSupportSent);
    const std::string req = server.request();
    EXPECT_EQ(req.rfind("POST /destek HTTP/1.1", 0), 0u);
    EXPECT_NE(req.find("Content-Type: application/json"), std::string::npos);
    const auto body = nlohmann::json::parse(req.substr(req.find("\r\n\r\n") + 4));
    EXPECT_EQ(body["ad_soyad"], "Ayşe Işık");
    EXPECT_EQ(body["kurum_kodu"], "971");
    EXPECT_EQ(body["talep"], "Yazıcı çıktısı boş geliyor.");
    EXPECT_EQ(body["surum"], "1.2.0.0");
  }
  {
    OneShotServer server(500);
    EXPECT_EQ(PostSupportRequest(server.url(), kRequest, "1"), kMsgSupportFailed);
  }
}

TEST(SupportRequest, RefusesWhatItMustNotSend) {
  struct Case {
    std::string url;
    SupportRequest request;
    const char* message;
  };
  SupportRequest blank_text = kRequest;
  blank_text.text = "  ";
  const Case cases[] = {
      {"", kRequest, kMsgSupportNoAddress},
      {"http://destek.example.com/api", kRequest, kMsgSupportUnsafeAddress},
      {"ftp://127.0.0.1/x", kRequest, kMsgSupportUnsafeAddress},
      {"https://user:pw@destek.example.com/", kRequest, kMsgSupportUnsafeAddress},
      {"http://127.0.0.1.example.com/", kRequest, kMsgSupportUnsafeAddress},
      {"https://127.0.0.1:1/", blank_text, kMsgSupportIncomplete},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PostSupportRequest(c.url, c.request, "1"), c.message) << c.url;
  }
  EXPECT_TRUE(IsAllowedServiceAddress("https://destek.example.com/api"));
  EXPECT_TRUE(IsAllowedServiceAddress("http://[::1]:8080/"));
}

TEST(SupportRequest, TheAddressComesFromTheEnvironmentOrTheConfigFile) {
  testing::TempDir home;
  EXPECT_EQ(ReadSupportAddress(home.path(), std::nullopt), "");
  testing::WriteFileBytes(home / kSupportConfigName, "# destek\nurl= https://a.example/x \n");
  EXPECT_EQ(ReadSupportAddress(home.path(), std::nullopt), "https://a.example/x");
  EXPECT_EQ(ReadSupportAddress(home.path(), std::string("https://b.example/")),
            "https://b.example/");
  EXPECT_EQ(ReadSupportAddress(home.path(), std::string(" ")), "https://a.example/x");
}

TEST(SupportRequest, LongTextsAreCutAndBlanksTrimmed) {
  std::string full;
  for (size_t i = 0; i < kSupportTextMax; ++i) full += "ş";
  SupportRequest r = kRequest;
  r.text = full + "fazla";
  const auto body = nlohmann::json::parse(SupportRequestJson(r, "1"));
  EXPECT_EQ(body["talep"].get<std::string>(), full);
  EXPECT_EQ(body["ad_soyad"], "Ayşe Işık");
}

}  // namespace
}  // namespace tabloria
