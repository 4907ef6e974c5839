/*
 * Rebuilds the school from workbook rows in three stages: read, check, replace. ReadRows turns the
 * sheet into Row values whose names already have their stored form, and CheckLayout and CheckRows
 * throw while the old lists are still whole. Only then does ImportSchoolData clear the lists and
 * apply the rows in sheet order, making a record when a name is first seen and finding it through
 * a map afterwards. The checks and the maps must go on using the same names and the same student
 * key, or the capacity counts no longer match what is added.
 */
#include "output/import_school.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/cp1254.h"
#include "common/text.h"
#include "data/choices.h"
#include "data/data_error.h"
#include "data/store_ops.h"
#include "output/workbook_reader.h"

namespace tabloria {
namespace {

// The name rules count characters, not bytes: "Ş" takes two bytes in UTF-8 but is one position
// here.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  size_t pos = 0;
  while (pos < text.size()) out.push_back(NextCodePoint(text, pos));
  return out;
}

// Character at a 1-based position as UTF-8; "" beyond the text.
std::string CharAt(const std::vector<char32_t>& chars, size_t pos) {
  std::string out;
  if (pos >= 1 && pos <= chars.size()) AppendUtf8(out, chars[pos - 1]);
  return out;
}

std::string Digits(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out.push_back(c);
  }
  return out;
}

struct Row {
  std::string number, name, class_name, lesson;
  int clc = 0;
  int sheet_row = 0;
  char empty_column = 0;  // the first of the layout's columns this row leaves empty, if any
};

// The first of the given columns (1-based, with their letters) that is empty in row r.
char FirstEmpty(const WorkbookReader& book, int r,
                std::initializer_list<std::pair<int, char>> cols) {
  // The order of cols decides which letter is reported: with B and J both empty the answer is 'B'.
  // A cell of blanks counts as empty.
  for (const auto& [col, letter] : cols) {
    if (Trim(book.Text(r, col)).empty()) return letter;
  }
  return 0;
}

std::vector<Row> ReadRows(const WorkbookReader& book, SchoolLayout layout,
                          const WorkbookHooks& hooks) {
  std::vector<Row> rows;
  if (layout == SchoolLayout::Elective) {
    // A row without a number is passed over here, so students below a gap are still read; the
    // other layout stops at the first gap instead. The row limit and the highest column, 10, are
    // also the ReadWindow that ImportSchoolData opens the book with, so change them together.
    for (int r = 2; r <= 65000; ++r) {
      hooks.Step();
      std::string number = book.Text(r, 1);
      if (number.empty()) continue;
      const std::string class_text = book.Text(r, 6);
      rows.push_back({std::move(number), book.Text(r, 2), ElectiveClassName(class_text),
                      ElectiveLessonName(class_text, book.Text(r, 10)), 6, r,
                      FirstEmpty(book, r, {{2, 'B'}, {6, 'F'}, {10, 'J'}})});
    }
  } else {
    for (int r = 7; r <= 65000; ++r) {
      hooks.Step();
      std::string number = book.Text(r, 4);
      if (number.empty()) break;
      const std::string grade = book.Text(r, 1);
      // Both names begin with the digits of the grade, so a grade cell without a digit is reported
      // as 'A' even when it holds text. B and H are not tested: an empty branch just gives a class
      // such as "9/".
      rows.push_back({std::move(number), book.Text(r, 5), CourseClassName(grade, book.Text(r, 2)),
                      CourseLessonName(grade, book.Text(r, 7), book.Text(r, 8)), 30, r,
                      Digits(grade).empty() ? 'A' : FirstEmpty(book, r, {{5, 'E'}, {7, 'G'}})});
    }
  }
  // Names are compared as they will be stored, so a name longer than its field still finds the
  // record it made.
  for (Row& row : rows) {
    // A number cell of blanks gets past the empty() tests above; trimmed to "" here, it is refused
    // later by StudentNumberProblem.
    row.number = std::string(Trim(row.number));
    row.name = StoredForm<30>(row.name);
    row.class_name = StoredForm<12>(row.class_name);
    row.lesson = StoredForm<30>(row.lesson);
  }
  return rows;
}

// The zero character keeps number and name apart: without it "1" with "2A" and "12" with "A" would
// be one student. The same number under two names makes two students.
std::string StudentKeyOf(const Row& row) {
  return row.number + '\0' + row.name;
}

// Refuses, before anything is changed, a workbook that would empty the school (no student row)
// and one of another layout: every student row must fill the layout's columns.
void CheckLayout(const std::vector<Row>& rows, SchoolLayout layout,
                 const std::filesystem::path& path) {
  const char* name = layout == SchoolLayout::Elective ? "SEÇMELİ DERSLER" : "KURS";
  if (rows.empty()) {
    throw DataError(ErrorKind::Invalid, path,
                    std::string("çalışma kitabında ") + name +
                        " biçiminde hiç öğrenci satırı yok; okulun verileri değiştirilmedi");
  }
  for (const Row& row : rows) {
    if (row.empty_column == 0) continue;
    throw DataError(ErrorKind::Invalid, path,
                    std::to_string(row.sheet_row) + ". satırın " + row.empty_column +
                        " sütunu boş: çalışma kitabı " + name +
                        " biçiminde değil; okulun verileri değiştirilmedi");
  }
}

// Refuses, before anything is changed, a student number the Id field would not keep whole and
// rows that need more records than a list holds.
void CheckRows(const std::vector<Row>& rows, const std::filesystem::path& path) {
  // Sets count distinct names, since many rows share a lesson, class or student. The lists are
  // cleared before the rows are applied, so these counts are compared with the full capacities and
  // not with the room left.
  std::unordered_set<std::string> lessons, classes, students;
  for (const Row& row : rows) {
    if (std::string problem = StudentNumberProblem(row.sheet_row, row.number); !problem.empty()) {
      throw DataError(ErrorKind::Invalid, path, problem);
    }
    lessons.insert(row.lesson);
    classes.insert(row.class_name);
    students.insert(StudentKeyOf(row));
  }
  const auto check = [&](size_t n, int cap, const char* what) {
    if (n > static_cast<size_t>(cap)) {
      throw DataError(ErrorKind::Full, path,
                      "çalışma kitabında " + std::to_string(n) + " " + what +
                          " var; program en çok " + std::to_string(cap) + " tanesini tutabilir");
    }
  };
  check(lessons.size(), LessonList::kCapacity, "ders");
  check(classes.size(), ClssList::kCapacity, "sınıf");
  check(students.size(), StudentList::kCapacity, "öğrenci");
}

}  // namespace

template <int N>
std::string StoredForm(std::string_view text) {
  ShortString<N> s;
  s.set(text);
  return s.get();
}
// The template's body is in this source file, so other files can link only against the sizes
// instantiated here. A new field size needs its own line.
template std::string StoredForm<12>(std::string_view);
template std::string StoredForm<20>(std::string_view);
template std::string StoredForm<30>(std::string_view);
template std::string StoredForm<250>(std::string_view);

// An empty text counts as zero too, as do "000" and "0.0", because nothing in them differs from
// '0' and '.'.
std::string StudentNumberProblem(int sheet_row, std::string_view number) {
  // A workbook's number is kept as its text ("12.5" too), but 0, a sign or a text the Id field
  // would cut are no student's number.
  const bool zero = number.find_first_not_of("0.") == std::string_view::npos;
  const bool negative = !number.empty() && number.front() == '-';
  // Comparing with the stored form catches any text the field would alter, such as one of 21
  // characters.
  if (!zero && !negative && StoredForm<20>(number) == number) return {};
  return std::to_string(sheet_row) + ". satır: öğrenci numarası \"" + std::string(number) +
         "\" 0, eksi ya da 20 karakterden uzun; hiçbir şey alınmadı";
}

std::string ElectiveClassName(std::string_view class_text) {
  const std::vector<char32_t> chars = CodePoints(class_text);
  size_t slash = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'/') slash = i + 1;
  }
  // The letter is taken two places after the last slash, or from place 12 without one. "9. Sınıf /
  // A" has its slash at 10, so p is 12 and the name is "9-A"; "10. Sınıf / B" has it at 11, so p
  // is 13 and the name is "1-B Y".
  const size_t p = slash != 0 ? slash + 2 : 12;
  std::string name = CharAt(chars, 1) + "-" + CharAt(chars, p);
  if (p != 12) name += " Y";
  return Utf8Left(name, 12);
}

// One character, the dash and 28 more make up the 30 that StoredForm<30> keeps.
std::string ElectiveLessonName(std::string_view class_text, std::string_view lesson) {
  return CharAt(CodePoints(class_text), 1) + "-" + Utf8Left(lesson, 28);
}

// Every digit of the grade is kept: "10. Sınıf" with "B Şubesi" gives "10/B".
std::string CourseClassName(std::string_view grade, std::string_view branch) {
  return Digits(grade) + "/" + CharAt(CodePoints(branch), 1);
}

// With a two-digit grade this is at most 2 + 1 + 13 + 1 + 11 = 28 characters. Courses that agree
// in the parts kept become one lesson.
std::string CourseLessonName(std::string_view grade, std::string_view course,
                             std::string_view second) {
  return Digits(grade) + "-" + Utf8Left(course, 13) + "+" + Utf8Left(second, 11);
}

SchoolImportResult ImportSchoolData(TIOObj& io, const std::filesystem::path& path,
                                    SchoolLayout layout, const WorkbookHooks& hooks) {
  std::vector<Row> rows;
  {
    // The inner block closes the workbook before the checks and before any list is touched.
    const auto book = OpenWorkbook(path, ReadWindow{65000, 10});
    rows = ReadRows(*book, layout, hooks);
  }
  CheckLayout(rows, layout, path);
  CheckRows(rows, path);

  io.Groups.Clear();
  io.Teachers.Clear();
  io.Rooms.Clear();
  io.Classes.Clear();
  io.Students.Clear();
  io.Lessons.Clear();
  for (auto& hour : io.Table.Cell) hour.fill(0);

  SchoolImportResult result;
  std::unordered_map<std::string, int> lessons, classes, students;
  for (const Row& row : rows) {
    // Events are pumped while the lists are only partly rebuilt, so no handler run from here may
    // take io for a finished school.
    hooks.Pump();
    auto lesson = lessons.find(row.lesson);
    if (lesson == lessons.end()) {
      LessonType l;
      NewRecord(io.Lessons, l);
      l.Lesson.set(row.lesson);
      l.SLesson.set(Utf8Left(row.lesson, 6));
      l.Wl = 2;
      AddRecord(io.Lessons, l);
      lesson = lessons.emplace(row.lesson, l.No).first;
    }
    auto clss = classes.find(row.class_name);
    if (clss == classes.end()) {
      ClssType c;
      NewRecord(io.Classes, c);
      c.Clss.set(row.class_name);
      c.clc = static_cast<uint8_t>(row.clc);
      AddRecord(io.Classes, c);
      clss = classes.emplace(row.class_name, c.No).first;
    }
    const std::string key = StudentKeyOf(row);
    auto student = students.find(key);
    if (student == students.end()) {
      // The student gets the class of the first row that names them. A later row with another
      // class still creates that class but does not move the student.
      student = students.emplace(key, AddNewStudent(io, row.number, row.name, clss->second)).first;
    }
    // A choice that is turned down is no error: the row still counts in rows, so choices can be
    // the smaller number.
    if (CanChoose(io, student->second, lesson->second) &&
        AddChoice(io, student->second, lesson->second)) {
      ++result.choices;
    }
    ++result.rows;
  }
  io.Lessons.Reindex();
  io.Classes.Reindex();
  io.Students.Reindex();
  io.Rooms.Reindex();
  io.Teachers.Reindex();
  io.Groups.Reindex();
  result.lessons = io.Lessons.Count();
  result.classes = io.Classes.Count();
  result.students = io.Students.Count();
  return result;
}

}  // namespace tabloria
