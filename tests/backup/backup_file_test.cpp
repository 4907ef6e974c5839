#include "backup/backup_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "backup/backup_fixture.h"
#include "data/data_error.h"

namespace fs = std::filesystem;

namespace tabloria::testing {
namespace {

std::string Deflate(const std::string& raw) {
  uLongf n = compressBound(raw.size());
  std::string out(n, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n,
                      reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9),
            Z_OK);
  out.resize(n);
  return out;
}

std::string Inflate(const std::string& packed) {
  z_stream zs{};
  inflateInit(&zs);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = packed.size();
  std::string out;
  char buf[65536];
  int rc;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
  } while (rc == Z_OK);
  inflateEnd(&zs);
  EXPECT_EQ(rc, Z_STREAM_END);
  return out;
}

int32_t Int(const std::string& bytes, int i) {
  int32_t v;
  std::memcpy(&v, bytes.data() + 4 * i, 4);
  return v;
}

using PackTest = BackupFixture;

// An independent inflater (python's zlib) reads our backup as the size table and the eight files.
TEST_F(PackTest, BackupIsPlainZlibStreamOfTableAndFilesInOrder) {
  const fs::path backup = tmp / "A1.zip";
  Pack(Folder(), backup);
  const fs::path out = tmp / "inflated";
  const std::string cmd =
      "/usr/bin/python3 -c \"import sys,zlib; open(sys.argv[2],'wb').write("
      "zlib.decompress(open(sys.argv[1],'rb').read()))\" '" +
      backup.string() + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string raw = ReadFileBytes(out);

  ASSERT_GE(raw.size(), 80u);
  EXPECT_EQ(raw.substr(0, 80), ReadFileBytes(Folder() / "sizes.tbr"));
  EXPECT_EQ(raw.substr(80), DataFiles());
  EXPECT_EQ(Int(raw, 0), 80);
  const char* names[] = {"option.tbr", "lesson.tbr",  "clss.tbr",   "student.tbr",
                         "room.tbr",   "teacher.tbr", "common.tbr", "table.tbr"};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(Int(raw, i), static_cast<int32_t>(fs::file_size(Folder() / names[i - 1])))
        << names[i - 1];
  }
  for (int i = 9; i < 20; ++i) EXPECT_EQ(Int(raw, i), 0);
  // Level 9 writes the 0x78 0xDA header.
  const std::string packed = ReadFileBytes(backup);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0xDA);
}

TEST_F(PackTest, MissingDataFileFailsAndKeepsAnEarlierBackup) {
  const fs::path backup = tmp / "B.zip";
  Pack(Folder(), backup);
  const std::string before = ReadFileBytes(backup);
  fs::remove(Folder() / "room.tbr");
  EXPECT_THROW(Pack(Folder(), backup), DataError);
  EXPECT_EQ(ReadFileBytes(backup), before);
}

using UnpackTest = BackupFixture;

// Restoring brings back every file byte for byte, the empty one included, and sizes.tbr is the
// head of the stream.
TEST_F(UnpackTest, RestoreReturnsEveryFileAsPacked) {
  const fs::path backup = tmp / "R.zip";
  Pack(Folder(), backup);
  const std::string files_before = DataFiles();
  ASSERT_EQ(fs::file_size(Folder() / "common.tbr"), 0u);

  // Change the program after the backup: a group, another lesson, a new school name.
  CommonType g;
  NewRecord(io->Groups, g);
  g.Lesson = 1;
  AddRecord(io->Groups, g);
  LessonType l;
  NewRecord(io->Lessons, l);
  l.Lesson.set("FİZİK");
  AddRecord(io->Lessons, l);
  io->Option.SchoolName1.set("BAŞKA");
  io->SaveAll();
  fs::remove(Folder() / "sizes.tbr");
  ASSERT_NE(DataFiles(), files_before);

  const SizeTable restored = Unpack(Folder(), backup);
  EXPECT_EQ(DataFiles(), files_before);
  EXPECT_EQ(fs::file_size(Folder() / "common.tbr"), 0u);
  const std::string stream = Inflate(ReadFileBytes(backup));
  EXPECT_EQ(ReadFileBytes(Folder() / "sizes.tbr"), stream.substr(0, 80));
  EXPECT_EQ(restored.Bytes(), stream.substr(0, 80));
  EXPECT_EQ(ReadSizeTable(Folder()).Bytes(), stream.substr(0, 80));

  // The restored program opens.
  TIOObj again(io->folders);
  again.LoadAll();
  EXPECT_EQ(again.Lessons.Count(), 1);
  EXPECT_EQ(again.Groups.Count(), 0);
  EXPECT_EQ(again.Option.SchoolName1.get(), "ÖRNEK LİSESİ");
  // Nothing of the restore is left beside the program folder.
  for (const auto& e : fs::directory_iterator(io->folders.DataRoot)) {
    EXPECT_EQ(e.path().filename().string().find(".restore"), std::string::npos) << e.path();
  }
}

struct BadBackup {
  const char* name;
  ErrorKind kind;
  // Makes the bad backup's bytes from a good one's stream (raw) and file (packed).
  std::string (*make)(const std::string& raw, const std::string& packed);
};

std::string WithInt(std::string raw, int i, int32_t v) {
  std::memcpy(raw.data() + 4 * i, &v, 4);
  return raw;
}

const BadBackup kBadBackups[] = {
    {"not a zlib stream", ErrorKind::Corruption,
     [](const std::string&, const std::string&) { return std::string("PK\3\4 a zip archive"); }},
    {"empty file", ErrorKind::Corruption,
     [](const std::string&, const std::string&) { return std::string(); }},
    {"cut in the middle", ErrorKind::Corruption,
     [](const std::string&, const std::string& p) { return p.substr(0, p.size() / 2); }},
    {"cut before the trailer", ErrorKind::Corruption,
     [](const std::string&, const std::string& p) { return p.substr(0, p.size() - 2); }},
    {"a flipped byte", ErrorKind::Corruption,
     [](const std::string&, const std::string& p) {
       std::string b = p;
       b[b.size() / 2] ^= 0x55;
       return b;
     }},
    {"bytes after the stream", ErrorKind::Corruption,
     [](const std::string&, const std::string& p) { return p + "junk"; }},
    {"more data than the table says", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(r + std::string(556, 'x')); }},
    {"table not starting with 80", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(WithInt(r, 0, 81)); }},
    {"lesson size not a whole record", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) {
       return Deflate(WithInt(r, 2, Int(r, 2) + 1) + "x");
     }},
    {"two option records", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) {
       const std::string head = WithInt(r, 1, 2 * 556);
       return Deflate(head.substr(0, 80) + r.substr(80, 556) + r.substr(80));
     }},
    {"empty table.tbr", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) {
       return Deflate(WithInt(r, 8, 0).substr(0, r.size() - 20568));
     }},
    {"negative size", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(WithInt(r, 5, -316)); }},
    {"size above the format's limit", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(WithInt(r, 4, 2876 * 88700)); }},
    {"size above the record capacity", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(WithInt(r, 5, 316 * 3601)); }},
    {"unknown table entries", ErrorKind::Corruption,
     [](const std::string& r, const std::string&) { return Deflate(WithInt(r, 12, 7)); }},
};

// A damaged, truncated or foreign backup is refused and leaves every file on disk as it was.
// What was handed out is part of the program: a backup brings its own record of it back, and a
// backup taken before anything was handed out brings back none.
TEST_F(UnpackTest, ThePublishedProgrammesComeBackWithTheBackup) {
  const fs::path before_publishing = tmp / "once.zip", after = tmp / "sonra.zip";
  Pack(Folder(), before_publishing);
  const int student = io->Students.items.front().No;
  io->Published.Set(PersonKind::Students, student, {{3, 1, 1, 0, 0}});
  io->SaveAll();
  Pack(Folder(), after);
  io->Published.Set(PersonKind::Students, student, {{5, 1, 1, 0, 0}});
  io->SaveAll();

  Unpack(Folder(), after);
  TIOObj restored(io->folders);
  restored.LoadAll();
  ASSERT_NE(restored.Published.Find(PersonKind::Students, student), nullptr);
  EXPECT_EQ(*restored.Published.Find(PersonKind::Students, student), (Programme{{3, 1, 1, 0, 0}}));

  Unpack(Folder(), before_publishing);
  TIOObj earlier(io->folders);
  earlier.LoadAll();
  EXPECT_TRUE(earlier.Published.Empty());
}

TEST_F(UnpackTest, BadBackupChangesNothingOnDisk) {
  const fs::path good = tmp / "GOOD.zip";
  Pack(Folder(), good);
  const std::string packed = ReadFileBytes(good);
  const std::string raw = Inflate(packed);
  // Make the current data differ from the backup so a partial restore would show.
  io->Option.SchoolName2.set("SONRADAN");
  io->SaveAll();
  const std::string before = SnapshotTree(io->folders.Home);

  for (const BadBackup& c : kBadBackups) {
    SCOPED_TRACE(c.name);
    const fs::path bad = tmp / "BAD.zip";
    WriteFileBytes(bad, c.make(raw, packed));
    try {
      Unpack(Folder(), bad);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
    EXPECT_EQ(SnapshotTree(io->folders.Home), before);
  }
  try {
    Unpack(Folder(), tmp / "NONE.zip");
    ADD_FAILURE() << "a missing backup was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::NotFound);
  }
  EXPECT_EQ(SnapshotTree(io->folders.Home), before);
}

}  // namespace
}  // namespace tabloria::testing
