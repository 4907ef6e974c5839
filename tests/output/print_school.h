// A small placed school for the programme page tests: two students, three teachers (one without
// groups), a lesson whose name carries a "+" part, a group without teacher and room, and a week
// map that places elective hour 1 on three slots and hour 2 on one.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "data/choices.h"
#include "data/group_ops.h"
#include "data/io_obj.h"
#include "data/quotas.h"
#include "data/store_ops.h"
#include "engine/placement_ops.h"
#include "engine/working_tables.h"

namespace tabloria::testing {

struct PrintSchool {
  int cls = 0;
  int math = 0, art = 0;            // lessons "MATEMATİK+FEN" (1 hour), "RESİM" (1 hour)
  int ayse = 0, idle = 0, ali = 0;  // teachers; idle has no group
  int lab = 0;                      // room
  int math_group = 0, art_group = 0;
  std::vector<int> students;  // list order

  // Builds the school into io (whose lists must be empty) and places both groups.
  explicit PrintSchool(TIOObj& io) {
    io.Option.SchoolName1.set("T.C.");
    io.Option.SchoolName2.set("ŞİŞLİ KAYMAKAMLIĞI");
    io.Option.SchoolName3.set("ÇAĞLAYAN ÖĞÜTÇÜ LİSESİ");
    io.Option.Title1Line1.set("Okul Müdürü");
    io.Option.Title1Line2.set("Gülşen IŞIK");
    io.Option.LeftMargin = 8;

    ClssType c;
    NewRecord(io.Classes, c);
    c.Clss.set("9-Ğ");
    c.clc = 10;
    AddRecord(io.Classes, c);
    cls = c.No;

    math = AddLesson(io, "MATEMATİK+FEN");
    art = AddLesson(io, "RESİM");
    ayse = AddTeacher(io, "AYŞE ÇELİK", "MATEMATİK");
    idle = AddTeacher(io, "BOŞ ÖĞRETMEN", "TARİH");
    ali = AddTeacher(io, "ALİ ŞAHİN", "RESİM");
    RoomType r;
    NewRecord(io.Rooms, r);
    r.Room.set("LAB-İ");
    AddRecord(io.Rooms, r);
    lab = r.No;

    students.push_back(NewStudent(io, "1001", "ÖMER ÜNAL"));
    students.push_back(NewStudent(io, "1002", "İPEK ĞÜLER"));
    for (int s : students) {
      AddChoiceAlways(io, s, math);
      AddChoiceAlways(io, s, art);
    }
    math_group = AddGroup(io, math);
    art_group = AddGroup(io, art);
    io.Groups.Find(math_group)->Teacher = ayse;
    io.Groups.Find(math_group)->Room = lab;
    RenumberAllGroups(io);
    RecomputeAllQuotas(io);

    TEngine e(io);
    PrepareWorkingTables(e);
    bool placed = PlaceGroup(e, 1, 1, math_group) && PlaceGroup(e, 2, 1, art_group);
    for (int s : students) {
      placed = placed && tabloria::AddStudent(e, math_group, s, SeatMode::List) &&
               tabloria::AddStudent(e, art_group, s, SeatMode::List);
    }
    if (!placed) throw std::logic_error("the print school's placements were refused");
    // ali teaches art in the timetable but not as the group's teacher: his load comes from
    // groups, so he gets one group of his own elsewhere.
    const int ali_group = AddGroup(io, art);
    io.Groups.Find(ali_group)->Teacher = ali;
    RenumberAllGroups(io);

    io.Table.WeekMap[1][1] = 1;
    io.Table.WeekMap[1][2] = 2;
    io.Table.WeekMap[1][9] = 1;
    io.Table.WeekMap[2][3] = 1;
    io.Table.WeekMap[3][5] = 3;  // an hour nobody attends
    io.Table.PeriodTime[1].set("08:30");
    io.Table.PeriodTime[3].set("10:10");
    io.Table.PeriodTime[9].set("14:00");
    io.Table.PeriodTime[60].set("2. DÖNEM");
  }

  static int AddLesson(TIOObj& io, const std::string& name) {
    LessonType l;
    NewRecord(io.Lessons, l);
    l.Lesson.set(name);
    l.Wl = 1;
    AddRecord(io.Lessons, l);
    return l.No;
  }
  static int AddTeacher(TIOObj& io, const std::string& name, const std::string& branch) {
    TeacherType t;
    NewRecord(io.Teachers, t);
    t.Name.set(name);
    t.Branch.set(branch);
    AddRecord(io.Teachers, t);
    return t.No;
  }
  int NewStudent(TIOObj& io, const std::string& id, const std::string& name) {
    return AddNewStudent(io, id, name, cls);
  }
};

}  // namespace tabloria::testing
