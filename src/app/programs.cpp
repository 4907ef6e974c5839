/*
 * Manages the list of programs and brings lessons taken in another program into the students'
 * records of earlier years. Adding and editing change the list in memory, while opening, deleting
 * and SaveCatalogue also write to disk. Input is checked before a record or the list is changed,
 * and a refusal leaves as a DataError. The import loads the other program into a separate
 * TAncienObj, so the open program's own lists are not replaced, and matches students by Id.
 */
#include "app/programs.h"

#include <algorithm>
#include <unordered_map>

#include "common/deltree.h"
#include "common/failure_text.h"
#include "common/text.h"
#include "data/data_error.h"
#include "data/record_file.h"
#include "data/store_ops.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

// The reference points at the record in the list itself, so writing through it changes the
// catalogue. Do not keep it across an add or a delete.
ProgType& ProgramOrThrow(TIOObj& io, int no) {
  ProgType* p = io.Progs.Find(no);
  if (!p) {
    throw DataError(ErrorKind::NotFound, io.ProgramFile(),
                    Explain(Failure::NoSuchProgram, std::to_string(no)));
  }
  return *p;
}

// The two boxes as the screen leaves them; both must be filled for "Kaydet".
void SetTexts(const TIOObj& io, ProgType& p, std::string_view edu_year, std::string_view name) {
  if (!ProgramEntryValid(edu_year, name)) {
    throw DataError(ErrorKind::Invalid, io.ProgramFile(), Explain(Failure::ProgramNameMissing));
  }
  // The year is stored in its filtered form, the same form the check above accepted.
  p.EduYear.set(TypeEduYear(edu_year));
  p.Name.set(TurkishUpper(Trim(name)));
}

// When no records come back the list is left empty, without its former content. Reindex must
// follow, as the items were replaced behind the list's back.
template <class R>
void ReadOtherList(RecordList<R>& list, const fs::path& folder) {
  auto records = ReadRecords<R>(folder / RecordFile<R>::kName);
  list.items.clear();
  if (records) list.items = std::move(*records);
  list.Reindex();
}

}  // namespace

bool ProgramEntryValid(std::string_view edu_year, std::string_view name) {
  // Both texts are judged as they would be stored: a year typed as "abc" filters down to nothing
  // and is refused, as is a name of blanks.
  return !TypeEduYear(edu_year).empty() && !Trim(name).empty();
}

std::string TypeEduYear(std::string_view typed) {
  std::string year;
  for (char c : typed) {
    // Keeps digits and hyphens up to nine characters: "2023 - 2024" becomes "2023-2024", and
    // whatever follows is dropped.
    if (year.size() < 9 && ((c >= '0' && c <= '9') || c == '-')) year += c;
  }
  return year;
}

int AddProgram(TIOObj& io, std::string_view edu_year, std::string_view name) {
  ProgType p;
  NewRecord(io.Progs, p, io.TodayDate());
  // Throws on bad input before AddRecord, so a refused entry never reaches the list.
  SetTexts(io, p, edu_year, name);
  AddRecord(io.Progs, p);
  return p.No;
}

void EditProgram(TIOObj& io, int no, std::string_view edu_year, std::string_view name) {
  ProgType& p = ProgramOrThrow(io, no);
  // The texts are set on a copy, so a refused edit leaves the stored record as it was.
  ProgType changed = p;
  SetTexts(io, changed, edu_year, name);
  p = changed;
}

void OpenProgram(TIOObj& io, int no) {
  // Called for its check alone. Without it an unknown number would clear the Current mark of every
  // program.
  ProgramOrThrow(io, no);
  for (ProgType& p : io.Progs.items) p.Current = p.No == no ? 1 : 0;
  io.SaveAll();
}

bool CanDeleteProgram(const TIOObj& io, int no) {
  const int pos = io.Progs.PositionOf(no);
  // The last remaining program and program 1 cannot be deleted; a number not in the list is
  // refused as well.
  return io.Progs.Count() > 1 && pos > 0 && no != 1;
}

void DeleteProgram(TIOObj& io, int no) {
  ProgramOrThrow(io, no);
  if (!CanDeleteProgram(io, no)) {
    throw DataError(ErrorKind::Invalid, io.ProgramFile(),
                    Explain(Failure::ProgramNotDeletable, std::to_string(no)));
  }
  io.Progs.DeleteRecord(no);
  const bool any_current = std::any_of(io.Progs.items.begin(), io.Progs.items.end(),
                                       [](const ProgType& p) { return p.Current > 0; });
  // If the deleted program was the current one, the first in the list takes over. One is sure to
  // be left, because deletion requires more than one.
  if (!any_current) io.Progs.items.front().Current = 1;

  const fs::path folder = ProgramFolderOf(io.folders, no);
  std::error_code ec;
  // The folder is created first so that DelTree has a directory to work on even if this program
  // had none.
  fs::create_directories(folder, ec);
  DelTree(folder);

  // The current program may have changed above, so its folder is determined again before the lists
  // are loaded.
  io.FindProgramFolder();
  WriteRecords(io.ProgramFile(), io.Progs.items);
  io.LoadAll();
}

void SaveCatalogue(TIOObj& io) {
  WriteRecords(io.ProgramFile(), io.Progs.items);
}

void TAncienObj::Load(const Folders& folders, int program_no) {
  no = program_no;
  folder = ProgramFolderOf(folders, program_no);
  std::error_code ec;
  // Checked before reading, so a missing folder is reported as an error and not taken for a
  // program with empty lists.
  if (!fs::is_directory(folder, ec)) {
    throw DataError(ErrorKind::NotFound, folder, Explain(Failure::ProgramFolderMissing));
  }
  ReadOtherList(lessons, folder);
  ReadOtherList(students, folder);
}

// Returns the number of entries added to the students' OE, OL and OH lists. The change is made in
// memory; saving is left to the caller.
int ImportPreviousYears(TIOObj& io, int other_no) {
  const ProgType& other = ProgramOrThrow(io, other_no);
  if (other_no == io.CurrentProgNo) {
    throw DataError(ErrorKind::Invalid, io.ProgramFile(), Explain(Failure::OwnPreviousYear));
  }
  TAncienObj ancien;
  ancien.Load(io.folders, other_no);

  // The stored year as OE holds it: comparing the uncut text would add the same entries again.
  ShortString<10> year;
  year.setBytes(other.EduYear.bytes());

  std::unordered_map<int, int> lesson_at;  // No -> first lesson with it
  for (size_t i = 0; i < ancien.lessons.items.size(); ++i) {
    // emplace keeps the first lesson when a number occurs twice.
    lesson_at.emplace(ancien.lessons.items[i].No, static_cast<int>(i));
  }
  // The keys are views into the Id bytes of ancien.students, so that list must not change while
  // the map is in use.
  std::unordered_map<std::string_view, std::vector<const StudentType*>> by_id;
  for (const StudentType& t : ancien.students.items) by_id[t.Id.bytes()].push_back(&t);

  int added = 0;
  for (StudentType& s : io.Students.items) {
    auto it = by_id.find(s.Id.bytes());
    if (it == by_id.end()) continue;
    for (const StudentType* t : it->second) {
      const int taken = std::clamp<int>(t->LX, 0, ANType::kSize);
      for (int k = 1; k <= taken; ++k) {
        ShortString<30> name;
        // A choice whose lesson is not found is still recorded, with an empty name and 0 hours.
        name.clear();
        int hours = 0;
        if (auto l = lesson_at.find(t->LN[k]); l != lesson_at.end()) {
          const LessonType& lesson = ancien.lessons.items[l->second];
          name.setBytes(lesson.Lesson.bytes());
          hours = lesson.Wl;
        }
        // Read again for each choice, since the list grows in this loop. The comparison thus also
        // covers entries just added, and the same lesson taken twice is entered once.
        const int have = std::clamp<int>(s.OX, 0, 50);
        bool known = false;
        for (int i = 1; i <= have && !known; ++i) {
          known = s.OE[i].bytes() == year.bytes() && s.OL[i].bytes() == name.bytes() &&
                  s.OH[i] == hours;
        }
        // The arrays are filled up to entry 50: with OX at 49 one more is stored, and further new
        // choices are skipped and not counted.
        if (known || have >= 50) continue;
        s.OX = have + 1;
        s.OE[s.OX].setBytes(year.bytes());
        s.OL[s.OX].setBytes(name.bytes());
        s.OH[s.OX] = hours;
        ++added;
      }
    }
  }
  return added;
}

}  // namespace tabloria
