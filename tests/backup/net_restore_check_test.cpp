// A net backup is checked like an opening before it replaces anything: a backup that unpacks but
// holds a value no opening accepts is refused with its reason, and the program stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "backup/backup_file.h"
#include "backup/backup_fixture.h"
#include "backup/net_backup.h"
#include "backup/prompter.h"
#include "backup/s3rver_fixture.h"
#include "data/data_error.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

struct YesPrompter : Prompter {
  std::vector<std::string> said;
  void warn(const std::string& t) override { said.push_back(t); }
  bool ask(const std::string& t) override {
    said.push_back("?" + t);
    return true;
  }
};

class NetRestoreCheckTest : public BackupFixture {
 protected:
  static void SetUpTestSuite() { server = new S3rverProcess({"netyedek"}); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static S3rverProcess* server;
};
S3rverProcess* NetRestoreCheckTest::server = nullptr;

TEST_F(NetRestoreCheckTest, BackupWithAStudentOfClass999999IsRefusedWhole) {
  // The same program with one bad value, packed and uploaded as a net backup.
  const Folders other = Folders::Under(tmp.path() / "other");
  {
    TIOObj o(other);
    o.LoadAll();
    o.Students = io->Students;
    o.Students.items[0].Clss = 999999;
    o.SaveAll();
  }
  const fs::path zip = tmp.path() / "bad.zip";
  Pack(other.DataRoot / "01", zip);
  TAWS3ClientNetBackup client{server->Connection(), "netyedek"};
  ASSERT_TRUE(client.UploadFile(zip, "K1/BOZUKSINIF"));

  WriteSizeTable(Folder());
  const std::string before = SnapshotTree(tmp.path() / "k");
  YesPrompter p;
  try {
    NetBackupRestore(client, p, Folder(), "K1", "BOZUKSINIF");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corruption);
    EXPECT_NE(std::string(e.what()).find("student.tbr: kayıt 1: alan Clss: değer 999999"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(SnapshotTree(tmp.path() / "k"), before);
  EXPECT_NO_THROW(TIOObj(io->folders).LoadAll());
}

}  // namespace
}  // namespace tabloria::testing
