// A small but complete program (lessons with groups, classes, students with choices, rooms,
// teachers) written into a folder: the starting point that the program and backup targets damage.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/io_obj.h"
#include "data/published_programmes.h"
#include "data/quotas.h"
#include "data/record_defaults.h"
#include "data/store_ops.h"
#include "fuzz_support.h"

namespace tabloria::fuzz {

inline const Date kFuzzToday{2024, 9, 16};

// The files of a program, each with its record size, relative to the base folder K.
struct ProgramFile {
  const char* path;
  size_t record;
};
inline constexpr std::array<ProgramFile, 11> kProgramFiles = {{
    {"Tabloria/prog.tbr", sizeof(ProgType)},
    {"global.prg", sizeof(GlobalType)},
    {"Tabloria/01/option.tbr", sizeof(OptionType)},
    {"Tabloria/01/lesson.tbr", sizeof(LessonType)},
    {"Tabloria/01/clss.tbr", sizeof(ClssType)},
    {"Tabloria/01/student.tbr", sizeof(StudentType)},
    {"Tabloria/01/room.tbr", sizeof(RoomType)},
    {"Tabloria/01/teacher.tbr", sizeof(TeacherType)},
    {"Tabloria/01/common.tbr", sizeof(CommonType)},
    {"Tabloria/01/table.tbr", sizeof(TableType)},
    {"Tabloria/01/published.tbr", kPublishedRecordBytes},
}};

// Builds the program under home (K) and saves it.
inline void WriteBaseProgram(const std::filesystem::path& home) {
  TIOObj io(Folders::Under(home));
  io.SetToday(kFuzzToday);
  io.LoadAll();
  int lessons[2] = {0, 0}, classes[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    LessonType l;
    NewRecord(io.Lessons, l);
    l.Lesson.set("DERS" + std::to_string(i + 1));
    l.Wl = 2;
    AddRecord(io.Lessons, l);
    lessons[i] = l.No;
    ClssType c;
    NewRecord(io.Classes, c);
    c.Clss.set("9-" + std::string(1, static_cast<char>('A' + i)));
    c.clc = static_cast<uint8_t>(6 + i);
    AddRecord(io.Classes, c);
    classes[i] = c.No;
  }
  TeacherType t;
  NewRecord(io.Teachers, t);
  t.Name.set("AYŞE ÖĞRETMEN");
  AddRecord(io.Teachers, t);
  RoomType r;
  NewRecord(io.Rooms, r);
  AddRecord(io.Rooms, r);
  for (int i = 0; i < 4; ++i) {
    StudentType s;
    NewRecord(io.Students, s);
    s.Id.set(std::to_string(100 + i));
    s.Student.set("ÖĞRENCİ " + std::to_string(i));
    s.Clss = classes[i % 2];
    AddRecord(io.Students, io.Classes, s);
    AddChoiceAlways(io, s.No, lessons[i % 2]);
    if (i == 0) AddChoiceAlways(io, s.No, lessons[1]);
  }
  const int g = AddGroup(io, lessons[0]);
  io.Groups.Find(g)->Teacher = t.No;
  AddGroup(io, lessons[1]);
  RenumberAllGroups(io);
  RecomputeAllQuotas(io);
  // Two handed-out programmes, so that the published file has records to damage.
  io.Published.Set(PersonKind::Students, 1, {ProgrammeHour{1, lessons[0], 1, r.No, t.No}});
  io.Published.Set(PersonKind::Teachers, t.No, {});
  io.SaveAll();
}

// The bytes of every program file of the base program ("" for none), built once per process.
inline const std::array<std::string, kProgramFiles.size()>& BaseProgramBytes() {
  static const auto bytes = [] {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tabloria-fuzz-base-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    WriteBaseProgram(home);
    std::array<std::string, kProgramFiles.size()> out;
    for (size_t i = 0; i < kProgramFiles.size(); ++i)
      out[i] = ReadFile(home / kProgramFiles[i].path);
    std::filesystem::remove_all(home);
    return out;
  }();
  return bytes;
}

}  // namespace tabloria::fuzz
