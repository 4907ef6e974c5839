/*
 * Holds the decisions around the print preview apart from its window. The refusal functions return
 * a message, and an empty text means the way is free; the menu check is built on them, so the two
 * cannot disagree. Opening the preview and taking over its edits change the settings and period
 * times in the program and then save. The list functions fill a view with people, and RowsToPrint
 * turns a print choice into row numbers of such a list.
 */
#include "output/print_session.h"

#include "common/text.h"
#include "data/queries.h"
#include "output/programme_changes.h"

namespace tabloria {

namespace {
constexpr int kFreshLeftMargin = 100;
constexpr int kDefaultLeftMargin = 8;
constexpr int kTitleEntry = 60;

// What the menu and the CLI say when nobody of kind is there to print.
const char* NobodyToPrint(PrintKind kind) {
  return kind == PrintKind::Teachers ? "Yazdırılacak öğretmen yok: önce öğretmenleri girin."
                                     : "Yazdırılacak öğrenci yok: önce öğrencileri girin.";
}

// The preview list's columns, emptied of rows.
void SetUpPrintColumns(PrintKind kind, TViewObj& view) {
  // Rows go first, so none from an earlier filling or the other kind remain under the new columns.
  view.ClearRows();
  if (kind == PrintKind::Students) {
    view.SetUp({StudentColumn::Number, StudentColumn::Name, StudentColumn::ClassName});
  } else {
    view.SetUp({TeacherColumn::Branch, TeacherColumn::Name, TeacherColumn::Load});
  }
}
}  // namespace

bool PreviewOpens(const TIOObj& io, PrintKind kind) {
  return kind == PrintKind::Students ? io.Students.Count() > 0 : io.Teachers.Count() > 0;
}

bool WeekMapHasHour(const TIOObj& io) {
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 18; ++p) {
      // The same 1..kMaxHours range CollectRows accepts, so a map holding only numbers outside it
      // counts as empty. Whether anybody attends the hour is not looked at.
      const int h = io.Table.WeekMap[d][p];
      if (h >= 1 && h <= kMaxHours) return true;
    }
  }
  return false;
}

std::string ProgrammeRefusal(const TIOObj& io, PrintKind kind) {
  // Missing people are reported before an empty week map, so a program lacking both names the
  // people first.
  if (!PreviewOpens(io, kind)) return NobodyToPrint(kind);
  return WeekMapHasHour(io) ? std::string() : kMsgWeekMapEmpty;
}

bool PrintMenuEntryOpens(const TIOObj& io, PrintMenuEntry entry) {
  return PrintMenuRefusal(io, entry).empty();
}

std::string PrintMenuRefusal(const TIOObj& io, PrintMenuEntry entry) {
  switch (entry) {
    case PrintMenuEntry::TeacherProgrammes:
      return ProgrammeRefusal(io, PrintKind::Teachers);
    case PrintMenuEntry::StudentProgrammes:
      return ProgrammeRefusal(io, PrintKind::Students);
    case PrintMenuEntry::ChoiceSheet:
      // Needs a student but, unlike the programmes, no hour on the week map.
      return PreviewOpens(io, PrintKind::Students) ? std::string()
                                                   : NobodyToPrint(PrintKind::Students);
    case PrintMenuEntry::ExcelExport:
    case PrintMenuEntry::Attendance:
      return {};
    case PrintMenuEntry::ChangeList:
      return io.Published.Empty() ? kMsgNothingPublished : std::string();
  }
  // Reached only by a value that is none of the enumerators; it is not refused.
  return {};
}

int FindInPrintList(const TIOObj& io, PrintKind kind, const std::string& text) {
  if (text.empty()) return 0;
  return kind == PrintKind::Students ? StudentByKey(io, text) : TeacherByPrefix(io, text);
}

void ApplyPreviewOpening(TIOObj& io) {
  // Remembered before the margin is overwritten, because the choice of save at the end still
  // depends on it.
  const bool fresh_margin = io.Option.LeftMargin == kFreshLeftMargin;
  if (fresh_margin) io.Option.LeftMargin = kDefaultLeftMargin;
  if (io.Table.PeriodTime[1].get() == "S-1") {
    // Stops before kTitleEntry, which shares the array with the period times and gets its own text
    // next.
    for (int i = 1; i < kTitleEntry; ++i) io.Table.PeriodTime[i].clear();
    io.Table.PeriodTime[kTitleEntry].set("SEÇMELİ DERS");
  }
  if (fresh_margin) {
    io.SaveOptionsAndTable();
  } else {
    io.SaveTable();
  }
}

void TakeOverPreviewEdits(TIOObj& io, const std::string& font, const std::string& size,
                          const std::string& left_margin, const std::string& title) {
  io.Option.PrintFont.set(font);
  // If TextToInt raises here or on the margin, the steps after it are skipped, the save included.
  io.Option.FontSize = TextToInt(size);
  io.Option.LeftMargin = TextToInt(left_margin);
  io.Table.PeriodTime[kTitleEntry].set(title);
  io.SaveTable();
}

void TakeOverPeriodTimes(TIOObj& io, const std::vector<std::string>* times) {
  constexpr int kLessonHours = 18;
  if (times != nullptr) {
    // Bounded by both the lesson hours and the list: five times set entries 1 to 5 and leave 6 to
    // 18 as they were. Entry h comes from element h - 1.
    for (int h = 1; h <= kLessonHours && h <= static_cast<int>(times->size()); ++h) {
      io.Table.PeriodTime[h].set((*times)[h - 1]);
    }
  }
  io.SaveTable();
}

void FillPrintList(const TIOObj& io, PrintKind kind, TViewObj& view) {
  SetUpPrintColumns(kind, view);
  if (kind == PrintKind::Students) {
    for (const StudentType& s : io.Students.items) view.AddRow(s.No);
    return;
  }
  for (const TeacherType& t : io.Teachers.items) {
    // Teachers without load are left out here, whereas FillChangedList keeps them, since losing
    // all hours is itself a change.
    const int load = TeacherLoad(io, t.No);
    if (load > 0) view.AddRow(t.No, 0, load);
  }
}

void FillChangedList(const TIOObj& io, PrintKind kind, const std::vector<int>& people,
                     TViewObj& view) {
  SetUpPrintColumns(kind, view);
  for (int no : people) {
    view.AddRow(no, 0, kind == PrintKind::Teachers ? TeacherLoad(io, no) : 0);
  }
}

std::vector<int> RowsToPrint(int row_count, PrintChoice choice, int current_row) {
  std::vector<int> rows;
  // False for every current_row when row_count is 0, so an empty list prints nothing under any
  // choice.
  const bool current_valid = current_row >= 1 && current_row <= row_count;
  switch (choice) {
    case PrintChoice::Selection:
      if (current_valid) rows.push_back(current_row);
      break;
    case PrintChoice::FromSelection:
      if (current_valid) {
        // With five rows and row 3 current this gives 3, 4, 5.
        for (int r = current_row; r <= row_count; ++r) rows.push_back(r);
      }
      break;
    case PrintChoice::All:
      for (int r = 1; r <= row_count; ++r) rows.push_back(r);
      break;
  }
  return rows;
}

}  // namespace tabloria
