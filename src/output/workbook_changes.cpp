/*
 * Builds the office's change list as a single sheet and writes it to a file. ChangedProgrammes
 * decides who is listed and in which order, students before teachers. For each person the row sets
 * the recorded programme beside one computed now, followed by the differences in words.
 */
#include "output/workbook_changes.h"

#include <algorithm>

#include "data/queries.h"
#include "output/output_target.h"
#include "output/programme_changes.h"

namespace tabloria {
namespace {

constexpr const char* kHeadings[] = {
    "KİŞİ", "NO", "ADI SOYADI", "SINIFI", "DAĞITILAN PROGRAM", "ŞİMDİKİ PROGRAM", "DEĞİŞİKLİK"};

void Heading(Sheet& s) {
  int col = 1;
  for (const char* h : kHeadings) s.Text(1, col++, h);
  s.StyleRange(1, 1, 1, 7, [](CellStyle& c) { c.fill = kPaletteColor36; });
  for (int c : {5, 6, 7}) s.ColumnWidth(c, 60);
  s.ColumnWidth(3, 28);
  s.page.landscape = true;
  s.page.title_first = s.page.title_last = 1;
}

}  // namespace

int BuildChangeList(const TIOObj& io, std::vector<Sheet>& sheets) {
  Sheet& s = sheets.emplace_back("Değişiklik Listesi");
  Heading(s);
  // Row always names the last row written, starting at the heading, so it is raised before each
  // person and row - 1 is the number listed.
  int row = 1;
  for (const PersonKind kind : {PersonKind::Students, PersonKind::Teachers}) {
    for (const ProgrammeChange& c : ChangedProgrammes(io, kind)) {
      ++row;
      // Null for a person who was never handed a programme; the column for it then stays blank.
      const Programme* handed = io.Published.Find(kind, c.no);
      if (kind == PersonKind::Students) {
        const StudentType* st = io.Students.Find(c.no);
        s.Text(row, 1, "ÖĞRENCİ");
        s.Text(row, 2, st->Id.get());
        s.Text(row, 3, st->Student.get());
        s.Text(row, 4, ClassName(io, st->Clss));
      } else {
        // Teachers have no number or class here, so columns 2 and 4 stay empty.
        s.Text(row, 1, "ÖĞRETMEN");
        s.Text(row, 3, TeacherName(io, c.no));
      }
      s.Text(row, 5, handed != nullptr ? ProgrammeText(io, *handed) : "");
      s.Text(row, 6, ProgrammeText(io, CurrentProgramme(io, kind, c.no)));
      s.Text(row, 7, c.Text());
    }
  }
  // With nobody listed row is still 1, and the max keeps the range from ending before its start.
  s.StyleRange(2, 1, std::max(row, 2), 7, [](CellStyle& c) {
    c.wrap = true;
    c.center_v = true;
  });
  return row - 1;
}

int ExportChangeList(const TIOObj& io, const std::filesystem::path& path) {
  int listed = 0;
  BuildAndWrite(CheckedOutputTarget(io, path),
                [&](std::vector<Sheet>& sheets) { listed = BuildChangeList(io, sheets); });
  return listed;
}

}  // namespace tabloria
