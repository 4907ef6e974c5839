// What a student's or teacher's weekly programme page shows, collected from the open program:
// the heading and person blocks and one row per placed lesson hour. Plain text, no drawing.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/io_obj.h"
#include "data/person_kind.h"

namespace tabloria {

using PrintKind = PersonKind;

// The four column texts of one row of the programme table.
using PrintRow = std::array<std::string, 4>;

// "Pazartesi" .. "Pazar" for day 1..7; the empty text outside.
std::string DayName(int day);

// Column captions of the programme table of that kind.
const std::array<const char*, 4>& ColumnCaptions(PrintKind kind);

// One row per (day, lesson hour), day by day, in which the week map places an elective hour that
// the person attends or teaches. Every such slot gives a row: a week map that repeats an hour over
// all 126 slots gives 126 rows.
std::vector<PrintRow> CollectRows(const TIOObj& io, PrintKind kind, int person_no);

struct PageContent {
  PrintKind kind = PrintKind::Students;
  std::array<std::string, 4> heading;  // school name lines, then education year and program
  std::string date;                    // today, as the system writes short dates
  // Label and value ("ÖĞRENCİ NO", "123"); the value is drawn after ":  ".
  std::vector<std::pair<std::string, std::string>> person;
  std::array<std::string, 2> signature;  // "Ünvan (1)": Title1Line1, Title1Line2
  std::string title;                     // programme title + " PROGRAMINIZ"
  std::vector<PrintRow> rows;
  // What changed since the page was last handed out, printed under the table; empty for none.
  std::string change_note;
};

// The page of one student or teacher (number person_no; an unknown number gives empty person
// texts and no rows). title is the programme title as the preview shows it (PeriodTime entry 60).
PageContent MakePageContent(const TIOObj& io, PrintKind kind, int person_no,
                            const std::string& title, const std::string& date);

}  // namespace tabloria
