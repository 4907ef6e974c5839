// A process that lets large data files be mapped (the command line) opens a program on the
// system's cached pages: the records read the same, what the program changes stays its own until
// it saves, and a file cut short by another program ends the process with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/platform_file.h"
#include "data/io_obj.h"
#include "data/record_defaults.h"
#include "data/record_file.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

constexpr int kStudents = 150;  // a student table of some 430 KB: large enough to be mapped

class MappedLoadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::AllowFileMappings("veri dosyası kısaltıldı\n"); }

  void SetUp() override {
    auto io = Open();
    for (int i = 1; i <= kStudents; ++i) {
      StudentType s;
      NewRecord(io->Students, s);
      s.Id.set(std::to_string(1000 + i));
      s.Student.set("ÖĞRENCİ " + std::to_string(i));
      AddRecord(io->Students, io->Classes, s);
    }
    io->SaveAll();
  }

  std::unique_ptr<TIOObj> Open() {
    auto io = std::make_unique<TIOObj>(folders);
    io->SetToday(Date{2025, 3, 10});
    io->LoadAll();
    return io;
  }
  fs::path StudentFile() const { return folders.DataRoot / "01" / "student.tbr"; }
  static bool Mapped(const fs::path& file) {
    std::ifstream maps("/proc/self/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), {}};
    return all.find(file.string()) != std::string::npos;
  }

  testing::TempDir tmp;
  Folders folders = Folders::Under(tmp.path());
};

TEST_F(MappedLoadTest, ChangesStayInMemoryUntilTheSaveAndTheTableStillGrows) {
  const std::string before = testing::ReadFileBytes(StudentFile());
  auto io = Open();
  ASSERT_TRUE(Mapped(StudentFile()));
  ASSERT_EQ(io->Students.items.size(), static_cast<size_t>(kStudents));
  EXPECT_EQ(io->Students.Find(7)->Student.get(), "ÖĞRENCİ 7");

  io->Students.Find(7)->Student.set("DEĞİŞTİ");
  EXPECT_EQ(testing::ReadFileBytes(StudentFile()), before);

  StudentType s;  // growing the table moves it off the mapping
  NewRecord(io->Students, s);
  s.Id.set("9999");
  s.Student.set("YENİ");
  AddRecord(io->Students, io->Classes, s);
  EXPECT_EQ(io->Students.Find(7)->Student.get(), "DEĞİŞTİ");
  io->SaveAll();
  io.reset();

  auto again = Open();
  ASSERT_EQ(again->Students.items.size(), static_cast<size_t>(kStudents + 1));
  EXPECT_EQ(again->Students.Find(7)->Student.get(), "DEĞİŞTİ");
  EXPECT_EQ(again->Students.Find(s.No)->Student.get(), "YENİ");
  EXPECT_EQ(again->Students.Find(8)->Student.get(), "ÖĞRENCİ 8");
}

TEST_F(MappedLoadTest, AFileCutShortUnderTheProgramEndsItWithAMessage) {
  EXPECT_EXIT(
      {
        auto io = Open();
        fs::resize_file(StudentFile(), 0);
        int sum = 0;
        for (const StudentType& s : io->Students.items) sum += s.No;
        std::exit(sum == 0 ? 3 : 2);  // never reached: the pages are gone
      },
      ::testing::ExitedWithCode(1), "veri dosyası kısaltıldı");
}

}  // namespace
}  // namespace tabloria
