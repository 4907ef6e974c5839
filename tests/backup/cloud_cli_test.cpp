// tabloria-cli's cloud commands, and our client cross-checked with curl's own SigV4 signing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "backup/cloud_settings.h"
#include "backup/s3_client.h"
#include "backup/s3rver_fixture.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

class CloudCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new S3rverProcess({"okul-yedek", "okul-guncel"}); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    CloudSettings s;
    s.endpoint = server->endpoint();
    s.backup_bucket = "okul-yedek";
    s.update_bucket = "okul-guncel";
    s.access_key_id = server->access_key_id();
    s.secret_access_key = server->secret_access_key();
    s.connect_timeout = 5;
    SaveCloudSettings(home.path(), s);
    ASSERT_EQ(RunCli(home.path(), {"init"}).exit_code, 0);
  }

  // curl with the server's credentials from a 0600 config file, never on its command line.
  int Curl(const std::vector<std::string>& args, std::string* out = nullptr) {
    const fs::path cfg = home / "curl.cfg";
    {
      std::ofstream f(cfg);
      f << "user = \"" << server->access_key_id() << ":" << server->secret_access_key() << "\"\n";
    }
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    std::string cmd =
        "curl -sS --fail --aws-sigv4 aws:amz:eu-central-1:s3 -K '" + cfg.string() + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
      if (out != nullptr) out->append(buf, n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Hash(const std::string& data) {
    TempDir t;
    WriteFileBytes(t / "f", data);
    FILE* p = popen(("sha256sum '" + (t / "f").string() + "'").c_str(), "r");
    char buf[65] = {0};
    fread(buf, 1, 64, p);
    pclose(p);
    return buf;
  }

  static S3rverProcess* server;
  TempDir home;
};
S3rverProcess* CloudCliTest::server = nullptr;

TEST_F(CloudCliTest, NetBackupCommandsRoundTrip) {
  const std::vector<std::string> code = {"--code", "34001"};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), code.begin(), code.end());
    return RunCli(home.path(), args);
  };
  CliRun r = run({"net-backup", "save", "Yılsonu Ğ"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Yilsonu Ğ\n");  // the name box's filter took the dot off the ı
  r = run({"net-backup", "list"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("1\tYilsonu Ğ\t "), std::string::npos) << r.out;

  r = run({"net-backup", "save", "Yılsonu Ğ"});  // exists: the question is answered no
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Sunucuda aynı isimde bir yedek mevcut!"), std::string::npos);
  EXPECT_NE(r.out.find("hayır"), std::string::npos);
  EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;

  r = run({"net-backup", "save", "KISA"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "Yedek adı en az 6 karakter olmalı.\n");

  r = run({"net-backup", "restore", "Yilsonu Ğ"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Yedek geri alınamadı\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
  r = run({"net-backup", "restore", "Yilsonu Ğ", "--yes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Yedek geri alındı."), std::string::npos);

  // A program that no longer opens (a list file lost) is mended by the same restore.
  fs::remove(home / "Tabloria" / "01" / "student.tbr");
  ASSERT_EQ(RunCli(home.path(), {"dump", "--kind", "lessons"}).exit_code, 1);
  r = run({"net-backup", "restore", "Yilsonu Ğ", "--yes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(home / "Tabloria" / "01" / "student.tbr"));
  EXPECT_EQ(RunCli(home.path(), {"dump", "--kind", "lessons"}).exit_code, 0);

  r = run({"--yes", "net-backup", "delete", "Yilsonu Ğ"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Yedek veriler sunucudan silindi"), std::string::npos);
  r = run({"net-backup", "list"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "Listelenecek veri yedeği bulunamadı.\n");
}

TEST_F(CloudCliTest, CloudConfigMasksTheSecretAndTheFileIsOwnerOnly) {
  const CliRun r = RunCli(home.path(), {"cloud-config"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find(server->secret_access_key()), std::string::npos);
  EXPECT_NE(r.out.find("secret_access_key=********"), std::string::npos);
  EXPECT_NE(r.out.find("backup_bucket=okul-yedek"), std::string::npos);
  EXPECT_EQ(fs::status(CloudConfigPath(home.path())).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CloudCliTest, UpdateCheckWithoutAKeyInstallsNothing) {
  fs::create_directories(home / "Tabloria");
  WriteFileBytes(home / "Tabloria" / "tabloria", "old");
  fs::last_write_time(home / "Tabloria" / "tabloria",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  TAWS3Client up(server->Connection(), "okul-guncel");
  WriteFileBytes(home / "new", "new");
  ASSERT_TRUE(up.UploadFile(home / "new", "tabloria"));
  const CliRun r = RunCli(home.path(), {"update-check", "--program-file", "tabloria"});
  // A newer file that cannot be trusted is a failed check, not "no update".
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.err.find("Güncelleme denetlenemedi: ayarlarda update_public_key yok"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFileBytes(home / "Tabloria" / "tabloria"), "old");
  EXPECT_EQ(RunCli(home.path(), {"update-check", "--program-file", "../x"}).exit_code, 2);
}

TEST_F(CloudCliTest, AStoreThatCannotBeReachedIsAFailureNotAnEmptyAnswer) {
  CloudSettings s =
      LoadCloudSettings(home.path(), [](const char*) { return std::optional<std::string>(); });
  s.endpoint = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  SaveCloudSettings(home.path(), s);
  fs::create_directories(home / "Tabloria");
  WriteFileBytes(home / "Tabloria" / "tabloria", "old");

  CliRun r = RunCli(home.path(), {"update-check", "--program-file", "tabloria"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out.find("Güncelleme yok."), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Güncelleme denetlenemedi: nesne deposuna sorulamadı"), std::string::npos)
      << r.err;

  r = RunCli(home.path(), {"net-backup", "list", "--code", "34001"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Yedek sunucusuna ulaşılamadı. ("), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Listelenecek veri yedeği bulunamadı."), std::string::npos) << r.err;
}

TEST_F(CloudCliTest, CurlReadsWhatWeWroteAndTheOtherWayRound) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7919) & 0xFF);
  TAWS3Client ours(server->Connection(), "okul-yedek");
  const std::string key = "34001/Çapraz Ğ test";
  const std::string url = server->endpoint() + "/okul-yedek/" + TAWS3Client::EncodePath(key);

  WriteFileBytes(home / "ours.bin", bytes);
  ASSERT_TRUE(ours.UploadFile(home / "ours.bin", key));
  ASSERT_EQ(
      Curl({"-H", "x-amz-content-sha256: " + Hash(""), "-o", (home / "curl.bin").string(), url}),
      0);
  EXPECT_TRUE(ReadFileBytes(home / "curl.bin") == bytes);

  const std::string theirs = bytes.substr(1000) + "curl";
  WriteFileBytes(home / "theirs.bin", theirs);
  ASSERT_EQ(Curl({"-H", "x-amz-content-sha256: " + Hash(theirs), "-T",
                  (home / "theirs.bin").string(), url + "2"}),
            0);
  ASSERT_TRUE(ours.DownloadFile(key + "2", home / "back.bin"));
  EXPECT_TRUE(ReadFileBytes(home / "back.bin") == theirs);
  std::string listing;
  ASSERT_EQ(Curl({"-H", "x-amz-content-sha256: " + Hash(""),
                  server->endpoint() + "/okul-yedek?prefix=" + TAWS3Client::EncodeQuery("34001/")},
                 &listing),
            0);
  EXPECT_NE(listing.find("<Key>" + key + "</Key>"), std::string::npos);
  EXPECT_NE(listing.find("<Key>" + key + "2</Key>"), std::string::npos);
}

}  // namespace
}  // namespace tabloria::testing
