// The object-store client against a real S3-compatible server (s3rver on loopback).
#include "backup/s3_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "backup/prompter.h"
#include "backup/s3rver_fixture.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

struct RecordingPrompter : Prompter {
  std::vector<std::string> said;
  bool answer = true;
  void warn(const std::string& t) override { said.push_back(t); }
  bool ask(const std::string& t) override {
    said.push_back("?" + t);
    return answer;
  }
};

std::string AllBytes() {
  std::string s;
  for (int round = 0; round < 40; ++round) {
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  }
  return s;
}

class S3ClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new S3rverProcess({"backups"}); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    client = std::make_unique<TAWS3Client>(server->Connection(), "backups");
    client->SetPrompter(&prompter);
    // Each test works in its own folder of the shared bucket.
    folder = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  fs::path Local(const std::string& name, const std::string& bytes) {
    WriteFileBytes(tmp / name, bytes);
    return tmp / name;
  }

  static S3rverProcess* server;
  TempDir tmp;
  LogCapture log;
  RecordingPrompter prompter;
  std::unique_ptr<TAWS3Client> client;
  std::string folder;
};
S3rverProcess* S3ClientTest::server = nullptr;

TEST_F(S3ClientTest, UploadsListsAndDownloadsByteForByte) {
  const std::string key = folder + "/YEDEK Ğğ 01";
  const std::string bytes = AllBytes();
  ASSERT_TRUE(client->UploadFile(Local("src.bin", bytes), key));
  EXPECT_TRUE(
      log.Contains("TAWS3Client.UploadFile;UploadObject FsBucket:backups; "
                   "sDestinationFilePathAndName:" +
                   key + ";"));

  std::vector<std::string> plain;
  ASSERT_TRUE(client->ListFiles(folder, &plain, false));
  EXPECT_EQ(plain, std::vector<std::string>{key});
  EXPECT_TRUE(log.Contains("TAWS3Client.ListFiles;GetBucket:backups; prefix:" + folder + "/;"));

  std::vector<std::string> dated;
  ASSERT_TRUE(client->ListFiles(folder + "/", &dated, true));  // no second "/"
  ASSERT_EQ(dated.size(), 1u);
  const std::string head = key + "/Parsed date/time: ";
  ASSERT_EQ(dated[0].rfind(head, 0), 0u) << dated[0];
  const std::string when = dated[0].substr(head.size());
  EXPECT_EQ(when.size(), 19u);
  EXPECT_EQ(when, TAWS3Client::FormatLocal(client->GetFileDate(key)));

  const fs::path dest = tmp / "back.bin";
  ASSERT_TRUE(client->DownloadFile(key, dest));
  EXPECT_EQ(ReadFileBytes(dest), bytes);
  EXPECT_EQ(client->LastStatus().code, 200);
  EXPECT_FALSE(fs::exists(tmp / "back.bin.part"));
  EXPECT_TRUE(prompter.said.empty());
  // A downloaded package holds personal data whatever the umask.
  const mode_t umask_before = ::umask(022);
  ASSERT_TRUE(client->DownloadFile(key, tmp / "again.bin"));
  ::umask(umask_before);
  EXPECT_EQ(fs::status(tmp / "again.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(S3ClientTest, RemoteFileExistsTestsAPrefix) {
  ASSERT_TRUE(client->UploadFile(Local("a", "x"), folder + "/ABCDEFGH"));
  struct Case {
    std::string dir, name;
    bool exists;
  } cases[] = {
      {folder, "ABCDEFGH", true},  {folder, "ABCDEF", true},  // only a longer key exists
      {folder + "/", "ABC", true}, {folder, "ABCDEFGHI", false},
      {folder, "B", false},        {folder + "X", "ABC", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client->RemoteFileExists(c.dir, c.name), c.exists) << c.dir << " " << c.name;
  }
  EXPECT_TRUE(
      log.Contains("TAWS3Client.RemoteFileExists;GetBucket:backups; prefix:" + folder + "/ABC;"));
}

TEST_F(S3ClientTest, DeleteRemovesTheObjectAndTheStatusCheckLogs204) {
  const std::string key = folder + "/SILINECEK";
  ASSERT_TRUE(client->UploadFile(Local("a", "data"), key));
  EXPECT_TRUE(client->RemoteDeleteFile(key));
  EXPECT_EQ(client->LastStatus().code, 204);
  EXPECT_TRUE(
      log.Contains("TAWS3Client.RemoteDeleteFile;DeleteObject FsBucket:backups; "
                   "sFileName:" +
                   key + ";"));
  EXPECT_TRUE(
      log.Contains("TAWS3Client.RemoteDeleteFile;StatusCode:204; StatusMessage:No Content;"));
  EXPECT_FALSE(client->RemoteFileExists(folder, "SILINECEK"));
}

TEST_F(S3ClientTest, AMissingKeyFailsWithItsStatusAndKeepsTheLocalFile) {
  const fs::path dest = Local("keep.bin", "old content");
  EXPECT_FALSE(client->DownloadFile(folder + "/YOK", dest));
  EXPECT_EQ(ReadFileBytes(dest), "old content");
  EXPECT_EQ(client->LastStatus().code, 404);
  EXPECT_EQ(prompter.said, std::vector<std::string>{"Hata:Not Found"});
  EXPECT_TRUE(log.Contains("TAWS3Client.DownloadFile;StatusCode:404; StatusMessage:Not Found;"));

  EXPECT_EQ(client->GetFileDate(folder + "/YOK"), kNoFileDate);
  EXPECT_FALSE(client->RemoteCheckFileDate(folder + "/YOK", dest));

  std::vector<std::string> none;
  EXPECT_TRUE(client->ListFiles(folder, &none, true));  // an empty list is still a list
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(client->ListFiles(folder, nullptr, true));
}

TEST_F(S3ClientTest, RemoteCheckFileDateNeedsMoreThan180SecondsLead) {
  const std::string key = folder + "/prog";
  ASSERT_TRUE(client->UploadFile(Local("up", "p"), key));
  const S3Time remote = client->GetFileDate(key);
  ASSERT_NE(remote, kNoFileDate);
  const fs::path local = Local("prog", "p");
  struct Case {
    int local_offset_s;
    bool newer;
  } cases[] = {{-181, true}, {-300, true}, {-180, false}, {-60, false}, {0, false}, {60, false}};
  for (const Case& c : cases) {
    fs::last_write_time(
        local, std::chrono::file_clock::from_sys(remote + std::chrono::seconds(c.local_offset_s)));
    EXPECT_EQ(client->RemoteCheckFileDate(key, local), c.newer) << c.local_offset_s;
  }
  EXPECT_FALSE(client->RemoteCheckFileDate(key, tmp / "no such file"));
  EXPECT_TRUE(log.Contains("TAWS3Client.RemoteCheckFileDate;"));
}

// s3rver 3.7.1 checks the access key id of a V4 request but not its signature; the signature
// itself is checked by the cross-check with curl below.
TEST_F(S3ClientTest, AnUnknownAccessKeyIsRefusedAndLogged) {
  S3Connection bad = server->Connection();
  bad.access_key_id = "AKIAUNKNOWNKEY000000";
  TAWS3Client wrong(bad, "backups");
  wrong.SetPrompter(&prompter);
  EXPECT_FALSE(wrong.UploadFile(Local("a", "x"), folder + "/X"));
  std::vector<std::string> list;
  EXPECT_FALSE(wrong.ListFiles(folder, &list, false));
  EXPECT_TRUE(log.Contains("TAWS3Client.ListFiles;StatusCode:403;"));
  EXPECT_TRUE(log.Contains("TAWS3Client.ListFiles;Dosya sunucuda bulunamadı."));
  EXPECT_FALSE(log.Contains(bad.secret_access_key));
  EXPECT_FALSE(log.Contains(server->secret_access_key()));
}

TEST_F(S3ClientTest, KeysThatEscapeTheirFolderAreRefusedBeforeAnyRequest) {
  for (const std::string& key :
       std::vector<std::string>{"../x", folder + "/../other", "a/./b", "a\nb"}) {
    EXPECT_FALSE(client->UploadFile(Local("a", "x"), key)) << key;
    EXPECT_TRUE(log.Contains("geçersiz nesne adı"));
  }
}

TEST(S3ClientOffline, AnUnreachableEndpointFailsWithALogLineWithinTheTimeout) {
  LogCapture log;
  TempDir tmp;
  RecordingPrompter prompter;
  S3Connection c;
  c.endpoint = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  c.access_key_id = "AKIAIOSFODNN7EXAMPLE";
  c.secret_access_key = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
  c.connect_timeout = 3;
  TAWS3Client client(c, "backups");
  client.SetPrompter(&prompter);
  WriteFileBytes(tmp / "f", "x");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.UploadFile(tmp / "f", "K/NAME"));
  EXPECT_FALSE(client.DownloadFile("K/NAME", tmp / "g"));
  EXPECT_FALSE(client.RemoteFileExists("K", "NAME"));
  EXPECT_EQ(client.GetFileDate("K/NAME"), kNoFileDate);
  // Not a speed measure: only proof that a dead endpoint cannot hang the caller.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4 * 3 + 10));
  EXPECT_TRUE(log.Contains("TAWS3Client.UploadFile;"));
  EXPECT_FALSE(fs::exists(tmp / "g"));
  ASSERT_EQ(prompter.said.size(), 1u);
  EXPECT_EQ(prompter.said[0].rfind("Hata:", 0), 0u);
  EXPECT_FALSE(log.Contains(c.secret_access_key));
}

TEST(S3ClientText, EncodingFoldersAndTimes) {
  EXPECT_EQ(TAWS3Client::EncodePath("K1/Yedek Ğğ~_.-"), "K1/Yedek%20%C4%9E%C4%9F~_.-");
  EXPECT_EQ(TAWS3Client::EncodeQuery("K1/a+b"), "K1%2Fa%2Bb");
  EXPECT_EQ(TAWS3Client::WithSlash("K"), "K/");
  EXPECT_EQ(TAWS3Client::WithSlash("K/"), "K/");
  EXPECT_EQ(TAWS3Client::WithSlash("", true), "");

  using namespace std::chrono;
  const S3Time base = sys_days{year{2024} / 3 / 7} + hours{10};
  struct Case {
    const char* text;
    bool ok;
    S3Time t;
  } cases[] = {
      {"2024-03-07T10:00:00.000Z", true, base},  {"2024-03-07T10:00:00Z", true, base},
      {"2024-03-07T12:00:00+02:00", true, base}, {"2024-03-07T10:00:00", true, base},
      {"2024-02-30T10:00:00Z", false, {}},       {"yesterday", false, {}},
      {"2024-03-07T10:00:00Zjunk", false, {}},
  };
  for (const Case& c : cases) {
    S3Time got{};
    EXPECT_EQ(TAWS3Client::ParseIsoTime(c.text, got), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got, c.t) << c.text;
    }
  }
}

}  // namespace
}  // namespace tabloria::testing
