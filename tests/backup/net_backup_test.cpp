// Net backups, the update swap and the cloud settings against s3rver on loopback.
#include "backup/net_backup.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "backup/backup_file.h"
#include "backup/backup_fixture.h"
#include "backup/cloud_settings.h"
#include "backup/prompter.h"
#include "backup/s3rver_fixture.h"
#include "backup/update_program.h"
#include "data/store_ops.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

// Answers questions from a script and records everything it was told.
struct ScriptedPrompter : Prompter {
  std::vector<std::string> said;
  std::vector<bool> answers;  // consumed in order; "no" once they run out
  void warn(const std::string& t) override { said.push_back(t); }
  bool ask(const std::string& t) override {
    said.push_back("?" + t);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

S3rverProcess* g_server = nullptr;

// Where two snapshots part, without printing megabytes of record bytes.
std::string Diff(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = i < 40 ? 0 : i - 40;
  return "differ at byte " + std::to_string(i) + " after: " + a.substr(from, i - from);
}

class CloudEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { g_server = new S3rverProcess({"netyedek", "guncelleme"}); }
  void TearDown() override {
    delete g_server;
    g_server = nullptr;
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new CloudEnvironment);

std::string TestCode() {
  return std::string("K") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class NetBackupTest : public BackupFixture {
 protected:
  // Every save measures the files into sizes.tbr, as the program does on each activation; the
  // snapshots compare the data after that.
  void SetUp() override {
    BackupFixture::SetUp();
    WriteSizeTable(Folder());
  }

  TAWS3ClientNetBackup client{g_server->Connection(), "netyedek"};
  ScriptedPrompter p;
  LogCapture log;
  std::string code = TestCode();

  std::string Snapshot() const { return SnapshotTree(Folder()); }
  bool TempFilesGone() const {
    return !fs::exists(Folder() / kNetBackupTempZip) && !fs::exists(Folder() / kNetBackupTempTxt);
  }
  void ChangeData() {
    io->Option.SchoolName1.set("BAŞKA OKUL");
    io->SaveAll();
  }
};

TEST_F(NetBackupTest, SaveListRestoreDeleteRoundTrip) {
  const std::string saved = SnapshotTree(Folder());
  ASSERT_TRUE(NetBackupSave(client, p, Folder(), code, "YEDEK Ğ 1"));
  EXPECT_TRUE(p.said.empty());  // a successful save says nothing
  EXPECT_TRUE(TempFilesGone());

  const NetBackupListing listing = ListNetBackups(client, code, true);
  ASSERT_EQ(listing.rows.size(), 1u);
  EXPECT_EQ(listing.rows[0].no, 1);
  EXPECT_EQ(listing.rows[0].name, "YEDEK Ğ 1");
  EXPECT_EQ(listing.rows[0].saved_at.size(), 20u);  // " yyyy-mm-dd hh:nn:ss"
  EXPECT_EQ(listing.rows[0].saved_at[0], ' ');
  EXPECT_EQ(listing.message, "");

  ChangeData();
  ASSERT_FALSE(SnapshotTree(Folder()) == saved);
  p.answers = {true};
  ASSERT_TRUE(NetBackupRestore(client, p, Folder(), code, "YEDEK Ğ 1"));
  EXPECT_EQ(p.said, (std::vector<std::string>{"?" + RestoreQuestion("YEDEK Ğ 1"), kMsgRestored}));
  EXPECT_TRUE(SnapshotTree(Folder()) == saved) << Diff(SnapshotTree(Folder()), saved);
  EXPECT_TRUE(TempFilesGone());

  p.said.clear();
  p.answers = {true};
  ASSERT_TRUE(NetBackupDelete(client, p, code, "YEDEK Ğ 1"));
  EXPECT_EQ(p.said, (std::vector<std::string>{"?" + DeleteQuestion("YEDEK Ğ 1"), kMsgDeleted}));
  const NetBackupListing after = ListNetBackups(client, code, true);
  EXPECT_TRUE(after.rows.empty());
  EXPECT_EQ(after.message, kMsgNothingListed);
  EXPECT_EQ(ListNetBackups(client, code, false).message, "");
}

TEST_F(NetBackupTest, ChecksOfCodeAndNameComeFirst) {
  struct Case {
    std::string code, name, message;
  } cases[] = {
      {"", "YEDEK01", kMsgGiveCode},      {"   ", "YEDEK01", kMsgGiveCode},
      {code, "YEDEK", kMsgNameTooShort},  {code, " YEDEK", kMsgNameTooShort},
      {code, "YEDEK ", kMsgNameTooShort}, {code, "ĞĞĞĞĞ", kMsgNameTooShort},
  };
  for (const Case& c : cases) {
    ScriptedPrompter save, restore, del;
    restore.answers = del.answers = {true};
    EXPECT_FALSE(NetBackupSave(client, save, Folder(), c.code, c.name));
    EXPECT_EQ(save.said, std::vector<std::string>{c.message}) << c.code << "|" << c.name;
    EXPECT_FALSE(NetBackupRestore(client, restore, Folder(), c.code, c.name));
    EXPECT_EQ(restore.said, (std::vector<std::string>{c.message, kMsgNotRestored}));
    EXPECT_FALSE(NetBackupDelete(client, del, c.code, c.name));
    EXPECT_EQ(del.said, std::vector<std::string>{c.message});
  }
  // Six characters, Turkish letters counted as one each, pass.
  EXPECT_TRUE(NetBackupSave(client, p, Folder(), code, "ĞĞĞĞĞĞ"));
  EXPECT_EQ(ListNetBackups(client, "   ", true).message, kMsgGiveCode);
}

TEST_F(NetBackupTest, AnExistingPrefixAsksBeforeOverwriting) {
  ASSERT_TRUE(NetBackupSave(client, p, Folder(), code, "YEDEKLER"));
  // "YEDEKL" replaces no key, but it is a prefix of one, so the question comes.
  EXPECT_FALSE(NetBackupSave(client, p, Folder(), code, "YEDEKL"));
  EXPECT_EQ(p.said, std::vector<std::string>{std::string("?") + kAskOverwriteRemote});
  EXPECT_EQ(ListNetBackups(client, code, true).rows.size(), 1u);

  p.said.clear();
  p.answers = {true};
  ChangeData();
  EXPECT_TRUE(NetBackupSave(client, p, Folder(), code, "YEDEKLER"));
  EXPECT_EQ(p.said, std::vector<std::string>{std::string("?") + kAskOverwriteRemote});
  EXPECT_EQ(ListNetBackups(client, code, true).rows.size(), 1u);
}

TEST_F(NetBackupTest, ACancelledOrFailedRestoreChangesNothing) {
  ASSERT_TRUE(NetBackupSave(client, p, Folder(), code, "YEDEK01"));
  ChangeData();
  const std::string now = Snapshot();

  p.said.clear();
  EXPECT_FALSE(NetBackupRestore(client, p, Folder(), code, "YEDEK01"));  // question answered no
  EXPECT_EQ(p.said.back(), kMsgNotRestored);
  EXPECT_TRUE(Snapshot() == now) << Diff(Snapshot(), now);

  p.said.clear();
  p.answers = {true};
  EXPECT_FALSE(NetBackupRestore(client, p, Folder(), code, "YOKBOYLE"));
  EXPECT_EQ(p.said, (std::vector<std::string>{"?" + RestoreQuestion("YOKBOYLE"), "Hata:Not Found",
                                              kMsgNotRestored}));
  EXPECT_TRUE(Snapshot() == now) << Diff(Snapshot(), now);

  // A damaged object in the store: the safe unpack refuses it whole.
  WriteFileBytes(tmp / "junk", std::string(5000, 'x'));
  ASSERT_TRUE(client.UploadFile(tmp / "junk", code + "/BOZUKYEDEK"));
  p.answers = {true};
  EXPECT_ANY_THROW(NetBackupRestore(client, p, Folder(), code, "BOZUKYEDEK"));
  EXPECT_TRUE(Snapshot() == now) << Diff(Snapshot(), now);
  EXPECT_TRUE(TempFilesGone());
}

TEST_F(NetBackupTest, ADeadStoreFailsWithTheOperationsMessage) {
  S3Connection dead = g_server->Connection();
  dead.endpoint = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  TAWS3ClientNetBackup off(dead, "netyedek");
  const std::string now = Snapshot();
  EXPECT_FALSE(NetBackupSave(off, p, Folder(), code, "YEDEK01"));
  EXPECT_EQ(p.said, std::vector<std::string>{kMsgUploadFailed});
  p.said.clear();
  p.answers = {true};
  EXPECT_FALSE(NetBackupDelete(off, p, code, "YEDEK01"));
  EXPECT_EQ(p.said.back(), kMsgNotDeleted);
  EXPECT_TRUE(Snapshot() == now) << Diff(Snapshot(), now);
  EXPECT_TRUE(TempFilesGone());
}

TEST(NetBackupRules, NameKeysRowsAndServiceMode) {
  struct Key {
    char32_t typed, kept;
  } keys[] = {{U'a', U'a'}, {U'Z', U'Z'}, {U'7', U'7'}, {U' ', U' '}, {U'Ç', U'C'},
              {U'Ö', U'O'}, {U'Ü', U'U'}, {U'İ', U'I'}, {U'Ş', U'S'}, {U'ç', U'c'},
              {U'ö', U'o'}, {U'ü', U'u'}, {U'ı', U'i'}, {U'ş', U's'}, {U'Ğ', U'Ğ'},
              {U'ğ', U'ğ'}, {U'/', 0},    {U'.', 0},    {U'\\', 0},   {U'é', 0}};
  for (const Key& k : keys) EXPECT_EQ(AcceptNetBackupNameKey(k.typed), k.kept) << int(k.typed);
  EXPECT_EQ(TypeNetBackupName("Çalışma/../Ğ 2024!\bx"), "CalismaĞ 202x");

  NetBackupRow flat =
      TAWS3ClientNetBackup::RowOf(3, "K1/YEDEK01/Parsed date/time: 2024-03-07 10:00:00");
  EXPECT_EQ(flat.no, 3);
  EXPECT_EQ(flat.name, "YEDEK01");
  EXPECT_EQ(flat.saved_at, " 2024-03-07 10:00:00");
  NetBackupRow deep =
      TAWS3ClientNetBackup::RowOf(1, "K1/A/B/Parsed date/time: 2024-03-07 10:00:00");
  EXPECT_EQ(deep.name, "A");
  EXPECT_EQ(deep.saved_at, "Parsed date");

  TempDir tmp;
  const fs::path exe = tmp / "tabloria";
  EXPECT_FALSE(IsServiceMode(exe));
  WriteFileBytes(tmp / "tabloria.ini", "");
  EXPECT_TRUE(IsServiceMode(exe));
}

// ---- update check ----

struct KeyPair {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  KeyPair() { crypto_sign_keypair(pk, sk); }
  std::string PublicHex() const {
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
    return hex;
  }
  std::string Sign(const std::string& m) const {
    std::string sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(m.data()), m.size(), sk);
    return sig;
  }
};

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(sodium_init(), 0);
    name =
        "tabloria-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    WriteFileBytes(tmp / name, "old program");
    fs::permissions(tmp / name, fs::perms::owner_all);
    // The local file is an hour older than anything uploaded now.
    fs::last_write_time(tmp / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  void Publish(const std::string& program, const std::string* signature) {
    TAWS3Client up(g_server->Connection(), "guncelleme");
    WriteFileBytes(tmp / "upload", program);
    ASSERT_TRUE(up.UploadFile(tmp / "upload", name));
    if (signature != nullptr) {
      WriteFileBytes(tmp / "upload", *signature);
      ASSERT_TRUE(up.UploadFile(tmp / "upload", name + ".sig"));
    }
    fs::remove(tmp / "upload");
  }
  TAWS3ClientUpdateProgram Client(const std::string& key_hex) {
    return TAWS3ClientUpdateProgram(g_server->Connection(), "guncelleme", key_hex, name);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(tmp.path())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempDir tmp;
  KeyPair keys;
  LogCapture log;
  std::string name;
};

TEST_F(UpdateTest, ACorrectlySignedNewerProgramIsSwappedIn) {
  const std::string program = "new program";
  const std::string sig = keys.Sign(program);
  Publish(program, &sig);
  auto client = Client(keys.PublicHex());
  ASSERT_TRUE(client.IsCheckUpdated(tmp.path()));
  EXPECT_EQ(ReadFileBytes(tmp / name), program);
  EXPECT_EQ(ReadFileBytes(tmp / ("old" + name)), "old program");
  EXPECT_EQ(Files(), (std::vector<std::string>{"old" + name, name}));
  EXPECT_EQ(fs::status(tmp / name).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_TRUE(log.Contains("TAWS3ClientUpdateProgram.ProgramFileName :;" + name));
  // Now the local file is newer: nothing more happens.
  EXPECT_FALSE(client.IsCheckUpdated(tmp.path()));
  EXPECT_EQ(client.LastFailure(), "");  // "no update", not a failure
}

TEST_F(UpdateTest, ABadMissingOrUncheckableSignatureInstallsNothing) {
  const std::string program = "evil program";
  const KeyPair other;
  const std::string forged = other.Sign(program);
  const std::string truncated = keys.Sign(program).substr(0, 10);
  struct Case {
    const std::string* signature;
    std::string key_hex;
    std::string logged;
  } cases[] = {
      {&forged, keys.PublicHex(), "imzası tutmuyor"},
      {&truncated, keys.PublicHex(), "imzası tutmuyor"},
      {nullptr, keys.PublicHex(), "imzası yok"},
      {&forged, "", "update_public_key yok"},
      {&forged, "zz", "imzası tutmuyor"},
  };
  for (const Case& c : cases) {
    TAWS3Client(g_server->Connection(), "guncelleme").RemoteDeleteFile(name + ".sig");
    Publish(program, c.signature);
    auto client = Client(c.key_hex);
    EXPECT_FALSE(client.IsCheckUpdated(tmp.path())) << c.logged;
    EXPECT_EQ(ReadFileBytes(tmp / name), "old program");
    EXPECT_EQ(Files(), std::vector<std::string>{name}) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_NE(client.LastFailure().find(c.logged), std::string::npos) << client.LastFailure();
  }
}

TEST_F(UpdateTest, TheWorkerRunsAtMostOnceInTenMinutes) {
  const std::string program = "new program";
  const std::string sig = keys.Sign(program);
  Publish(program, &sig);
  auto client = Client(keys.PublicHex());
  std::chrono::seconds offset{0};
  UpdateCheckRunner runner(client, [&] { return std::chrono::system_clock::now() + offset; });
  int pumped = 0;
  ASSERT_TRUE(runner.Check(tmp.path(), [&] { ++pumped; }));
  // Within ten whole minutes nothing runs and the result stays; the files stay as they are.
  fs::remove(tmp / ("old" + name));
  offset = std::chrono::minutes(10) + std::chrono::seconds(59);
  EXPECT_TRUE(runner.Check(tmp.path()));
  EXPECT_FALSE(fs::exists(tmp / ("old" + name)));
  offset = std::chrono::minutes(11);
  EXPECT_FALSE(runner.Check(tmp.path()));  // ran again: nothing newer now
  EXPECT_FALSE(runner.Result());
  EXPECT_GE(pumped, 0);
}

TEST(UpdateText, TheQuestionNamesTheProgram) {
  EXPECT_EQ(UpdatedQuestion("tabloria"),
            "tabloria güncellendi. Güncel uygulamayı kullanmak için uygulamayı kapatıp açmanız "
            "gerekmektedir. Uygulamayı şimdi kapatmak istiyormusunuz?");
}

// ---- settings ----

TEST(CloudSettingsFile, IsCreatedOwnerOnlyAndTheEnvironmentWins) {
  TempDir home;
  std::map<std::string, std::string> env;
  const EnvLookup lookup = [&](const char* n) -> std::optional<std::string> {
    auto it = env.find(n);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  CloudSettings s = LoadCloudSettings(home.path(), lookup);
  const fs::path file = CloudConfigPath(home.path());
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(s.region, "eu-central-1");
  EXPECT_EQ(s.endpoint, "");

  WriteFileBytes(file,
                 "# comment\nendpoint = http://127.0.0.1:9\nregion=\nbackup_bucket=b1\n"
                 "access_key_id=AKIAFILE\nsecret_access_key=filesecret\nconnect_timeout=abc\n"
                 "transfer_timeout=42\nno equals sign\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  LogCapture log;
  s = LoadCloudSettings(home.path(), lookup);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
  EXPECT_TRUE(log.Contains("narrowed"));
  EXPECT_EQ(s.endpoint, "http://127.0.0.1:9");
  EXPECT_EQ(s.region, "eu-central-1");
  EXPECT_EQ(s.backup_bucket, "b1");
  EXPECT_EQ(s.connect_timeout, 10);
  EXPECT_EQ(s.transfer_timeout, 42);
  EXPECT_EQ(s.secret_access_key, "filesecret");

  env = {{"TABLORIA_S3_ENDPOINT", "http://127.0.0.1:10"},
         {"AWS_ACCESS_KEY_ID", "AKIAENV"},
         {"AWS_SECRET_ACCESS_KEY", "envsecret"}};
  s = LoadCloudSettings(home.path(), lookup);
  EXPECT_EQ(s.endpoint, "http://127.0.0.1:10");
  EXPECT_EQ(s.access_key_id, "AKIAENV");
  EXPECT_EQ(s.secret_access_key, "envsecret");

  std::string shown;
  for (const std::string& l : DescribeCloudSettings(s)) shown += l + "\n";
  EXPECT_EQ(shown.find("envsecret"), std::string::npos);
  EXPECT_NE(shown.find("secret_access_key=********"), std::string::npos);
  EXPECT_NE(shown.find("access_key_id=AKIAENV"), std::string::npos);

  SaveCloudSettings(home.path(), s);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  env.clear();
  EXPECT_EQ(LoadCloudSettings(home.path(), lookup).secret_access_key, "envsecret");
}

}  // namespace
}  // namespace tabloria::testing
