// A program folder with real data files, made through TIOObj, for the backup tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/io_obj.h"
#include "data/store_ops.h"
#include "support/temp_dir.h"

namespace tabloria::testing {

class BackupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    io = std::make_unique<TIOObj>(Folders::Under(tmp.path() / "k"));
    io->folders.CreateMissing();
    io->LoadAll();
    LessonType l;
    NewRecord(io->Lessons, l);
    l.Lesson.set("MATEMATİK");
    l.Wl = 2;
    AddRecord(io->Lessons, l);
    StudentType s;
    NewRecord(io->Students, s);
    s.Id.set("123");
    s.Student.set("AYŞE ÇINAR");
    AddRecord(io->Students, io->Classes, s);
    io->Option.SchoolName1.set("ÖRNEK LİSESİ");
    io->SaveAll();  // common.tbr stays a 0-byte file
  }

  std::filesystem::path Folder() const { return io->ProgramFolder; }

  // The eight data files back to back, as a backup's stream carries them after the table.
  std::string DataFiles() const {
    std::string all;
    for (const char* name : {"option.tbr", "lesson.tbr", "clss.tbr", "student.tbr", "room.tbr",
                             "teacher.tbr", "common.tbr", "table.tbr"}) {
      all += ReadFileBytes(Folder() / name);
    }
    return all;
  }

  TempDir tmp;
  std::unique_ptr<TIOObj> io;
};

}  // namespace tabloria::testing
