// The written workbooks, read back by openpyxl: cells, types, merges, sizes, formats, page breaks
// and page setup of a small placed program.
#include <gtest/gtest.h>

#include "data/record_defaults.h"
#include "data/school_builder.h"
#include "engine/placement_ops.h"
#include "output/excel_columns.h"
#include "output/workbook_check.h"
#include "output/workbook_export.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

using nlohmann::json;

// Two-hour "MATEMATİK+EK" (group 1 placed in hours 1-2 with two students, group 2 placed in hour 3
// with none), one-hour "RESİM" (placed in hour 3, column 2, one student, with a room). Week map:
// Monday periods 1 and 2 hold hours 1 and 2, Tuesday period 16 holds hour 3.
class Export : public ::testing::Test {
 protected:
  // The engine works on the builder's io, so b has to be declared before e.
  Export() : e(b.io) {
    InitOptions(b.io.Option);
    b.io.Table.WeekMap[1][1] = 1;
    b.io.Table.WeekMap[1][2] = 2;
    // Period 16 lies just past the 15 periods of the timetable sheet, which lets the tests tell
    // that sheet from the others, where this slot does appear.
    b.io.Table.WeekMap[2][16] = 3;
    // Two class hours against three mapped slots: the class notice gets one column more than its
    // bordered table.
    cls = b.Class(2);
    math = b.Lesson(2);
    // The part from "+" on is dropped on the timetable, group pages and class notices, but kept in
    // the attendance list and choice sheet.
    b.L(math).Lesson.set("MATEMATİK+EK");
    art = b.Lesson(1);
    b.L(art).Lesson.set("RESİM");
    teacher = b.Teacher();
    room = b.Room();
    b.io.Rooms.Find(room)->Room.set("LAB");
    // The choices give three different loads: 2 + 1 = 3 hours for the first student, 2 for the
    // second and 0 for the third.
    for (int i = 0; i < 3; ++i) students.push_back(b.Student(cls));
    b.Choose(students[0], math);
    b.Choose(students[1], math);
    b.Choose(students[0], art);
    // Only this group has a teacher and only a1 gets a room, so filled and empty fields both
    // occur.
    m1 = b.Group(math, teacher);
    m2 = b.Group(math);
    a1 = b.Group(art);
    b.G(a1).Room = room;
    EXPECT_TRUE(PlaceGroup(e, 1, 1, m1));
    EXPECT_TRUE(AddStudent(e, m1, students[0], SeatMode::List));
    EXPECT_TRUE(AddStudent(e, m1, students[1], SeatMode::List));
    // The lesson has two hours, but the week map holds nothing for hour 4, so the group's pages
    // name Tuesday's period 16 alone.
    EXPECT_TRUE(PlaceGroup(e, 3, 1, m2));
    // Column 1 of hour 3 is taken by m2, so this group goes into column 2.
    EXPECT_TRUE(PlaceGroup(e, 3, 2, a1));
    // The first student already sits in m1, whose hours 1 and 2 do not clash with hour 3.
    EXPECT_TRUE(AddStudent(e, a1, students[0], SeatMode::List));
  }

  std::string Name(int student) { return b.S(student).Student.get(); }

  SchoolBuilder b;
  TEngine e;
  TempDir dir;
  int cls = 0, math = 0, art = 0, teacher = 0, room = 0, m1 = 0, m2 = 0, a1 = 0;
  std::vector<int> students;
};

const json& Cell(const json& sheet, const std::string& ref) {
  static const json none = {{"v", nullptr}};
  const auto it = sheet["cells"].find(ref);
  return it != sheet["cells"].end() ? *it : none;
}

// A format flag of the cell; false for a cell the sheet does not have.
bool Flag(const json& sheet, const std::string& ref, const char* flag) {
  // value() supplies false where the key is absent; operator[] on a const json needs the key to
  // exist.
  return Cell(sheet, ref).value(flag, false);
}

void ExpectWidth(const json& sheet, const std::string& col, double w) {
  // Guards the lookup below, which needs an existing key. The ASSERT leaves this helper only, so
  // the calling test goes on with its next check.
  ASSERT_TRUE(sheet["widths"].contains(col)) << col;
  EXPECT_NEAR(sheet["widths"][col].get<double>(), StoredWidth(w), 1e-6) << col;
}

TEST_F(Export, TimetableSheetListsPlacedGroupsOfPeriodsUpTo15) {
  const auto file = dir / "program.xlsx";
  ExportTimetable(b.io, file);
  const json book = DumpWorkbook(file);
  // Fatal on purpose, since the lines below index sheets 0 to 2.
  ASSERT_EQ(book["sheets"].size(), 3u);
  const json& s = book["sheets"][0];
  EXPECT_EQ(s["name"], "Ders Programı");
  EXPECT_EQ(book["sheets"][1]["name"], "Öğrenci Listeleri");
  EXPECT_EQ(book["sheets"][2]["name"], "Sınıf Duyuruları");

  // The four heading lines span A to G, the same seven columns whose widths are checked below.
  EXPECT_EQ(s["merged"], json({"A1:G1", "A2:G2", "A3:G3", "A4:G4"}));
  EXPECT_EQ(Cell(s, "A3")["v"], "ÇAMLICA ANADOLU LİSESİ MÜDÜRLÜĞÜ");
  EXPECT_EQ(Cell(s, "A3")["size"], 12);
  EXPECT_EQ(Cell(s, "A4")["v"], "SEÇMELİ DERSLER HAFTALIK DERS PROGRAMI");
  EXPECT_EQ(Cell(s, "A4")["size"], 14);
  EXPECT_EQ(s["heights"]["4"], 35);
  EXPECT_EQ(Cell(s, "G5")["v"], "Öğretmeni");
  EXPECT_TRUE(Flag(s, "E5", "border"));
  const std::pair<const char*, double> widths[] = {{"A", 10}, {"B", 8},  {"C", 38}, {"D", 5},
                                                   {"E", 6},  {"F", 10}, {"G", 14}};
  for (const auto& [col, w] : widths) ExpectWidth(s, col, w);

  // Monday: group 1 in periods 1 and 2; Tuesday's period 16 is not on this sheet.
  const std::vector<json> row6 = {"Pazartesi", "1.Ders", "MATEMATİK-1", "2",
                                  "2",         nullptr,  "OGRETMEN0001"};
  // The letters run parallel to row6: index 2 is column C and must hold "MATEMATİK-1".
  const char* cols = "ABCDEFG";
  for (int c = 0; c < 7; ++c) {
    const json& cell = Cell(s, std::string(1, cols[c]) + "6");
    EXPECT_EQ(cell["v"], row6[c]) << cols[c];
    // The group has no room, so F6 has no value and no type to compare. It must still exist as a
    // cell, because its border and alignment are read below.
    if (!row6[c].is_null()) {
      // The counts are stored as text too, so "2" must not turn into a number.
      EXPECT_EQ(cell["t"], "s") << cols[c];
    }
    EXPECT_TRUE(cell["border"]) << cols[c];
    EXPECT_EQ(cell["h"], "center") << cols[c];
  }
  EXPECT_EQ(Cell(s, "B7")["v"], "2.Ders");
  // Row 5 is the table header and rows 6 and 7 are Monday's two periods, so row 7 is the last one
  // with content.
  EXPECT_EQ(s["heights"]["7"], 18);
  // After each day one empty row; days 2..7 add nothing else.
  EXPECT_EQ(s["max_row"], 7);
  // Searches the values of the whole sheet, so period 16 would be found in whatever column it
  // landed.
  for (const auto& [ref, cell] : s["cells"].items()) {
    EXPECT_EQ(cell["v"].dump().find("16"), std::string::npos) << ref;
  }
  // Margins are given in points and stored in inches: 20 / 72 is about 0.278.
  EXPECT_NEAR(s["margins"]["left"].get<double>(), 20.0 / 72, 1e-9);
  EXPECT_NEAR(s["margins"]["right"].get<double>(), 10.0 / 72, 1e-9);
}

TEST_F(Export, GroupPagesCarryTimesStudentsSignaturesAndBreaks) {
  const auto file = dir / "program.xls";  // the name does not change the content
  ExportTimetable(b.io, file);
  const json s = DumpWorkbook(file)["sheets"][1];

  EXPECT_EQ(Cell(s, "A4")["v"], "MATEMATİK  (  1  )");
  EXPECT_EQ(s["heights"]["4"], 35);
  EXPECT_EQ(s["heights"]["5"], 20);
  EXPECT_EQ(Cell(s, "A5")["size"], 10);
  // Both periods of the two-hour group stand in one cell, each with a blank before it, hence the
  // leading one.
  EXPECT_EQ(Cell(s, "C5")["v"], " Pazartesi 1.DERS Pazartesi 2.DERS");
  EXPECT_EQ(Cell(s, "A6")["v"], "Haftalık Ders Saati :");
  EXPECT_EQ(Cell(s, "C6")["v"], "2");
  EXPECT_EQ(Cell(s, "C8")["v"], "OGRETMEN0001");

  EXPECT_EQ(Cell(s, "A10")["v"], "Sıra\nNo");
  EXPECT_TRUE(Flag(s, "A10", "wrap"));
  EXPECT_EQ(s["heights"]["10"], 45);
  ExpectWidth(s, "D", 40);
  EXPECT_EQ(Cell(s, "A11")["v"], 1);
  EXPECT_EQ(Cell(s, "A11")["t"], "n");
  EXPECT_EQ(Cell(s, "C11")["v"], b.S(students[0]).Id.get());
  EXPECT_EQ(Cell(s, "C11")["t"], "s");
  // The name is written with two leading blanks, which are part of the expected value.
  EXPECT_EQ(Cell(s, "D12")["v"], "  " + Name(students[1]));
  for (const char* ref : {"A10", "E10", "A12", "E12"}) EXPECT_TRUE(Cell(s, ref)["border"]) << ref;
  // The bordered table ends with the last student: header in row 10, two students in rows 11 and
  // 12.
  EXPECT_FALSE(Flag(s, "A13", "border"));
  // Rows 13..14 stay free, then the two signature lines and a break above row 19.
  EXPECT_EQ(Cell(s, "D17")["v"], "Okul Müdürü");
  EXPECT_EQ(Cell(s, "D18")["v"], "Ayşe GÜNDOĞDU");
  EXPECT_EQ(Cell(s, "D17")["h"], "center");

  // The group without students: its header row alone is bordered, its lesson hours 16..18 appear.
  EXPECT_EQ(Cell(s, "A23")["v"], "MATEMATİK  (  2  )");
  // The limit of 15 periods belongs to the timetable sheet; here the slot is listed.
  EXPECT_EQ(Cell(s, "C24")["v"], " Salı 16.DERS");
  EXPECT_EQ(Cell(s, "D29")["v"], "Adı Soyadı");
  EXPECT_TRUE(Flag(s, "E29", "border"));
  EXPECT_FALSE(Flag(s, "A30", "border"));
  // The signatures stand five rows below the table's last row, here the header: 29 + 5 = 34, as 12
  // + 5 = 17 on the first page.
  EXPECT_EQ(Cell(s, "D34")["v"], "Okul Müdürü");
  for (const char* m : {"A4:E4", "D17:E17", "D18:E18", "A23:E23", "D34:E34", "D35:E35"}) {
    // Tests for membership, because the list also holds merges not named here.
    EXPECT_NE(std::find(s["merged"].begin(), s["merged"].end(), m), s["merged"].end()) << m;
  }
  // Breaks above rows 19, 36 and 53 (the file counts rows from 0).
  EXPECT_EQ(s["breaks"], json({18, 35, 53}));
}

TEST_F(Export, ClassNoticesGiveEverySlotAColumnEvenBeyondTheClassHours) {
  const auto file = dir / "program.xlsx";
  ExportTimetable(b.io, file);
  const json s = DumpWorkbook(file)["sheets"][2];
  EXPECT_TRUE(s["landscape"].get<bool>());
  // clc 2: the bordered, widened table ends at E, the third slot's column F lies beyond it.
  EXPECT_EQ(s["merged"], json({"A1:E1"}));
  EXPECT_EQ(Cell(s, "A1")["v"], "SEÇMELİ DERS PROGRAMI");
  EXPECT_EQ(Cell(s, "C2")["v"], "S0001");
  // A slot's caption has three lines: the elective hour, the day and the period.
  EXPECT_EQ(Cell(s, "D4")["v"], "1\nPazartesi\n1. DERS");
  EXPECT_EQ(Cell(s, "F4")["v"], "3\nSalı\n16. DERS");
  EXPECT_EQ(Cell(s, "F4")["font"], "Arial");
  EXPECT_EQ(Cell(s, "F4")["size"], 8);
  EXPECT_FALSE(Flag(s, "F4", "border"));
  EXPECT_TRUE(Flag(s, "E4", "border"));
  ExpectWidth(s, "E", 13);
  EXPECT_FALSE(s["widths"].contains("F"));

  EXPECT_EQ(Cell(s, "A5")["v"], 1);
  EXPECT_EQ(Cell(s, "C5")["v"], Name(students[0]));
  EXPECT_EQ(Cell(s, "D5")["v"], "MATEMATİK-1");
  // The room goes on a second line; D5 has none because the mathematics group has no room.
  EXPECT_EQ(Cell(s, "F5")["v"], "RESİM-1\nLAB");
  EXPECT_EQ(Cell(s, "C5")["size"], 6);
  EXPECT_TRUE(Flag(s, "C5", "wrap"));
  EXPECT_EQ(s["heights"]["5"], 25);
  // The second student did not choose RESİM, so his cell under that slot stays empty.
  EXPECT_EQ(Cell(s, "F6")["v"], nullptr);
  // Three students fill rows 5 to 7, so the border must end there.
  EXPECT_TRUE(Flag(s, "E7", "border"));
  EXPECT_FALSE(Flag(s, "A8", "border"));
  // Counted from 0, entry 9 is a break above row 10, which leaves two free rows after the last
  // student.
  EXPECT_EQ(s["breaks"], json({9}));
}

TEST(ExportEmpty, NoPlacedGroupLeavesHeadingTitleAndHeaderOnly) {
  SchoolBuilder b;
  InitOptions(b.io.Option);
  b.io.Table.WeekMap[1][1] = 1;
  // The group is never placed, so the mapped Monday slot has nothing to show.
  b.Group(b.Lesson(2));
  TempDir dir;
  ExportTimetable(b.io, dir / "x.xlsx");
  const json s = DumpWorkbook(dir / "x.xlsx")["sheets"][0];
  // Four heading rows and the table header, with no row for the empty slot.
  EXPECT_EQ(s["max_row"], 5);
  EXPECT_EQ(Cell(s, "C5")["v"], "Dersin Adı");
}

TEST_F(Export, AttendancePagesUseTheWholeLessonNameAndTheMonthUpperCased) {
  const auto file = dir / "attendance.xlsx";
  ExportAttendance(b.io, "ekim", file);
  const json book = DumpWorkbook(file);
  ASSERT_EQ(book["sheets"].size(), 1u);
  const json& s = book["sheets"][0];
  EXPECT_EQ(s["name"], "Devamsızlık Listeleri");
  // Upper-casing follows Turkish rules: the i of "ekim" becomes a dotted İ.
  EXPECT_EQ(Cell(s, "A1")["v"], "MATEMATİK+EK  (  1  )      EKİM  Devamsızlık Çizelgesi");
  EXPECT_EQ(s["heights"]["1"], 20);
  EXPECT_EQ(s["heights"]["2"], 17);
  EXPECT_EQ(Cell(s, "C2")["v"], "Pazartesi 1.DERS  -  Pazartesi 2.DERS");
  EXPECT_EQ(Cell(s, "C3")["v"], "OGRETMEN0001");
  EXPECT_EQ(Cell(s, "C4")["v"], "Öğrenci\nNo");
  // The days start at E, column 5, so day 31 stands in column 5 + 30 = 35, which is AI.
  EXPECT_EQ(Cell(s, "AI4")["v"], "31");
  EXPECT_EQ(Cell(s, "AI4")["t"], "s");
  EXPECT_EQ(s["heights"]["4"], 35);
  const std::pair<const char*, double> widths[] = {{"A", 4},  {"B", 5},   {"C", 7},
                                                   {"D", 28}, {"E", 2.2}, {"AI", 2.2}};
  for (const auto& [col, w] : widths) ExpectWidth(s, col, w);
  EXPECT_EQ(Cell(s, "A5")["v"], 1);
  EXPECT_EQ(Cell(s, "A5")["t"], "n");
  EXPECT_EQ(Cell(s, "D6")["v"], "  " + Name(students[1]));
  EXPECT_EQ(Cell(s, "D6")["font"], "Arial");
  EXPECT_EQ(Cell(s, "D6")["size"], 9);
  EXPECT_EQ(s["heights"]["6"], 16);
  EXPECT_TRUE(Flag(s, "AI6", "border"));
  EXPECT_EQ(Cell(s, "AI6")["va"], "center");
  // Next page at f + 6 with f = 7; the group without students has its header row only.
  EXPECT_EQ(Cell(s, "A13")["v"], "MATEMATİK+EK  (  2  )      EKİM  Devamsızlık Çizelgesi");
  EXPECT_EQ(Cell(s, "C14")["v"], "Salı 16.DERS");
  EXPECT_TRUE(Flag(s, "AI16", "border"));
  EXPECT_FALSE(Flag(s, "A17", "border"));
  // Pages follow the groups, not the lesson list: RESİM comes last here though it stands first on
  // the choice sheet.
  EXPECT_EQ(Cell(s, "A23")["v"], "RESİM  (  1  )      EKİM  Devamsızlık Çizelgesi");
  // The last page has its title in row 23, header in 26 and student in 27, so f is 28 and the
  // break falls above row 34, stored as 33.
  EXPECT_EQ(s["breaks"], json({12, 22, 33}));
  EXPECT_TRUE(std::find(s["merged"].begin(), s["merged"].end(), "A1:AI1") != s["merged"].end());
  EXPECT_TRUE(s["landscape"].get<bool>());
  EXPECT_NEAR(s["margins"]["top"].get<double>(), 20.0 / 72, 1e-9);
  EXPECT_NEAR(s["margins"]["bottom"].get<double>(), 20.0 / 72, 1e-9);
  EXPECT_NEAR(s["margins"]["right"].get<double>(), 10.0 / 72, 1e-9);
}

TEST_F(Export, ChoiceSheetMarksChoicesWithTotalsAndTurnedCaptions) {
  const auto file = dir / "choices.xlsx";
  ExportChoiceSheet(b.io, file);
  const json s = DumpWorkbook(file)["sheets"][0];
  EXPECT_EQ(s["name"], "Ders Seçim Çizelgesi");
  // Lesson captions use two rows, the name above the hours, so the four leading captions are
  // merged over both.
  EXPECT_EQ(s["merged"], json({"A1:A2", "B1:B2", "C1:C2", "D1:D2"}));
  EXPECT_EQ(s["title_rows"], "1:2");
  EXPECT_EQ(s["heights"]["1"], 150);
  EXPECT_EQ(Cell(s, "A1")["rot"], 90);
  EXPECT_EQ(Cell(s, "C1")["v"], "Adı Soyadı");
  EXPECT_EQ(Cell(s, "C1")["rot"], 0);
  ExpectWidth(s, "C", 25);
  // Lessons in list order (RESİM sorted before MATEMATİK+EK when it was added), whole names,
  // filled with colour index 8.
  EXPECT_EQ(Cell(s, "E1")["v"], "RESİM");
  EXPECT_EQ(Cell(s, "F1")["v"], "MATEMATİK+EK");
  EXPECT_EQ(Cell(s, "F1")["rot"], 90);
  EXPECT_EQ(Cell(s, "F1")["fill"], "FF00FFFF");
  EXPECT_EQ(Cell(s, "F2")["v"], "2");
  EXPECT_EQ(Cell(s, "F2")["t"], "s");
  EXPECT_EQ(Cell(s, "E2")["fill"], "FF00FFFF");
  EXPECT_EQ(Cell(s, "G1")["v"], "TOPLAM");
  ExpectWidth(s, "G", 4);

  EXPECT_EQ(Cell(s, "A3")["v"], "1");
  EXPECT_EQ(Cell(s, "A3")["t"], "s");
  EXPECT_EQ(Cell(s, "D3")["v"], "S0001");
  EXPECT_EQ(Cell(s, "E3")["v"], "X");
  EXPECT_EQ(Cell(s, "F3")["fill"], "FFFFFF99");
  EXPECT_EQ(Cell(s, "E4")["v"], nullptr);
  EXPECT_EQ(Cell(s, "F4")["v"], "X");
  // A student's total adds up lesson hours, 2 + 1 = 3, and is a real number, unlike the running
  // number in A3.
  EXPECT_EQ(Cell(s, "G3")["v"], 3);
  EXPECT_EQ(Cell(s, "G3")["t"], "n");
  // The student who chose nothing: empty, centred marks and a load of 0.
  EXPECT_EQ(Cell(s, "E5")["v"], nullptr);
  EXPECT_EQ(Cell(s, "E5")["h"], "center");
  EXPECT_EQ(Cell(s, "E5")["fill"], nullptr);
  EXPECT_EQ(Cell(s, "G5")["v"], 0);
  EXPECT_EQ(Cell(s, "C5")["size"], 9);
  EXPECT_EQ(s["heights"]["5"], 20);
  // Totals row S + 3 = 6.
  EXPECT_EQ(Cell(s, "E6")["v"], 1);
  EXPECT_EQ(Cell(s, "F6")["v"], 2);
  EXPECT_EQ(Cell(s, "F6")["fill"], "FF00FFFF");
  EXPECT_TRUE(Flag(s, "G6", "border"));
  EXPECT_TRUE(Flag(s, "A1", "border"));
}

TEST_F(Export, StudentListKeepsEntryRowsAndSkipsMissingStudents) {
  const auto file = dir / "list.xlsx";
  // No student has the number 3000. Its row stays empty instead of closing up, so the third entry
  // keeps row 3 and the running number "3".
  ExportStudentList(b.io, {students[0], 3000, students[2]}, file);
  const json s = DumpWorkbook(file)["sheets"][0];
  EXPECT_EQ(Cell(s, "A1")["v"], "1");
  EXPECT_EQ(Cell(s, "B1")["v"], b.S(students[0]).Id.get());
  EXPECT_EQ(Cell(s, "D1")["v"], "S0001");
  // The hours of the first student's two choices, 2 + 1.
  EXPECT_EQ(Cell(s, "E1")["v"], 3);
  EXPECT_EQ(Cell(s, "E1")["t"], "n");
  EXPECT_EQ(Cell(s, "A2")["v"], nullptr);
  EXPECT_EQ(Cell(s, "A3")["v"], "3");
  EXPECT_EQ(Cell(s, "E3")["v"], 0);
}

TEST(ColumnNames, FollowTheBijectiveRule) {
  // The system has no zero digit, so the cases sit where a letter rolls over: 52 = 1 * 26 + 26 is
  // AZ, not B followed by a zero, and 703 = 676 + 26 + 1 is the first name with three letters.
  const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {35, "AI"},
                                               {52, "AZ"}, {78, "BZ"}, {703, "AAA"}};
  for (const auto& [n, name] : cases) EXPECT_EQ(ColumnName(n), name) << n;
  // The arguments come as row and column pairs: row 1, column 1 to row 5, column 35.
  EXPECT_EQ(RangeText(1, 1, 5, 35), "A1:AI5");
}

}  // namespace
}  // namespace tabloria::testing
