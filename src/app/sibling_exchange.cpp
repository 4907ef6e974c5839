/*
 * Matches this program's teachers and classes with those of linked programs and of the sibling
 * product by exact name, since record numbers differ between them. In one direction it turns
 * periods taught elsewhere into blocked elective hours of the engine; in the other it appends the
 * finished timetable to the sibling's lesson and placement files. The week map joins both: it
 * tells which elective hour, if any, lies at a day and period. Availability is reset before
 * blocking, and an export runs only after the lock test and all checks pass. Exported records
 * carry this program's number, by which later reads recognise them.
 */
#include "app/sibling_exchange.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "data/sibling_records.h"
#include "common/log.h"
#include "common/text.h"
#include "data/record_file.h"
#include "engine/group_times.h"

namespace tabloria {
namespace fs = std::filesystem;
namespace {

using sibling::kNo;

std::optional<SiblingFile> ReadSibling(const fs::path& folder, const char* name, size_t size) {
  return SiblingFile::Read(folder / name, size);
}

// First record whose name string[30] at offset 29 equals the name; -1 when none.
int FindByName(const std::optional<SiblingFile>& f, const std::string& name) {
  // A file that could not be read gives -1 like an unknown name, so a result of 0 or more also
  // proves that f holds a file and may be dereferenced.
  if (!f) return -1;
  for (int r = 0; r < f->Count(); ++r) {
    if (f->Str(r, sibling::kPersonName, 30) == name) return r;
  }
  return -1;
}

// A teacher's timetable is spread over two tables, and an entry above 0 in either one makes the
// period busy.
bool TeacherBusy(const SiblingFile& t, int r, int day, int period) {
  return t.IntTable(r, sibling::kTeacherTable1, day, period) > 0 ||
         t.IntTable(r, sibling::kTeacherTable2, day, period) > 0;
}

bool ClassBusy(const SiblingFile& c, int r, int day, int period) {
  return c.IntTable(r, sibling::kClassTable1, day, period) > 0 ||
         c.IntTable(r, sibling::kClassTable2, day, period) > 0;
}

// Returns the elective hour at this day and period, or 0 when the map holds none or a number
// outside 1..kMaxHours. Callers use the result as an hour index, so they test for 0 first.
int WeekHour(const TableType& t, int day, int period) {
  const int h = t.WeekMap[day][period];
  return h >= 1 && h <= kMaxHours ? h : 0;
}

// Maker of the sibling placement number; -1 when no placement has that number.
int MakerOf(const std::optional<SiblingFile>& common, int placement) {
  if (!common) return -1;
  for (int r = 0; r < common->Count(); ++r) {
    if (common->Int(r, kNo) == placement) return common->Int(r, sibling::kCommonMaker);
  }
  return -1;
}

// The other linked programs' teachers: hours taught, and elective hours blocked here.
void BlockFromLinkedPrograms(TEngine& e, std::vector<int>& hours_elsewhere) {
  const TIOObj& io = e.io;
  const GlobalType& gl = io.Global;
  // The list is used from index 1 to 20; clamping the stored count keeps a damaged value from
  // running past it.
  const int links = std::clamp(gl.LinkCount, 0, 20);
  bool current_linked = false;
  for (int k = 1; k <= links; ++k) current_linked |= gl.LinkedProgs[k] == io.CurrentProgNo;
  // Links work only among members of the list: a program that is not in it itself takes nothing
  // from the others.
  if (!current_linked) return;
  for (int k = 1; k <= links; ++k) {
    const int prog = gl.LinkedProgs[k];
    if (prog == io.CurrentProgNo || prog < 1 || prog > kMaxRecords) continue;
    const fs::path folder = ProgramFolderOf(io.folders, prog);
    std::optional<RecordVector<TeacherType>> teachers;
    std::optional<RecordVector<CommonType>> groups;
    std::optional<RecordVector<LessonType>> lessons;
    std::optional<RecordVector<TableType>> table;
    // All four files are read before anything is changed, so a program that fails on the last one
    // contributes neither hours nor blocks. The loop then goes on with the next link.
    try {
      teachers = ReadRecords<TeacherType>(folder / "teacher.tbr");
      groups = ReadRecords<CommonType>(folder / "common.tbr");
      lessons = ReadRecords<LessonType>(folder / "lesson.tbr");
      table = ReadRecords<TableType>(folder / "table.tbr");
    } catch (const std::exception& ex) {
      Log("SiblingExchange", "LoadTeacherAvailability",
          std::string("skipped program: ") + ex.what());
      continue;
    }
    // The week map sits in the first table record, so an empty table file would leave nothing for
    // front() to return.
    if (!teachers || !groups || !lessons || !table || table->empty()) continue;
    const TableType& other_table = table->front();
    for (const TeacherType& mine : io.Teachers.items) {
      // The number is used as an index into hours_elsewhere, which has kMaxRecords + 1 entries.
      if (mine.No < 1 || mine.No > kMaxRecords) continue;
      for (const TeacherType& theirs : *teachers) {
        if (theirs.Name.get() != mine.Name.get()) continue;
        // Weekly hours are added per group, not per lesson: a teacher with two groups of a 2-hour
        // lesson gets 4.
        for (const CommonType& g : *groups) {
          if (g.Teacher != theirs.No) continue;
          for (const LessonType& l : *lessons) {
            if (l.No == g.Lesson) hours_elsewhere[mine.No] += l.Wl;
          }
        }
        // Elective hours are numbered separately in each program, so a block has to travel through
        // the calendar. If their hour 3 lies on day 2, period 5, and this program has its hour 1
        // there, hour 1 is blocked. A period without an elective hour here blocks nothing, and one
        // hour of theirs can block several of ours when it lies in several periods.
        for (int i = 1; i <= kMaxHours; ++i) {
          if (theirs.TB[i] <= 0) continue;
          for (int d = 1; d <= 7; ++d) {
            for (int p = 1; p <= 18; ++p) {
              if (other_table.WeekMap[d][p] != i) continue;
              if (const int here = WeekHour(io.Table, d, p)) e.SetAvailable(mine.No, here, false);
            }
          }
        }
      }
    }
  }
}

// Calls busy(teacher No here, day, period) for every sibling period in which the namesake teacher
// teaches a placement this program did not make.
template <class Busy>
void ForSiblingPeriods(const TIOObj& io, Busy busy) {
  // Without the teacher file there is nothing to match, so no call is made. Without the placement
  // file the walk goes on: MakerOf then returns -1 and busy periods are reported, because their
  // maker cannot be told.
  const fs::path folder = FindSiblingFolder(io.folders);
  const auto teachers = ReadSibling(folder, "teacher.prg", kSiblingTeacherSize);
  const auto common = ReadSibling(folder, "common.prg", kSiblingCommonSize);
  if (!teachers) return;
  for (const TeacherType& mine : io.Teachers.items) {
    const int r = FindByName(teachers, mine.Name.get());
    if (r < 0) continue;
    for (int d = 1; d <= kSiblingDays; ++d) {
      for (int p = 1; p <= kSiblingPeriods; ++p) {
        // A period is reported once per teacher even when both tables are filled, which lets
        // SiblingTeacherHours count calls as hours.
        if (!TeacherBusy(*teachers, r, d, p)) continue;
        // The placement that occupies the teacher; one made by this program does not count.
        const int placement = teachers->IntTable(r, sibling::kTeacherTable1, d, p);
        // Only the first table is looked up here. A teacher busy through the second table alone
        // has placement 0, skips the maker test and is reported.
        if (placement > 0 && MakerOf(common, placement) == io.CurrentProgNo) continue;
        busy(mine.No, d, p);
      }
    }
  }
}

// Kinds of the lessons the export adds to the sibling's lesson list.
constexpr int kHourLesson = 0;     // made for an elective hour
constexpr int kProgramLesson = 1;  // made for one of this program's lessons

void BlockFromSibling(TEngine& e) {
  ForSiblingPeriods(e.io, [&e](int teacher, int d, int p) {
    if (const int h = WeekHour(e.io.Table, d, p)) e.SetAvailable(teacher, h, false);
  });
}

std::string ProgText(int no) {
  return std::to_string(no);
}

}  // namespace

// The first row marked current decides. Number 7 gives the folder "07"; a number outside 1..99 is
// logged and ends the search, so later rows are not tried and "01" is used.
fs::path FindSiblingFolder(const Folders& folders) {
  const auto progs = SiblingFile::Read(folders.SiblingRoot / "prog.prg", kSiblingProgSize);
  if (progs) {
    for (int r = 0; r < progs->Count(); ++r) {
      if (progs->Int(r, sibling::kProgCurrent) != 1) continue;
      const int no = progs->Int(r, kNo);
      if (no >= 1 && no <= 99) return folders.SiblingRoot / PadZero(no, 2);
      Log("SiblingExchange", "FindSiblingFolder", "current program number out of range");
      break;
    }
  }
  return folders.SiblingRoot / "01";
}

bool SiblingRunning(const Folders& folders) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so an unreadable
  // root counts as not running.
  return fs::exists(folders.SiblingRoot / kSiblingLockFile, ec);
}

std::vector<int> LoadTeacherAvailability(TEngine& e) {
  // The blocking steps only ever set hours to unavailable, so without this reset the blocks of an
  // earlier call would stay in force.
  e.ResetTeacherAvailability();
  std::vector<int> hours_elsewhere(kMaxRecords + 1, 0);
  BlockFromLinkedPrograms(e, hours_elsewhere);
  if (e.io.Global.SiblingLink == 1) BlockFromSibling(e);
  return hours_elsewhere;
}

// SiblingLink is not consulted here, and the engine keeps the blocks until the next reset.
void LoadSiblingAvailability(TEngine& e) {
  e.ResetTeacherAvailability();
  BlockFromSibling(e);
}

std::vector<int> SiblingTeacherHours(const TIOObj& io) {
  std::vector<int> hours(kMaxRecords + 1, 0);
  ForSiblingPeriods(io, [&hours](int teacher, int, int) {
    // Teachers whose number lies outside the vector's range are dropped rather than counted.
    if (teacher >= 1 && teacher <= kMaxRecords) ++hours[teacher];
  });
  return hours;
}

void LinkProgram(GlobalType& g, int prog) {
  const int n = std::clamp(g.LinkCount, 0, 20);
  for (int k = 1; k <= n; ++k) {
    if (g.LinkedProgs[k] == prog) return;
  }
  // A full list ignores the request silently; the count and the entries stay as they are.
  if (n == 20) return;
  g.LinkedProgs[n + 1] = prog;
  g.LinkCount = n + 1;
}

void UnlinkProgram(GlobalType& g, int prog) {
  const int n = std::clamp(g.LinkCount, 0, 20);
  // Compacts the list in place. out never overtakes k, so no entry is overwritten before it is
  // read. Removing 7 from 4, 7, 9 leaves 4, 9 with out = 2, and entries 3 to 20 are cleared.
  // Repeated entries of prog go as well.
  int out = 0;
  for (int k = 1; k <= n; ++k) {
    if (g.LinkedProgs[k] != prog) g.LinkedProgs[++out] = g.LinkedProgs[k];
  }
  for (int k = out + 1; k <= 20; ++k) g.LinkedProgs[k] = 0;
  g.LinkCount = out;
}

// A verdict starts as not ok, so a check that has not been filled in is never ready.
bool ExportCheck::Ready() const {
  return std::all_of(verdicts.begin(), verdicts.end(), [](const ExportVerdict& v) { return v.ok; });
}

ExportCheck CheckExport(const TEngine& e) {
  const TIOObj& io = e.io;
  const fs::path folder = FindSiblingFolder(io.folders);
  const auto classes = ReadSibling(folder, "clss.prg", kSiblingClassSize);
  const auto teachers = ReadSibling(folder, "teacher.prg", kSiblingTeacherSize);
  const auto common = ReadSibling(folder, "common.prg", kSiblingCommonSize);
  ExportCheck c;

  // An unreadable class file fails this verdict as soon as the program has one class, because each
  // lookup then gives -1.
  bool ok = true;
  for (const ClssType& k : io.Classes.items) ok &= FindByName(classes, k.Clss.get()) >= 0;
  c.verdicts[0] = {ok,
                   ok ? "Sınıf adları aktarma için uygun"
                      : "  Velmorat ile tabloria arasında sınıf adları uyuşmuyor ! Tabloria-de "
                        "bulunan bütün sınıflar velmorat-de de bulunmalı ve sınıf adları aynı "
                        "olmalıdır. Sınıflarda DÜZELT menüsüne girerek sınıf adlarını aynı hale "
                        "getirebilirsiniz."};

  // Holds each existing teacher who leads at least one group, once. Teachers without a group need
  // no namesake, and the Find calls on these numbers below cannot give null.
  std::set<int> teaching;
  for (const CommonType& g : io.Groups.items) {
    if (io.Teachers.Find(g.Teacher) != nullptr) teaching.insert(g.Teacher);
  }
  ok = true;
  for (const int t : teaching) ok &= FindByName(teachers, io.Teachers.Find(t)->Name.get()) >= 0;
  c.verdicts[1] = {ok, ok ? "Öğretmen adları aktarma için uygun"
                          : "  Velmorat ile tabloria arasında öğretmen adları uyuşmuyor ! "
                            "Tabloria-de bulunan bütün öğretmenler velmorat-de de bulunmalı ve "
                            "öğretmen adları aynı olmalıdır. Öğretmenlerde DÜZELT menüsüne girerek "
                            "öğretmen adlarını aynı hale getirebilirsiniz."};

  ok = std::all_of(io.Groups.items.begin(), io.Groups.items.end(),
                   [](const CommonType& g) { return g.Teacher > 0; });
  c.verdicts[2] = {ok, ok ? "Gruplara öğretmen atamaları tam."
                          : "  Gruplara öğretmen atamalarında eksik var ! Bir önceki menüden tüm "
                            "gruplara öğretmen atayın"};

  ok = std::all_of(io.Groups.items.begin(), io.Groups.items.end(),
                   [](const CommonType& g) { return g.Placed != 0; });
  c.verdicts[3] = {ok, ok ? "  Programda yerleşmeyen ders yok."
                          : "  Programda yerleşmeyen dersler var. Programı aktarabilmek için tam "
                            "olarak yerleştirmek zorundasınız.Programu yerleştirme konusunda "
                            "zorluğunuz varsa lütfen bizi arayın"};

  // Export stamps this program's number on its placements, so this verdict refuses a second export
  // until they are removed. With no readable placement file there is nothing to find and it
  // passes.
  ok = true;
  if (common) {
    for (int r = 0; r < common->Count(); ++r) {
      ok &= common->Int(r, sibling::kCommonMaker) != io.CurrentProgNo;
    }
  }
  c.verdicts[4] = {ok, ok ? "  Velmorat daha önce yapılmış atama yok"
                          : "  Velmorat de  daha önce yapmış olduğunuz atamayı dosya bakımı "
                            "menüsünden silin"};

  std::string conflicts;
  for (int d = 1; d <= kSiblingDays; ++d) {
    for (int p = 1; p <= kSiblingPeriods; ++p) {
      // Only periods that hold an elective hour here matter; whatever the sibling teaches at other
      // times is no conflict.
      if (WeekHour(io.Table, d, p) == 0) continue;
      const std::string when = std::string(kDayNames[d - 1]) + "-" + std::to_string(p) + "  ";
      for (const int t : teaching) {
        const std::string name = io.Teachers.Find(t)->Name.get();
        const int r = FindByName(teachers, name);
        // Unlike ForSiblingPeriods, this test does not leave out placements made by this program:
        // an occupied period counts whoever made it.
        if (r >= 0 && TeacherBusy(*teachers, r, d, p)) conflicts += name + " " + when;
      }
      for (const ClssType& k : io.Classes.items) {
        const int r = FindByName(classes, k.Clss.get());
        if (r >= 0 && ClassBusy(*classes, r, d, p)) conflicts += k.Clss.get() + " " + when;
      }
    }
  }
  ok = conflicts.empty();
  c.verdicts[5] = {ok, ok ? "  Velmorat de seçmeli saatleri boş"
                          : "  Velmorat de seçmeli saatlerine başka ders atamaları yapılmış. Önce "
                            "velmorat de bu dersleri silin. " +
                                conflicts};
  return c;
}

ExportResult Export(const TEngine& e) {
  const TIOObj& io = e.io;
  // Tested before any file is read, because a running sibling may be using the same files.
  if (SiblingRunning(io.folders)) {
    return {false, "Lütfen Velmorat programından çıkın ve tekrar deneyin !"};
  }
  const ExportCheck check = CheckExport(e);
  if (!check.Ready()) {
    for (const ExportVerdict& v : check.verdicts) {
      if (!v.ok) return {false, v.text};
    }
  }
  const fs::path folder = FindSiblingFolder(io.folders);
  const int unit = e.Unit();
  const int prog = io.CurrentProgNo;
  SiblingFile lessons = ReadSibling(folder, "lesson.prg", kSiblingLessonSize)
                            .value_or(SiblingFile(kSiblingLessonSize, {}));
  // Searches the list in memory, so lessons appended earlier in this run are found too. With
  // match_hours the weekly hours must equal unit: when unit is 2, a namesake lesson of 3 hours
  // does not match and a new one is added.
  auto find_lesson = [&](const std::string& name, bool match_hours) {
    for (int r = 0; r < lessons.Count(); ++r) {
      if (lessons.Str(r, sibling::kLessonName, 30) == name &&
          (!match_hours || lessons.Int(r, sibling::kLessonHours) == unit)) {
        return r;
      }
    }
    return -1;
  };
  auto add_lesson = [&](const std::string& name, const std::string& short_name, int kind) {
    const int no = lessons.FreeNo();
    // A number of 0 means none is free; nothing is appended then, and placements that need the
    // lesson store 0 in its place.
    if (no == 0) return -1;
    const int r = lessons.Append();
    lessons.SetInt(r, kNo, no);
    lessons.SetInt(r, sibling::kPos, no + 1);
    lessons.SetStr(r, sibling::kLessonName, 30, name);
    lessons.SetStr(r, sibling::kLessonShort, 12, short_name);
    lessons.SetInt(r, sibling::kLessonHours, unit);
    // Only the lessons made for elective hours carry the mark; a lesson made for one of this
    // program's own lessons is an ordinary lesson to the sibling product.
    lessons.SetInt(r, sibling::kLessonMade, kind == kHourLesson ? 1 : 0);
    lessons.SetByte(r, sibling::kLessonFlag113, 1);
    lessons.SetInt(r, sibling::kLessonDays, unit);
    lessons.FillByteTable(r, sibling::kLessonTable, 1);
    lessons.SetInt(r, sibling::kLessonKind, kind);
    lessons.SetInt(r, sibling::kLessonMaker, prog);
    lessons.SetInt(r, sibling::kLessonLast, 1);
    return r;
  };
  const int hours = e.Hours();
  // The program number in the name keeps programs apart: for program 3 the name ends in "(3)", so
  // an hour lesson of program 4 is not taken for it.
  auto hour_lesson_name = [&](int i) {
    return io.Table.ClassName[i].get() + "(" + ProgText(prog) + ")";
  };
  for (int i = 1; i <= hours; ++i) {
    if (find_lesson(hour_lesson_name(i), false) < 0) {
      add_lesson(hour_lesson_name(i), "S-" + std::to_string(i), kHourLesson);
    }
  }
  for (const LessonType& l : io.Lessons.items) {
    if (find_lesson(l.Lesson.get(), true) < 0)
      add_lesson(l.Lesson.get(), l.SLesson.get(), kProgramLesson);
  }
  // Placements refer to lessons by number, so the list holding those numbers goes to disk before
  // the placements.
  lessons.Write(folder / "lesson.prg");

  const auto classes = ReadSibling(folder, "clss.prg", kSiblingClassSize);
  const auto teachers = ReadSibling(folder, "teacher.prg", kSiblingTeacherSize);
  SiblingFile common = ReadSibling(folder, "common.prg", kSiblingCommonSize)
                           .value_or(SiblingFile(kSiblingCommonSize, {}));
  const int columns = e.Columns();
  for (int i = 1; i <= hours; ++i) {
    const int no = common.FreeNo();
    if (no == 0) break;
    const int r = common.Append();
    common.SetInt(r, kNo, no);
    common.SetInt(r, sibling::kPos, no + 1);
    const int hour_lesson = find_lesson(hour_lesson_name(i), false);
    common.SetInt(r, sibling::kCommonLesson, hour_lesson >= 0 ? lessons.Int(hour_lesson, kNo) : 0);
    common.SetInt(r, sibling::kCommonHours, unit);
    common.SetInt(r, sibling::kCommonDays, unit);
    common.SetInt(r, sibling::kCommonDays + 4, 0);
    // The lists hold 50 entries; more classes or teachers in one hour are left out and logged.
    std::vector<int> class_nos;
    // Collects the classes of the students who have a lesson in hour i. Many students share a
    // class, so each sibling number is kept only once.
    for (const StudentType& s : io.Students.items) {
      if (s.TB[i] <= 0) continue;
      const ClssType* k = io.Classes.Find(s.Clss);
      const int cr = k != nullptr ? FindByName(classes, k->Clss.get()) : -1;
      if (cr < 0) continue;
      const int sibling_no = classes->Int(cr, kNo);
      if (std::find(class_nos.begin(), class_nos.end(), sibling_no) == class_nos.end()) {
        class_nos.push_back(sibling_no);
      }
    }
    int n = 0;
    for (const int k : class_nos) {
      if (n == kSiblingListMax) {
        Log("SiblingExchange", "Export", "more than 50 classes in hour " + std::to_string(i));
        break;
      }
      // Entries are 4-byte integers: the first lies at the base offset, the fiftieth 196 bytes
      // further. The limit is tested before the write, so n also ends as the number of entries
      // stored.
      common.SetInt(r, sibling::kCommonClasses + 4 * n++, k);
    }
    common.SetInt(r, sibling::kCommonClassCount, n);
    int m = 0;
    for (int c = 1; c <= columns; ++c) {
      const CommonType* g = io.Groups.Find(io.Table.Cell[i][c]);
      const TeacherType* t = g != nullptr ? io.Teachers.Find(g->Teacher) : nullptr;
      const int tr = t != nullptr ? FindByName(teachers, t->Name.get()) : -1;
      // A namesake row exists only if the group and the teacher were both found, so g may be
      // dereferenced below.
      if (tr < 0) continue;
      if (m == kSiblingListMax) {
        Log("SiblingExchange", "Export", "more than 50 teachers in hour " + std::to_string(i));
        break;
      }
      const LessonType* l = io.Lessons.Find(g->Lesson);
      const int lr = l != nullptr ? find_lesson(l->Lesson.get(), true) : -1;
      // Teacher and lesson lists run in parallel: the same index m belongs to one group. m
      // therefore moves on only after both are written, even when the lesson is 0.
      common.SetInt(r, sibling::kCommonTeachers + 4 * m, teachers->Int(tr, kNo));
      common.SetInt(r, sibling::kCommonLessons + 4 * m, lr >= 0 ? lessons.Int(lr, kNo) : 0);
      ++m;
    }
    common.SetInt(r, sibling::kCommonTeacherCount, m);
    common.FillByteTable(r, sibling::kCommonTable, 1);
    common.SetStr(r, sibling::kCommonShort, 12, "S-" + std::to_string(i));
    common.SetByte(r, sibling::kCommonFlag2746, 1);
    common.SetByte(r, sibling::kCommonFlag2747, 1);
    common.SetInt(r, sibling::kCommonMaker, prog);
    // Stores the first day and period at which hour i lies. The break leaves only the period loop;
    // the outer condition reads the stored day back and ends the search.
    for (int d = 1; d <= kSiblingDays && common.Int(r, sibling::kCommonDay) == 0; ++d) {
      for (int p = 1; p <= kSiblingPeriods; ++p) {
        if (WeekHour(io.Table, d, p) == i) {
          common.SetInt(r, sibling::kCommonDay, d);
          common.SetInt(r, sibling::kCommonPeriod, p);
          break;
        }
      }
    }
  }
  common.Write(folder / "common.prg");
  return {true, {}};
}

}  // namespace tabloria
