// Export and import of a school of 2000 students: 20 classes of 100, 60 two-hour lessons, three
// choices each, about 30 students per group, every group placed and its students seated.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/text.h"
#include "data/choices.h"
#include "data/group_ops.h"
#include "data/quotas.h"
#include "data/record_defaults.h"
#include "data/store_ops.h"
#include "engine/placement_ops.h"
#include "output/import_class_workbooks.h"
#include "output/import_school.h"
#include "output/workbook_export.h"

namespace fs = std::filesystem;
using namespace tabloria;

namespace {

// Each lesson ends up with 99 to 101 of the 6000 choices, so it gets 4 groups. The 240 groups take
// 480 of the table's 600 hour and class cells.
constexpr int kClasses = 20, kPerClass = 100, kLessons = 60, kChoices = 3, kGroupSize = 30;

struct School {
  fs::path dir;
  std::unique_ptr<TIOObj> io;
  fs::path elective_workbook;

  // The order matters: the folder must exist before anything is written to it, Build places groups
  // in the table sized and opened here, and the workbook is written from the students and choices
  // Build leaves behind.
  School() {
    dir = fs::temp_directory_path() / ("tabloria-wb-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    io = std::make_unique<TIOObj>(Folders::Under(dir / "home"));
    InitTable(io->Table);
    InitOptions(io->Option);
    io->Table.HourCount = 10;
    io->Table.ClassCount = 60;
    // Maps hours 1 to 10 onto five rows of two: hour 3 goes to [2][1], hour 10 to [5][2].
    for (int h = 1; h <= 10; ++h) io->Table.WeekMap[1 + (h - 1) / 2][1 + (h - 1) % 2] = h;
    for (int h = 1; h <= 10; ++h) {
      for (int c = 1; c <= 60; ++c) io->Table.CellOpen[h][c] = 1;
    }
    Build();
    WriteElectiveWorkbook();
  }
  ~School() { fs::remove_all(dir); }

  void Build() {
    TIOObj& d = *io;
    for (int i = 1; i <= kLessons; ++i) {
      LessonType l;
      NewRecord(d.Lessons, l);
      l.Lesson.set("DERS " + PadZero(i, 2) + (i % 7 == 0 ? "+EK" : ""));
      l.Wl = 2;
      AddRecord(d.Lessons, l);
    }
    for (int c = 1; c <= kClasses; ++c) {
      ClssType k;
      NewRecord(d.Classes, k);
      k.Clss.set("9-" + PadZero(c, 2));
      k.clc = 6;
      AddRecord(d.Classes, k);
      for (int s = 1; s <= kPerClass; ++s) {
        StudentType st;
        NewRecord(d.Students, st);
        // The number stays unique because a class has fewer than 1000 students: class 3, student 7
        // gives 3007.
        st.Id.set(std::to_string(c * 1000 + s));
        st.Student.set("ÖĞRENCİ " + std::to_string(c * 1000 + s));
        st.Clss = k.No;
        d.Students.AppendRecord(st);
      }
    }
    // Students were appended without AddRecord, so numbering and index are brought up to date once
    // here, before the choices below use s.No.
    d.Students.Renumber();
    d.Students.Reindex();
    int n = 0;
    for (const StudentType& s : d.Students.items) {
      for (int k = 0; k < kChoices; ++k) {
        // The steps 0, 17 and 34 stay distinct modulo 60, so no student gets a lesson twice: n =
        // 50 picks indexes 50, 7 and 24.
        AddChoiceAlways(d, s.No, d.Lessons.items[(n + 17 * k) % kLessons].No);
      }
      ++n;
    }
    for (const LessonType& l : d.Lessons.items) {
      // Rounds up, so a lesson with any students has at least one group: (101 + 29) / 30 = 4.
      for (int g = 0; g < (l.SX + kGroupSize - 1) / kGroupSize; ++g) AddGroup(d, l.No);
    }
    RenumberAllGroups(d);
    RecomputeAllQuotas(d);
    TEngine e(d);
    int slot = 0;
    for (const CommonType& g : d.Groups.items) {
      // Groups start at hours 1, 3, 5, 7 and 9, leaving room for their second hour. Slot 7 goes to
      // hour 5, class 2; the last, slot 239, to hour 9, class 48.
      PlaceGroup(e, 1 + 2 * (slot % 5), 1 + slot / 5, g.No);
      ++slot;
    }
    for (const LessonType& l : d.Lessons.items) {
      std::vector<int> groups;
      for (const CommonType& g : d.Groups.items) {
        if (g.Lesson == l.No) groups.push_back(g.No);
      }
      for (int i = 1; i <= l.SX; ++i) {
        // Deals students out in turn: SN counts from 1 and groups from 0, so with four groups
        // students 1 and 5 both go to groups[0].
        AddStudent(e, groups[(i - 1) % groups.size()], l.SN[i], SeatMode::List);
      }
    }
  }

  // Writes one row per choice, 6000 in all, repeating the student's number, name and class each
  // time. Row 1 stays empty because row is raised before the first write.
  void WriteElectiveWorkbook() {
    elective_workbook = dir / "secmeli.xlsx";
    std::vector<Sheet> sheets;
    Sheet& s = sheets.emplace_back("Sayfa1");
    int row = 1;
    for (const StudentType& st : io->Students.items) {
      for (int i = 1; i <= st.LX; ++i) {
        ++row;
        s.Number(row, 1, TextToInt(st.Id.get()));
        s.Text(row, 2, st.Student.get());
        s.Text(row, 6, "9. SINIF / " + PadZero(st.Clss, 2));
        s.Text(row, 10, io->Lessons.Find(st.LN[i])->Lesson.get());
      }
    }
    WriteWorkbook(sheets, elective_workbook);
  }
};

// Built on the first call, before that benchmark's timed loop, and shared by all of them. Its
// destructor removes the folder at normal exit.
School& TheSchool() {
  static School s;
  return s;
}

void BM_ExportTimetable(benchmark::State& state) {
  School& s = TheSchool();
  // Every pass overwrites the same file, so the size read below is that of the last export.
  for (auto _ : state) ExportTimetable(*s.io, s.dir / "program.xlsx");
  state.counters["groups"] = s.io->Groups.Count();
  state.counters["bytes"] = static_cast<double>(fs::file_size(s.dir / "program.xlsx"));
}

void BM_ExportAttendance(benchmark::State& state) {
  School& s = TheSchool();
  for (auto _ : state) ExportAttendance(*s.io, "EKİM", s.dir / "attendance.xlsx");
}

void BM_ExportChoiceSheet(benchmark::State& state) {
  School& s = TheSchool();
  for (auto _ : state) ExportChoiceSheet(*s.io, s.dir / "choices.xlsx");
}

void BM_ImportElectiveLayout(benchmark::State& state) {
  School& s = TheSchool();
  SchoolImportResult r;
  for (auto _ : state) {
    // A new target for each pass keeps earlier imports out of the result; creating it and its
    // table is part of the measured time.
    TIOObj target(Folders::Under(s.dir / "import"));
    InitTable(target.Table);
    r = ImportSchoolData(target, s.elective_workbook, SchoolLayout::Elective);
  }
  state.counters["rows"] = r.rows;
  state.counters["students"] = r.students;
}

void BM_ImportClassWorkbooks(benchmark::State& state) {
  School& s = TheSchool();
  TIOObj& io = *s.io;
  // One workbook per class, number in B, name in E, surname in J.
  for (const ClssType& c : io.Classes.items) {
    std::vector<Sheet> sheets;
    Sheet& sh = sheets.emplace_back("Sayfa1");
    int row = 1;
    for (const StudentType& st : io.Students.items) {
      if (st.Clss != c.No) continue;
      ++row;
      sh.Number(row, io.Option.NumberCol, TextToInt(st.Id.get()));
      sh.Text(row, io.Option.NameCol, "YENİ");
      sh.Text(row, io.Option.SurnameCol, std::to_string(row));
    }
    const fs::path file = s.dir / ("class" + std::to_string(c.No) + ".xlsx");
    WriteWorkbook(sheets, file);
    // This changes the shared school's classes, so a benchmark running later sees the assignments.
    ClearClassWorkbook(io, c.No);
    AssignClassWorkbook(io, c.No, file);
  }
  // The target starts without students, so every row read adds one (2000 of 3599 places).
  ClassImportResult r;
  for (auto _ : state) {
    state.PauseTiming();
    // The target takes over only the options, which hold the column numbers used above, and the
    // classes. This setup is not timed, but the target's destruction at the end of the pass is.
    TIOObj target(Folders::Under(s.dir / "import"));
    target.Option = io.Option;
    target.Classes = io.Classes;
    state.ResumeTiming();
    r = ImportClassWorkbooks(target);
  }
  state.counters["rows"] = r.rows;
  state.counters["added"] = static_cast<double>(r.added.size());
}

}  // namespace

BENCHMARK(BM_ExportTimetable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportAttendance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportChoiceSheet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportElectiveLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportClassWorkbooks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
