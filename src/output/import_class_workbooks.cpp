/*
 * Brings the students listed in the classes' workbooks into the school's data.
 * ImportClassWorkbooks reads the rows of every class that has a path, checks that the new students
 * fit, and only then adds or moves students, so an error from either step leaves the student list
 * unchanged. The row count and the missing students are filled in either way. AssignClassWorkbook
 * and ClearClassWorkbook set and remove the paths this reading starts from.
 */
#include "output/import_class_workbooks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/platform_path.h"
#include "common/text.h"
#include "data/data_error.h"
#include "data/store_ops.h"
#include "output/import_school.h"
#include "output/workbook_reader.h"

namespace tabloria {
namespace {

struct ReadRow {
  std::string number, name;
  int clss = 0;
};

// The NUL keeps the parts apart: "12" with "3A" and "1" with "23A" would otherwise share a key.
std::string Key(const std::string& number, const std::string& name) {
  return number + '\0' + name;
}

// Reads one class's workbook through the columns of o; false (with the reason) when reading must
// stop.
bool ReadClass(const OptionType& o, const ClssType& c, std::vector<ReadRow>& rows,
               std::string& error) {
  if (o.NameCol < 1 || o.NameCol > 16384 || o.NumberCol > 16384 || o.SurnameCol > 16384) {
    error =
        "sınıf çalışma kitaplarının ad sütunu ayarlanmamış; VERİ AL ekranının ayarlarından ad "
        "sütununu seçin";
    return false;
  }
  const std::filesystem::path path = platform::PathFromUtf8(c.filepathstr.get());
  // The window reaches just to the rightmost column in use: 2, 4 and 9 give 9.
  const int max_col = std::max({o.NumberCol, o.NameCol, o.SurnameCol});
  std::unique_ptr<WorkbookReader> book;
  try {
    book = OpenWorkbook(path, ReadWindow{600, max_col});
  } catch (const DataError& e) {
    error = c.Clss.get() + ": " + c.filepathstr.get() + ": " + e.what();
    return false;
  }
  // Row 1 is skipped, and the last row matches the window's 600.
  for (int r = 2; r <= 600; ++r) {
    const std::string number = o.NumberCol > 0 ? book->Text(r, o.NumberCol) : std::string();
    const std::string name = book->Text(r, o.NameCol);
    const std::string surname = o.SurnameCol > 0 ? book->Text(r, o.SurnameCol) : std::string();
    // The first row without a number or name ends the list as a normal end, so rows below a gap
    // are not read.
    if (number.empty() || name.empty()) break;
    // All classes add to the same rows, so the limit holds for the whole import, not for one
    // workbook.
    if (rows.size() >= kMaxImportRows) {
      error = "sınıf çalışma kitaplarında " + std::to_string(kMaxImportRows) +
              " öğrenciden fazlası var; okuma " + c.Clss.get() + " sınıfında durdu";
      return false;
    }
    if (std::string problem = StudentNumberProblem(r, Trim(number)); !problem.empty()) {
      error = c.Clss.get() + ": " + c.filepathstr.get() + ": " + problem;
      return false;
    }
    // Compared as the fields keep them, so that a long name still finds its student next time.
    rows.push_back({std::string(Trim(number)), StoredForm<30>(name + " " + surname), c.No});
  }
  return true;
}

}  // namespace

void SettleClassWorkbookColumns(OptionType& o) {
  // Only a SurnameCol of exactly 100 switches the three columns, to 2, 4 and 9; other settings
  // stay as they are.
  if (o.SurnameCol == 100) o.NumberCol = 2, o.NameCol = 4, o.SurnameCol = 9;
}

std::vector<int> StudentsNotIn(const TIOObj& io, const std::vector<std::string>& numbers,
                               const std::vector<int>& classes) {
  const std::unordered_set<std::string> known(numbers.begin(), numbers.end());
  const std::unordered_set<int> read(classes.begin(), classes.end());
  std::vector<int> out;
  for (const StudentType& s : io.Students.items) {
    // Students of classes outside the given list are passed over, as their workbook says nothing
    // about them yet.
    if (read.count(s.Clss) != 0 && known.count(s.Id.get()) == 0) out.push_back(s.No);
  }
  return out;
}

ClassImportResult ImportClassWorkbooks(TIOObj& io, const WorkbookHooks& hooks) {
  ClassImportResult result;
  std::vector<ReadRow> rows;
  // Settled on a copy, so the import leaves io.Option as it is.
  OptionType columns = io.Option;
  SettleClassWorkbookColumns(columns);
  std::vector<int> read_classes;  // whose workbook was read to its end
  for (const ClssType& c : io.Classes.items) {
    if (c.filepathstr.empty()) continue;
    hooks.Pump();
    // The first failing class ends the reading. Rows it had already added stay and are counted,
    // but it does not join read_classes.
    if (!ReadClass(columns, c, rows, result.error)) break;
    read_classes.push_back(c.No);
  }
  result.rows = static_cast<int>(rows.size());

  std::unordered_map<std::string, int> by_key;  // first student in list order
  for (const StudentType& s : io.Students.items)
    by_key.try_emplace(Key(s.Id.get(), s.Student.get()), s.No);

  if (result.error.empty()) {
    // A set, so a new student listed in two workbooks takes one place in the capacity check.
    std::unordered_set<std::string> fresh;
    for (const ReadRow& row : rows) {
      const std::string k = Key(row.number, row.name);
      if (by_key.count(k) == 0) fresh.insert(k);
    }
    if (io.Students.items.size() + fresh.size() > static_cast<size_t>(StudentList::kCapacity)) {
      result.error = "sınıf çalışma kitapları " + std::to_string(fresh.size()) +
                     " yeni öğrenci ekliyor; program en çok " +
                     std::to_string(StudentList::kCapacity) + " öğrenci tutabilir";
    }
  }
  if (result.error.empty()) {
    for (const ReadRow& row : rows) {
      hooks.Pump();
      const std::string k = Key(row.number, row.name);
      auto found = by_key.find(k);
      if (found == by_key.end()) {
        const int no = AddNewStudent(io, row.number, row.name, row.clss);
        // A later row with the same key then finds this student and can move him instead of adding
        // him twice.
        by_key.emplace(k, no);
        result.added.push_back(no);
      } else if (StudentType* s = io.Students.Find(found->second); s->Clss != row.clss) {
        // The old class is recorded before the next line overwrites it.
        result.moved.push_back({s->No, s->Clss});
        s->Clss = row.clss;
      }
    }
  }
  std::vector<std::string> numbers;
  numbers.reserve(rows.size());
  for (const ReadRow& row : rows) numbers.push_back(row.number);
  // Runs after the moves, so each student is judged by the class he now has.
  result.missing = StudentsNotIn(io, numbers, read_classes);
  return result;
}

AssignResult AssignClassWorkbook(TIOObj& io, int clss, const std::filesystem::path& workbook) {
  ClssType* c = io.Classes.Find(clss);
  if (c == nullptr) return AssignResult::Refused;
  // One spelling per path: "a/../b.xlsx" and "b.xlsx" give the same text, which the search for
  // duplicates below relies on.
  const std::string path =
      platform::PathToUtf8(std::filesystem::absolute(workbook).lexically_normal());
  // Tested before the storable form, so that a path over the limit is reported as too long.
  if (Utf8Left(path, 250) != path) return AssignResult::PathTooLong;
  if (StoredForm<250>(path) != path) return AssignResult::PathNotStorable;
  // A class keeps its workbook until ClearClassWorkbook empties the path; even the same path is
  // refused again.
  if (!c->filepathstr.empty()) return AssignResult::Refused;
  for (const ClssType& other : io.Classes.items) {
    if (other.filepathstr.get() == path) return AssignResult::Refused;
  }
  c->filepathstr.set(path);
  return AssignResult::Assigned;
}

void ClearClassWorkbook(TIOObj& io, int clss) {
  if (ClssType* c = io.Classes.Find(clss)) c->filepathstr.clear();
}

}  // namespace tabloria
