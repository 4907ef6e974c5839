// The cloud client against loopback servers that stall, drip or refuse: every wait ends within
// its limits and every failure is named, never passed off as "nothing there".
#include <gtest/gtest.h>

#include <chrono>

#include "backup/backup_fixture.h"
#include "backup/fake_http_server.h"
#include "backup/net_backup.h"
#include "backup/prompter.h"
#include "backup/s3rver_fixture.h"
#include "backup/update_program.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TellingPrompter : Prompter {
  std::vector<std::string> said;
  void warn(const std::string& t) override { said.push_back(t); }
  bool ask(const std::string& t) override {
    said.push_back("?" + t);
    return true;
  }
};

// Short limits, so that a wait that is bounded ends in seconds; transfer_timeout stays long, so
// that only the stall limit can end a dripping transfer.
S3Connection Against(const std::string& endpoint) {
  S3Connection c;
  c.endpoint = endpoint;
  c.access_key_id = "AKIAIOSFODNN7EXAMPLE";
  c.secret_access_key = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
  c.connect_timeout = 2;
  c.stall_timeout = 2;
  c.transfer_timeout = 600;
  return c;
}

// Not a speed measure: a bound far above the limits and far below transfer_timeout, only proof
// that nothing waits for the whole transfer limit.
constexpr auto kBound = std::chrono::seconds(20);

TEST(BoundedWaits, ADrippingDownloadIsGivenUpAtTheStallLimit) {
  FakeHttpServer drip(FakeHttpServer::Mode::Drip);
  TAWS3Client client(Against(drip.endpoint()), "yedek");
  TempDir tmp;
  const auto start = Clock::now();
  EXPECT_FALSE(client.DownloadFile("K/YEDEK01", tmp / "f"));
  EXPECT_LT(Clock::now() - start, kBound);
  EXPECT_FALSE(client.LastAnswered() && client.LastError().empty());
  EXPECT_FALSE(fs::exists(tmp / "f"));
  EXPECT_FALSE(fs::exists(tmp / "f.part"));
}

class SilentStoreTest : public BackupFixture {};

TEST_F(SilentStoreTest, ASaveToASilentStoreAsksOnceAndStopsWithItsMessage) {
  FakeHttpServer silent(FakeHttpServer::Mode::Silent);
  TAWS3ClientNetBackup client(Against(silent.endpoint()), "yedek");
  TellingPrompter p;
  const std::string before = SnapshotTree(Folder());
  const auto start = Clock::now();
  EXPECT_FALSE(NetBackupSave(client, p, Folder(), "34001", "YEDEK01"));
  EXPECT_LT(Clock::now() - start, kBound);
  // The upload is not tried after the existence check went unanswered.
  EXPECT_EQ(silent.connections(), 1);
  EXPECT_EQ(p.said, std::vector<std::string>{kMsgUploadFailed});
  EXPECT_EQ(SnapshotTree(Folder()), before);
}

TEST(BoundedWaits, AListingThatFailsSaysTheStoreCouldNotBeReached) {
  FakeHttpServer forbidden(FakeHttpServer::Mode::Status, 403);
  FakeHttpServer broken(FakeHttpServer::Mode::Status, 500);
  FakeHttpServer silent(FakeHttpServer::Mode::Silent);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  for (const std::string& endpoint :
       {closed, forbidden.endpoint(), broken.endpoint(), silent.endpoint()}) {
    TAWS3ClientNetBackup client(Against(endpoint), "yedek");
    const auto start = Clock::now();
    const NetBackupListing listing = ListNetBackups(client, "34001", false);
    EXPECT_LT(Clock::now() - start, kBound) << endpoint;
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_EQ(listing.message, kMsgStoreUnreachable) << endpoint;
    EXPECT_FALSE(listing.failure.empty()) << endpoint;
  }
}

TEST(BoundedWaits, AnUpdateCheckThatCannotAskTheStoreFailsWithTheReason) {
  FakeHttpServer forbidden(FakeHttpServer::Mode::Status, 403);
  FakeHttpServer broken(FakeHttpServer::Mode::Status, 500);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  struct Case {
    std::string endpoint, reason;
  } cases[] = {{closed, "nesne deposuna sorulamadı"},
               {forbidden.endpoint(), "HTTP 403"},
               {broken.endpoint(), "HTTP 500"}};
  for (const Case& c : cases) {
    TempDir tmp;
    WriteFileBytes(tmp / "tabloria", "old program");
    TAWS3ClientUpdateProgram client(Against(c.endpoint), "guncel", std::string(64, '0'),
                                    "tabloria");
    EXPECT_FALSE(client.IsCheckUpdated(tmp.path()));
    EXPECT_NE(client.LastFailure().find(c.reason), std::string::npos)
        << c.endpoint << ": " << client.LastFailure();
    EXPECT_EQ(ReadFileBytes(tmp / "tabloria"), "old program");
  }
}

}  // namespace
}  // namespace tabloria::testing
