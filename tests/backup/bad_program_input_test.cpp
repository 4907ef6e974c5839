// Bad input refused whole: a restore whose files would not open, and a program whose files are
// missing or too large. Each row gives the message and asserts that the home is byte-identical
// before and after.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "backup/backup_file.h"
#include "data/data_error.h"
#include "data/program_versions.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

enum class Action { Restore, Open };

struct BadInput {
  const char* name;
  Action action;
  const char* file;  // the file damaged (in the backup's program or in the home)
  size_t offset;     // where an int32 is written; SIZE_MAX = remove the file instead
  int64_t value;     // the int32 written, or the record count the file is grown to
  ErrorKind kind;
  const char* says[2];  // pieces of the message
};

constexpr size_t kRemove = SIZE_MAX;
constexpr size_t kGrow = SIZE_MAX - 1;

std::ostream& operator<<(std::ostream& os, const BadInput& b) {
  return os << b.name;
}

// A program with two groups, saved in a home.
void MakeHome(const Folders& folders) {
  TIOObj io(folders);
  io.LoadAll();
  testing::MakeVersion(io, 0);
  AddGroup(io, io.Lessons.items.front().No);
  io.SaveAll();
}

void Damage(const fs::path& path, const BadInput& b, size_t record_size) {
  if (b.offset == kRemove) {
    fs::remove(path);
  } else if (b.offset == kGrow) {
    fs::resize_file(path, static_cast<uintmax_t>(b.value) * record_size);
  } else {
    std::string bytes = testing::ReadFileBytes(path);
    const auto v = static_cast<int32_t>(b.value);
    std::memcpy(bytes.data() + b.offset, &v, 4);
    testing::WriteFileBytes(path, bytes);
  }
}

class BadProgramInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  testing::TempDir tmp;
  Folders home = Folders::Under(tmp.path() / "home");
};

TEST_P(BadProgramInputTest, IsRefusedWithItsReasonAndTheHomeStaysAsItWas) {
  const BadInput b = GetParam();
  MakeHome(home);
  const fs::path folder = home.DataRoot / "01";
  fs::path backup;
  if (b.action == Action::Restore) {
    const Folders other = Folders::Under(tmp.path() / "other");
    MakeHome(other);
    Damage(other.DataRoot / "01" / b.file, b, 0);
    backup = tmp.path() / "bad.zip";
    Pack(other.DataRoot / "01", backup);
  } else {
    Damage(folder / b.file, b, sizeof(StudentType));
  }
  const std::string before = testing::SnapshotTree(home.Home);

  try {
    if (b.action == Action::Restore) {
      Unpack(folder, backup);
    } else {
      TIOObj(home).LoadAll();
    }
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), b.kind) << e.what();
    for (const char* piece : b.says) {
      EXPECT_NE(std::string(e.what()).find(piece), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(testing::SnapshotTree(home.Home), before);
  if (b.action == Action::Restore) {
    TIOObj io(home);
    EXPECT_NO_THROW(io.LoadAll());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadProgramInputTest,
    ::testing::Values(BadInput{"RestoreStudentClass999999",
                               Action::Restore,
                               "student.tbr",
                               60,
                               999999,
                               ErrorKind::Corruption,
                               {"student.tbr: kayıt 1: alan Clss", "999999"}},
                      BadInput{"RestoreLessonSX100000",
                               Action::Restore,
                               "lesson.tbr",
                               96,
                               100000,
                               ErrorKind::Corruption,
                               {"lesson.tbr: kayıt 1: alan SX", "100000"}},
                      BadInput{"RestoreDuplicateGroupNumber",
                               Action::Restore,
                               "common.tbr",
                               1296,
                               1,
                               ErrorKind::Corruption,
                               {"common.tbr: kayıt 2: alan No", "kayıtta da kullanılıyor"}},
                      BadInput{"RestoreTableHourCount61",
                               Action::Restore,
                               "table.tbr",
                               0,
                               61,
                               ErrorKind::Corruption,
                               {"table.tbr", "HourCount"}},
                      BadInput{"OpenWithoutLesson",
                               Action::Open,
                               "lesson.tbr",
                               kRemove,
                               0,
                               ErrorKind::NotFound,
                               {"lesson.tbr", "dosya yok"}},
                      BadInput{"OpenWithoutStudent",
                               Action::Open,
                               "student.tbr",
                               kRemove,
                               0,
                               ErrorKind::NotFound,
                               {"student.tbr", "dosya yok"}},
                      BadInput{"OpenWithoutCommon",
                               Action::Open,
                               "common.tbr",
                               kRemove,
                               0,
                               ErrorKind::NotFound,
                               {"common.tbr", "dosya yok"}},
                      BadInput{"OpenWithoutTable",
                               Action::Open,
                               "table.tbr",
                               kRemove,
                               0,
                               ErrorKind::NotFound,
                               {"table.tbr", "dosya yok"}},
                      BadInput{"OpenStudentsBeyondTheStore",
                               Action::Open,
                               "student.tbr",
                               kGrow,
                               3600,
                               ErrorKind::Corruption,
                               {"student.tbr", "alabileceği 3599 kayıttan fazla"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabloria
