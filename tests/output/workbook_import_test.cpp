// Imports of workbooks written by openpyxl and xlwt (never by our own writer).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform_path.h"
#include "data/data_error.h"
#include "data/queries.h"
#include "data/record_defaults.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "output/import_class_workbooks.h"
#include "output/import_school.h"
#include "output/workbook_check.h"
#include "output/workbook_reader.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

namespace fs = std::filesystem;

// Writes rows (a Python list literal; None = empty cell) into worksheet 1 of a new .xlsx.
void WriteXlsx(const fs::path& file, const std::string& rows) {
  // The rows are pasted into the script as Python source, so a list comprehension works as well as
  // a literal, while the path travels as an argument and needs no quoting. append() moves down a
  // row even for an empty list, so [] leaves a blank row and the rows after it keep their numbers.
  // The second sheet holds text that would show up if a reader took the wrong sheet.
  RunPython(
      "import openpyxl, sys\n"
      "wb = openpyxl.Workbook()\n"
      "ws = wb.active\n"
      "for r in " +
          rows +
          ":\n"
          "    ws.append(r)\n"
          "wb.create_sheet('ikinci')['A1'] = 'not read'\n"
          "wb.save(sys.argv[1])\n",
      {file.string()});
}

// Header row 1, then the elective layout: A number, B name, F class text, J lesson.
const char* kElectiveRows = R"([
  ['No', 'Ad', None, None, None, 'Sınıf', None, None, None, 'Ders'],
  [1001, 'ALİ VELİ', None, None, None, '123456789/ABC', None, None, None, 'MATEMATİK'],
  [1001, 'ALİ VELİ', None, None, None, '123456789/ABC', None, None, None, 'MATEMATİK'],
  [None, 'NUMARASIZ', None, None, None, '9.SINIF/ A', None, None, None, 'FİZİK'],
  [1001, 'ALİ VELİ YILMAZ', None, None, None, '9.SINIF/ A', None, None, None, 'FİZİK'],
  ['1002', 'AYŞE', None, None, None, '9ABCDEFGHIJKLM', None, None, None,
   'BİLİŞİM TEKNOLOJİLERİ VE YAZILIM DERSİ'],
  [12.5, 'ONDALIK', None, None, None, '9.SINIF/ A', None, None, None, 'FİZİK'],
  ['1002', 'AYŞE', None, None, None, '9ABCDEFGHIJKLM', None, None, None, 'A'],
  ['1002', 'AYŞE', None, None, None, '9ABCDEFGHIJKLM', None, None, None, 'B'],
  ['1002', 'AYŞE', None, None, None, '9ABCDEFGHIJKLM', None, None, None, 'C'],
])";

// Six title rows, then the course layout: A grade, B branch, D number, E name, G course, H part 2.
const char* kCourseRows = R"([['KURS LİSTESİ'], [], [], [], [], ['Sınıf', 'Şube'],
  ['11. Sınıf', 'A Şubesi', None, 501, 'CAN', None, 'BİLGİSAYAR PROGRAMCILIĞI', 'TEMEL DÜZEY İKİNCİ'],
  ['11', 'B', None, 502, 'DENİZ', None, 'RESİM', 'ATÖLYE'],
  ['11', 'C', None, None, 'NUMARASIZ', None, 'MÜZİK', 'KORO'],
  ['11', 'C', None, 503, 'EMRE', None, 'MÜZİK', 'KORO'],
])";

// A school with a placed group, a teacher and a room: all of it is replaced by an import.
class SchoolImport : public ::testing::Test {
 protected:
  // e is built from b.io, so b has to stay declared above e: members are constructed in
  // declaration order. The placed group fills column 1, hour 1, the cell that the elective test
  // later expects to be 0.
  SchoolImport() : e(b.io) {
    const int lesson = b.Lesson(2);
    const int group = b.Group(lesson, b.Teacher());
    b.Room();
    EXPECT_TRUE(PlaceGroup(e, 1, 1, group));
  }

  // Both the number and the name must match. The result is the student's record number, or 0 when
  // there is no such student, which the tests use to prove that a row was not imported.
  int Student(const std::string& number, const std::string& name) {
    return StudentByNumberAndName(b.io, number, name);
  }
  // Choices are numbered from 1, so the loop runs up to and including LX. The names come back in
  // stored order, and the comparisons therefore check the order of the choices as well as their
  // content.
  std::vector<std::string> ChoicesOf(int student) {
    std::vector<std::string> out;
    const StudentType& s = b.S(student);
    for (int i = 1; i <= s.LX; ++i) out.push_back(b.L(s.LN[i]).Lesson.get());
    return out;
  }

  SchoolBuilder b;
  TEngine e;
  TempDir dir;
};

TEST_F(SchoolImport, ElectiveLayoutBuildsClassesLessonsStudentsAndChoices) {
  const auto file = dir / "secmeli.xlsx";
  WriteXlsx(file, kElectiveRows);
  const SchoolImportResult r = ImportSchoolData(b.io, file, SchoolLayout::Elective);
  // Nine rows follow the header. NUMARASIZ has no number and is skipped without ending the import,
  // which leaves 8; the repeated ALİ VELİ row still counts as a row read.
  EXPECT_EQ(r.rows, 8);
  EXPECT_EQ(b.io.Rooms.Count(), 0);
  EXPECT_EQ(b.io.Teachers.Count(), 0);
  EXPECT_EQ(b.io.Groups.Count(), 0);
  EXPECT_EQ(b.io.Table.Cell[1][1], 0);  // the old group's cell no longer names it

  // The last "/" at position 10 reads position 12; another "/" gives position + 2 and " Y".
  EXPECT_EQ(ElectiveClassName("123456789/ABC"), "1-B");
  EXPECT_EQ(ElectiveClassName("9.SINIF/ A"), "9-A Y");
  // Without any "/" the branch is also taken from position 12, here K. When position + 2 lies past
  // the end, as in the next check, the branch is empty and "9- Y" remains.
  EXPECT_EQ(ElectiveClassName("9ABCDEFGHIJKLM"), "9-K");
  EXPECT_EQ(ElectiveClassName("9/"), "9- Y");
  // The rows name 1-B, 9-A Y and 9-K. Several students share a class, and each class is created
  // once.
  EXPECT_EQ(b.io.Classes.Count(), 3);
  for (const ClssType& c : b.io.Classes.items) EXPECT_EQ(c.clc, 6) << c.Clss.get();

  // Same number with another name is another student; a number cell reads as its decimal text.
  EXPECT_EQ(b.io.Students.Count(), 4);
  const int ali = Student("1001", "ALİ VELİ");
  const int yilmaz = Student("1001", "ALİ VELİ YILMAZ");
  const int ayse = Student("1002", "AYŞE");
  ASSERT_TRUE(ali && yilmaz && ayse && Student("12.5", "ONDALIK"));
  EXPECT_EQ(ClassName(b.io, b.S(ali).Clss), "1-B");
  // The duplicate row adds no second choice.
  EXPECT_EQ(ChoicesOf(ali), std::vector<std::string>{"1-MATEMATİK"});
  EXPECT_EQ(ChoicesOf(yilmaz), std::vector<std::string>{"9-FİZİK"});
  // 28 characters of the lesson; the fourth two-hour lesson does not fit 6 hours, yet the lesson
  // exists.
  EXPECT_EQ(ChoicesOf(ayse),
            (std::vector<std::string>{"9-BİLİŞİM TEKNOLOJİLERİ VE YAZ", "9-A", "9-B"}));
  const int c = LessonNoByName(b.io, "9-C");
  ASSERT_NE(c, 0);
  EXPECT_EQ(b.L(c).SX, 0);
  EXPECT_EQ(b.L(c).Wl, 2);
  // The short name is the first six characters of the full one, prefix included, so "9-FİZİK"
  // loses its last letter.
  EXPECT_EQ(b.L(LessonNoByName(b.io, "9-FİZİK")).SLesson.get(), "9-FİZİ");
  // One choice each for ALİ VELİ, ALİ VELİ YILMAZ and ONDALIK, and three for AYŞE. The repeated
  // row and the refused lesson C add none.
  EXPECT_EQ(r.choices, 6);
  // MATEMATİK for grade 1, and FİZİK, BİLİŞİM, A, B and C for grade 9. A lesson is created from
  // its row even if the choice that brought it is refused.
  EXPECT_EQ(b.io.Lessons.Count(), 6);
}

TEST_F(SchoolImport, CourseLayoutEndsAtTheFirstEmptyNumberAndCutsCourseNames) {
  const auto file = dir / "kurs.xlsx";
  WriteXlsx(file, kCourseRows);
  const SchoolImportResult r = ImportSchoolData(b.io, file, SchoolLayout::Course);
  // Row 9 has no number and ends the reading, so EMRE on row 10 is not imported although his row
  // is complete. The elective layout differs here: it skips such a row and goes on.
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(b.io.Students.Count(), 2);
  EXPECT_EQ(Student("503", "EMRE"), 0);
  const int can = Student("501", "CAN");
  ASSERT_NE(can, 0);
  // "11. Sınıf" and "A Şubesi" are reduced to the grade and the branch letter, and this layout
  // joins them with "/" where the elective one uses "-". Its classes get 30 hours instead of 6.
  EXPECT_EQ(ClassName(b.io, b.S(can).Clss), "11/A");
  EXPECT_EQ(b.io.Classes.Find(b.S(can).Clss)->clc, 30);
  // Both parts are cut before they are joined: 3 characters of "11-", 13 of "BİLGİSAYAR PR", the
  // plus sign and 11 of "TEMEL DÜZEY" make 28. Short parts such as RESİM and ATÖLYE stay whole.
  EXPECT_EQ(ChoicesOf(can), std::vector<std::string>{"11-BİLGİSAYAR PR+TEMEL DÜZEY"});
  EXPECT_EQ(ChoicesOf(Student("502", "DENİZ")), std::vector<std::string>{"11-RESİM+ATÖLYE"});
}

TEST_F(SchoolImport, XlsWorkbookReadsLikeXlsx) {
  const auto file = dir / "secmeli.xls";
  // xlwt counts rows and columns from 0, so list index 0 lands on worksheet row 1 as in the .xlsx.
  // None values are not written at all, which means the reader meets real gaps in the rows and
  // must still put the later cells in their own columns.
  RunPython(
      "import xlwt, sys\n"
      "wb = xlwt.Workbook(encoding='utf-8')\n"
      "ws = wb.add_sheet('Sayfa1')\n"
      "rows = " +
          std::string(kElectiveRows) +
          "\n"
          "for i, r in enumerate(rows):\n"
          "    for j, v in enumerate(r):\n"
          "        if v is not None: ws.write(i, j, v)\n"
          "wb.add_sheet('ikinci').write(0, 0, 'not read')\n"
          "wb.save(sys.argv[1])\n",
      {file.string()});
  const SchoolImportResult r = ImportSchoolData(b.io, file, SchoolLayout::Elective);
  EXPECT_EQ(r.rows, 8);
  EXPECT_EQ(b.io.Students.Count(), 4);
  EXPECT_NE(Student("1001", "ALİ VELİ"), 0);
  EXPECT_NE(Student("12.5", "ONDALIK"), 0);
  EXPECT_EQ(r.choices, 6);
}

TEST(WorkbookReader, CellValuesReadAsTheirText) {
  TempDir dir;
  const auto file = dir / "values.xlsx";
  // Whole numbers must read without a decimal part, because a student number typed as 1234 is
  // compared as text. 1e20 has to come out in full digits rather than with an exponent, and an
  // empty cell reads as an empty string.
  WriteXlsx(file, "[[1234, 2.5, -0.125, True, False, 'metin', None, 1e20, 0]]");
  const auto book = OpenWorkbook(file);
  const std::vector<std::string> want = {
      "1234", "2.5", "-0.125", "True", "False", "metin", "", "100000000000000000000", "0"};
  // Text() counts rows and columns from 1, hence c + 1. A row beyond the last one, checked below,
  // reads as empty text instead of raising an error.
  for (size_t c = 0; c < want.size(); ++c) EXPECT_EQ(book->Text(1, c + 1), want[c]) << c + 1;
  EXPECT_EQ(book->Text(2, 1), "");
}

TEST(WorkbookReader, InlineStringsAndPackagesWithoutSharedStrings) {
  TempDir dir;
  const auto file = dir / "inline.xlsx";
  // The package is put together by hand to hold what openpyxl does not write. The sheet can be
  // found only through the relationship rId3, as its part is called data.xml. The second cell of
  // row 2 has no reference and must follow B2 as C2; the second row has no number and must follow
  // row 2 as row 3.
  RunPython(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr('xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Veri" sheetId="7" r:id="rId3"/></sheets></workbook>')
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/data.xml"/></Relationships>')
z.writestr('xl/worksheets/data.xml', '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="2"><c r="B2" t="inlineStr"><is><r><t>ÇOK </t></r><r><t>PARÇALI</t></r></is></c><c t="inlineStr"><is><t xml:space="preserve">  boşluklu </t></is></c></row><row><c r="A3" t="str"><f>1+1</f><v>2</v></c></row></sheetData></worksheet>')
z.close()
)",
            {file.string()});
  const auto book = OpenWorkbook(file);
  // The two rich text runs of B2 are joined, with the blank at the end of the first kept. The next
  // cell keeps its outer blanks, and the formula cell yields its stored value 2, not the text of
  // the formula.
  EXPECT_EQ(book->Text(2, 2), "ÇOK PARÇALI");
  EXPECT_EQ(book->Text(2, 3), "  boşluklu ");
  EXPECT_EQ(book->Text(3, 1), "2");
}

// Each damaged input: a clear error, and neither the data in memory nor the files change.
TEST_F(SchoolImport, UnreadableWorkbooksChangeNothing) {
  const auto good = dir / "good.xlsx";
  WriteXlsx(good, kElectiveRows);
  const std::string bytes = ReadFileBytes(good);
  WriteFileBytes(dir / "text.xlsx", "No;Ad\n1;ALİ\n");
  // A ZIP archive keeps its directory at the end, so the first half of a good workbook still
  // starts like one but cannot be opened.
  WriteFileBytes(dir / "cut.xlsx", bytes.substr(0, bytes.size() / 2));
  WriteFileBytes(dir / "empty.xls", "");
  WriteFileBytes(dir / "ole.xls",
                 std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'));
  // noworkbook.xlsx has a sheet but no workbook part. bomb.xlsx unpacks to a sheet of over 80 MiB
  // of blanks while the file itself is small, so the limit has to look at the unpacked size.
  // badref.xlsx points at shared string 7 in a package that has no shared strings.
  RunPython(R"(import sys, zipfile
base = sys.argv[1]
z = zipfile.ZipFile(base + '/noworkbook.xlsx', 'w')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet/>')
z.close()
z = zipfile.ZipFile(base + '/bomb.xlsx', 'w', zipfile.ZIP_DEFLATED)
z.writestr('xl/workbook.xml', '<workbook><sheets><sheet name="a" r:id="rId1" xmlns:r="x"/></sheets></workbook>')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet>' + ' ' * (80 << 20) + '</worksheet>')
z.close()
z = zipfile.ZipFile(base + '/badref.xlsx', 'w')
z.writestr('xl/workbook.xml', '<workbook><sheets><sheet name="a"/></sheets></workbook>')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="2"><c r="A2" t="s"><v>7</v></c></row></sheetData></worksheet>')
z.close()
)",
            {dir.path().string()});
  // The snapshot is taken once, from the school the fixture built, and compared after every case.
  // An import that had cleared the old data before it noticed the damage would fail here.
  const std::string before = b.Snapshot();
  const std::pair<const char*, const char*> cases[] = {
      {"missing.xlsx", "dosya açılamadı"},       {"text.xlsx", "Excel çalışma kitabı değil"},
      {"cut.xlsx", "çalışma kitabı bozuk"},      {"empty.xls", "Excel çalışma kitabı değil"},
      {"ole.xls", "Excel çalışma kitabı değil"}, {"noworkbook.xlsx", "çalışma kitabı bozuk"},
      {"bomb.xlsx", "okuyabileceğinden büyük"},  {"badref.xlsx", "çalışma kitabı bozuk"},
  };
  for (const auto& [name, message] : cases) {
    try {
      // The failure is recorded inside the try block, so an import that returns normally is
      // reported with the file's name. Only DataError is caught; an exception of another type
      // would fail the test.
      ImportSchoolData(b.io, dir / name, SchoolLayout::Elective);
      ADD_FAILURE() << name << " was imported";
    } catch (const DataError& err) {
      EXPECT_NE(std::string(err.what()).find(message), std::string::npos)
          << name << ": " << err.what();
    }
    EXPECT_EQ(b.Snapshot(), before) << name;
  }
}

TEST(SchoolImportCli, BrokenWorkbookLeavesTheProgramFilesByteForByte) {
  TempDir tmp;
  const fs::path home = tmp / "k";
  ASSERT_EQ(RunCli(home, {"init"}).exit_code, 0);
  ASSERT_EQ(RunCli(home, {"add", "class", "9-a", "4"}).exit_code, 0);
  // The class was typed as "9-a" and is found as "9-A", so the command line stores class names in
  // capitals.
  ASSERT_EQ(RunCli(home, {"add", "student", "15", "can", "9-A"}).exit_code, 0);
  // The workbooks lie beside the program folder, not in it; otherwise writing them would change
  // the tree that SnapshotTree compares.
  const fs::path broken = tmp / "broken.xlsx";
  WriteFileBytes(broken, std::string("PK\x03\x04", 4) + std::string(100, 'x'));
  const std::string before = SnapshotTree(home);
  const CliRun r = RunCli(home, {"import-xlsx", "--layout", "elective", broken.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("çalışma kitabı bozuk"), std::string::npos) << r.err;
  EXPECT_EQ(SnapshotTree(home), before);

  const fs::path good = tmp / "kurs.xlsx";
  WriteXlsx(good, kCourseRows);
  const CliRun ok = RunCli(home, {"import-xlsx", "--layout", "course", good.string()});
  EXPECT_EQ(ok.exit_code, 0) << ok.err;
  // The counts are those of the workbook: CAN and DENİZ, their classes 11/A and 11/B, and one
  // lesson and choice each. The class and the student added above do not appear in them, nor does
  // 11/C, whose first row has no number.
  EXPECT_EQ(ok.out, "satır 2, ders 2, sınıf 2, öğrenci 2, seçim 2\n");
}

// A workbook with no student row would empty the school, and one of the other layout (the
// program's own choice sheet read as KURS) would fill it with nonsense: both change no file and
// say why.
TEST(SchoolImportCli, AnEmptyOrForeignLayoutWorkbookIsRefused) {
  TempDir tmp;
  const fs::path home = tmp / "k";
  ASSERT_EQ(RunCli(home, {"init"}).exit_code, 0);
  // The school needs content first: with an empty one, an import that wiped everything could leave
  // the files unchanged and pass.
  ASSERT_EQ(RunCli(home, {"demo", "--students", "40", "--seed", "2"}).exit_code, 0);
  const fs::path sheet = tmp / "secim.xlsx", empty = tmp / "bos.xlsx";
  ASSERT_EQ(RunCli(home, {"choice-sheet", sheet.string()}).exit_code, 0);
  WriteXlsx(empty, "[]");
  const fs::path course = tmp / "kurs.xlsx";
  WriteXlsx(course, kCourseRows);
  const std::string before = SnapshotTree(home);
  struct Case {
    const char* layout;
    fs::path file;
    const char* words;
  };
  // The empty sheet is tried with both layouts, and then each layout gets a sheet made for
  // something else. The message tells the two situations apart, so a foreign sheet must not be
  // reported as one without students.
  const Case cases[] = {
      {"elective", empty, "hiç öğrenci satırı yok"},
      {"course", empty, "hiç öğrenci satırı yok"},
      {"course", sheet, "KURS biçiminde değil"},
      {"elective", course, "SEÇMELİ DERSLER biçiminde değil"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli(home, {"import-xlsx", "--layout", c.layout, c.file.string()});
    EXPECT_EQ(r.exit_code, 1) << c.layout << " " << c.file << ": " << r.out;
    EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    EXPECT_EQ(SnapshotTree(home), before) << c.layout << " " << c.file;
  }
}

// Classes 9A and 9B, and students ALİ KAYA (11), BURAK ER (12) and EL İLE (99, entered by hand),
// all of 9A. Columns: number B, name E, surname J.
class ClassImport : public ::testing::Test {
 protected:
  ClassImport() {
    // This sets the column options that Row() relies on: 2, 5 and 10 for number, name and surname.
    InitOptions(b.io.Option);
    a = b.Class(6);
    bb = b.Class(6);
    ali = Add("11", "ALİ KAYA", a);
    burak = Add("12", "BURAK ER", a);
    hand = Add("99", "EL İLE", a);
  }
  int Add(const std::string& number, const std::string& name, int clss) {
    const int s = b.Student(clss);
    b.S(s).Id.set(number);
    b.S(s).Student.set(name);
    return s;
  }
  // The assertion leaves just this helper, so after a failed assignment the calling test still
  // runs on. A class that already has a workbook must be cleared before this is called for it
  // again.
  void Workbook(int clss, const std::string& name, const std::string& rows) {
    WriteXlsx(dir / name, rows);
    ASSERT_EQ(AssignClassWorkbook(b.io, clss, dir / name), AssignResult::Assigned);
  }
  // A row of the default columns: number in B, name in E, surname in J.
  static std::string Row(const std::string& number, const std::string& name,
                         const std::string& surname) {
    // The arguments are Python source: text must bring its own quotes, as in "'CEM'", and None
    // stands for an empty cell.
    return "[None, " + number + ", None, None, " + name + ", None, None, None, None, " + surname +
           "]";
  }

  SchoolBuilder b;
  TempDir dir;
  int a = 0, bb = 0, ali = 0, burak = 0, hand = 0;
};

TEST_F(ClassImport, AddsNewMovesChangedAndListsMissingStudents) {
  // Row 1 is the title and is not read. BURAK is already in this class, CEM is new, and the blank
  // row 4 ends the reading before DAVUT on row 5.
  Workbook(a, "9a.xlsx",
           "[['başlık'], " + Row("12", "'BURAK'", "'ER'") + ", " + Row("13", "'CEM'", "None") +
               ", [], " + Row("14", "'DAVUT'", "'SON'") + "]");
  Workbook(bb, "9b.xlsx", "[['başlık'], " + Row("11", "'ALİ'", "'KAYA'") + "]");
  const int c = b.Class(6);
  Workbook(c, "9c.xlsx", "[['başlık'], " + Row("None", "'ADSIZ'", "'X'") + "]");

  const ClassImportResult r = ImportClassWorkbooks(b.io);
  EXPECT_EQ(r.error, "");
  // Two rows come from 9a.xlsx and one from 9b.xlsx. 9c.xlsx gives none, since its first student
  // row has no number.
  EXPECT_EQ(r.rows, 3);
  ASSERT_EQ(r.added.size(), 1u);
  const StudentType& cem = b.S(r.added[0]);
  EXPECT_EQ(cem.Id.get(), "13");
  EXPECT_EQ(cem.Student.get(), "CEM ");  // no surname: the name and one blank
  EXPECT_EQ(cem.Clss, a);
  ASSERT_EQ(r.moved.size(), 1u);
  EXPECT_EQ(r.moved[0].student, ali);
  EXPECT_EQ(r.moved[0].former_class, a);
  EXPECT_EQ(b.S(ali).Clss, bb);
  EXPECT_EQ(b.S(burak).Clss, a);
  // ALİ is absent from the workbook of his former class but is found in 9b.xlsx, so he counts as
  // moved and not as missing.
  EXPECT_EQ(r.missing, std::vector<int>{hand});
  EXPECT_EQ(StudentByNumberAndName(b.io, "14", "DAVUT SON"), 0);

  // The same workbook cannot serve a second class; a class keeps its workbook until cleared.
  EXPECT_EQ(AssignClassWorkbook(b.io, c, dir / "9a.xlsx"), AssignResult::Refused);
  EXPECT_EQ(AssignClassWorkbook(b.io, a, dir / "other.xlsx"), AssignResult::Refused);
  ClearClassWorkbook(b.io, a);
  // other.xlsx does not exist: assigning a workbook records its path without opening it, and a
  // missing file comes to light at the import.
  EXPECT_EQ(AssignClassWorkbook(b.io, a, dir / "other.xlsx"), AssignResult::Assigned);
  // This class still holds 9c.xlsx, yet the answer is not Refused, so the length of the path is
  // tested first.
  EXPECT_EQ(AssignClassWorkbook(b.io, c, dir / std::string(260, 'x')), AssignResult::PathTooLong);
}

// A student is offered for deletion only when the workbook of his class was read to its end: not
// when it failed, not when reading stopped before it, and not when his class has none.
TEST_F(ClassImport, MissingStudentsComeOnlyFromTheClassesWhoseWorkbookWasRead) {
  const int c = b.Class(6), d = b.Class(6), nobook = b.Class(6);
  Add("21", "CEM SU", c);
  const int dora = Add("31", "DORA AK", d);
  Add("41", "NUR AY", nobook);
  Workbook(a, "9a.xlsx", "[['başlık'], " + Row("12", "'BURAK'", "'ER'") + "]");
  // The path is set directly because the Workbook helper would create the file.
  b.io.Classes.Find(c)->filepathstr.set((dir / "gone.xlsx").string());
  Workbook(d, "9d.xlsx", "[['başlık'], " + Row("32", "'DENİZ'", "'ÖZ'") + "]");
  ClassImportResult r = ImportClassWorkbooks(b.io);
  ASSERT_NE(r.error, "");
  // Classes are read in order. The first workbook lists BURAK alone, which leaves ALİ and EL İLE.
  // The failure at the third class stops the reading, so neither CEM SU nor DORA AK of the class
  // after it may be listed.
  EXPECT_EQ(r.missing, (std::vector<int>{ali, hand}));

  ClearClassWorkbook(b.io, c);
  r = ImportClassWorkbooks(b.io);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.missing, (std::vector<int>{ali, hand, dora}));
}

// A program that never chose its columns (SurnameCol 100) is read through columns 2, 4 and 9, by
// the screen and by tabloria-cli alike.
TEST_F(ClassImport, SurnameColumn100ReadsColumnsTwoFourAndNine) {
  // The 7 and 8 must be ignored once the surname column is 100: columns 7 and 8 of the row are
  // empty. The X in column 10 would turn up in the name if the default surname column were used.
  b.io.Option.NumberCol = 7, b.io.Option.NameCol = 8, b.io.Option.SurnameCol = 100;
  Workbook(a, "9a.xlsx",
           "[['başlık'], [None, 15, None, 'EFE', None, None, None, None, 'TAŞ', 'X']]");
  const ClassImportResult r = ImportClassWorkbooks(b.io);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.added.size(), 1u);
  EXPECT_EQ(b.S(r.added[0]).Id.get(), "15");
  EXPECT_EQ(b.S(r.added[0]).Student.get(), "EFE TAŞ");
  // The settling function changes the options it is given, so it works on a copy here.
  OptionType shown = b.io.Option;
  SettleClassWorkbookColumns(shown);
  EXPECT_EQ(shown.NumberCol, 2);
  EXPECT_EQ(shown.NameCol, 4);
  EXPECT_EQ(shown.SurnameCol, 9);
}

// A folder with Turkish letters is kept as the file system names it and read from there.
TEST_F(ClassImport, AWorkbookInAFolderWithTurkishLettersIsKeptAndRead) {
  const fs::path folder = dir / "ÖĞRENCİ LİSTELERİ" / "ŞUBE Ç";
  fs::create_directories(folder);
  Workbook(a, "ÖĞRENCİ LİSTELERİ/ŞUBE Ç/9-A ıi.xlsx",
           "[['başlık'], " + Row("12", "'BURAK'", "'ER'") + "]");
  const std::string stored = b.io.Classes.Find(a)->filepathstr.get();
  // The field holds an absolute path in UTF-8, so it does not depend on the folder the program is
  // started from. It has to pass through PathFromUtf8 before it is used as a path.
  EXPECT_EQ(platform::PathFromUtf8(stored), fs::absolute(folder / "9-A ıi.xlsx"));
  EXPECT_NE(stored.find("ÖĞRENCİ LİSTELERİ/ŞUBE Ç/9-A ıi.xlsx"), std::string::npos) << stored;
  const ClassImportResult r = ImportClassWorkbooks(b.io);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.rows, 1);
}

TEST_F(ClassImport, ReadsRowsTwoTo600Only) {
  Workbook(a, "big.xlsx",
           "[['başlık']] + [[None, 1000 + i, None, None, 'AD', None, None, None, None, 'SOYAD'] "
           "for i in range(700)]");
  const ClassImportResult r = ImportClassWorkbooks(b.io);
  EXPECT_EQ(r.error, "");
  // Rows 2 to 600 are 599 rows. Number 1000 + i stands on row i + 2, so 1598 is on row 600 and is
  // read, while 1599 on row 601 is not.
  EXPECT_EQ(r.rows, 599);
  EXPECT_EQ(r.added.size(), 599u);
  EXPECT_EQ(StudentByNumberAndName(b.io, "1599", "AD SOYAD"), 0);
  EXPECT_NE(StudentByNumberAndName(b.io, "1598", "AD SOYAD"), 0);
}

TEST_F(ClassImport, TooManyRowsOrAnUnreadableWorkbookApplyNothing) {
  // Seven classes of 599 rows pass the 3600 rows the import holds.
  for (int i = 0; i < 7; ++i) {
    const int c = i == 0 ? a : i == 1 ? bb : b.Class(6);
    // Each workbook starts at its own multiple of 10000, so no number repeats. Six workbooks give
    // 3594 rows; the seventh adds 6 to reach 3600 and its next row is one too many.
    Workbook(c, "c" + std::to_string(i) + ".xlsx",
             "[['x']] + [[None, " + std::to_string(10000 * (i + 1)) +
                 " + k, None, None, 'AD', None, None, None, None, 'SOYAD'] for k in range(599)]");
  }
  const std::string before = b.Snapshot();
  ClassImportResult r = ImportClassWorkbooks(b.io);
  EXPECT_NE(r.error.find("3600 öğrenciden fazlası var"), std::string::npos) << r.error;
  EXPECT_EQ(r.rows, 3600);
  EXPECT_TRUE(r.added.empty());
  EXPECT_EQ(b.Snapshot(), before);
  // The students' numbers are in no row read, so the list of missing students names them all.
  EXPECT_EQ(r.missing, (std::vector<int>{ali, burak, hand}));

  // Without this the first class would still hold its large workbook and refuse the new one, and
  // the import would meet the row limit again.
  for (ClssType& c : b.io.Classes.items) c.filepathstr.clear();
  Workbook(a, "ok.xlsx", "[['x'], " + Row("11", "'ALİ'", "'KAYA'") + "]");
  b.io.Classes.Find(bb)->filepathstr.set((dir / "gone.xlsx").string());
  r = ImportClassWorkbooks(b.io);
  EXPECT_NE(r.error.find("gone.xlsx"), std::string::npos) << r.error;
  // The good workbook was read before the other failed, and its rows are still not applied. They
  // do count for the missing list, which is why ALİ is not in it.
  EXPECT_TRUE(r.added.empty() && r.moved.empty());
  EXPECT_EQ(r.missing, (std::vector<int>{burak, hand}));
}

}  // namespace
}  // namespace tabloria::testing

namespace tabloria::testing {
namespace {

TEST_F(SchoolImport, ControlCharactersInCellsAreDroppedAndBadNumbersRefuseTheWholeWorkbook) {
  const auto file = dir / "temiz.xlsx";
  // The raw string passes the escapes on to Python, which puts the control characters into the
  // cells. The line break becomes a blank, while the terminal sequence disappears together with
  // its "31m", not just its first character.
  WriteXlsx(file, R"([['No', 'Ad', None, None, None, 'Sınıf', None, None, None, 'Ders'],
    [1001, 'ALİ\nVELİ', None, None, None, '9.SINIF/ A', None, None, None, 'FİZ\u009b31mİK'],
  ])");
  ImportSchoolData(b.io, file, SchoolLayout::Elective);
  const int ali = Student("1001", "ALİ VELİ");
  ASSERT_NE(ali, 0);
  EXPECT_EQ(ChoicesOf(ali), std::vector<std::string>{"9-FİZİK"});

  // Taken after the import above, so a refused workbook must leave that imported school as it is.
  const std::string before = b.Snapshot();
  struct Case {
    const char* number;
    const char* shown;
  } cases[] = {{"0", "\"0\""}, {"-17", "\"-17\""}, {"'123456789012345678901'", "\"1234567"}};
  // AYŞE on row 2 is valid and comes before the bad number on row 3, so rows cannot be applied as
  // they are read. The third number has 21 digits and its message is compared by its beginning
  // alone.
  for (const Case& c : cases) {
    WriteXlsx(file, std::string("[['No'], [1002, 'AYŞE', None, None, None, '9/ A', None, None, ") +
                        "None, 'FİZİK'], [" + c.number +
                        ", 'CAN', None, None, None, '9/ A', None, None, None, 'FİZİK']]");
    try {
      ImportSchoolData(b.io, file, SchoolLayout::Elective);
      ADD_FAILURE() << c.number << " was imported";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("3. satır: öğrenci numarası ") + c.shown),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(b.Snapshot(), before) << c.number;
  }
}

TEST_F(ClassImport, ABadNumberStopsTheImportAndAPathTheFieldCannotHoldIsNamedSo) {
  Workbook(a, "9a.xlsx",
           "[['başlık'], " + Row("13", "'CEM\\x9b2J'", "'SU\\nNA'") + ", " +
               Row("0", "'SIFIR'", "'X'") + "]");
  const std::string before = b.Snapshot();
  // Unlike ImportSchoolData, this import reports a bad row in the result's error text and does not
  // throw. CEM on the row before it is not added either.
  const ClassImportResult r = ImportClassWorkbooks(b.io);
  EXPECT_NE(r.error.find("3. satır: öğrenci numarası \"0\""), std::string::npos) << r.error;
  EXPECT_TRUE(r.added.empty());
  EXPECT_EQ(b.Snapshot(), before);

  ClearClassWorkbook(b.io, a);
  Workbook(a, "9a.xlsx", "[['başlık'], " + Row("13", "'CEM\\x9b2J'", "'SU\\nNA'") + "]");
  const ClassImportResult ok = ImportClassWorkbooks(b.io);
  ASSERT_EQ(ok.added.size(), 1u) << ok.error;
  EXPECT_EQ(b.S(ok.added[0]).Student.get(), "CEM SU NA");

  // The stored field can hold Turkish letters but not Cyrillic ones. The refusal leaves the class
  // without a workbook, so the next assignment is accepted.
  EXPECT_EQ(AssignClassWorkbook(b.io, bb, dir / "Журнал.xlsx"), AssignResult::PathNotStorable);
  EXPECT_EQ(AssignClassWorkbook(b.io, bb, dir / "ÖĞRENCİLER.xlsx"), AssignResult::Assigned);
}

}  // namespace
}  // namespace tabloria::testing
