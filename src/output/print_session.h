// The print preview's rules that need no window: what opening it changes and saves, which people
// its list shows, and which of them each printing choice prints.
#pragma once

#include <string>
#include <vector>

#include "data/io_obj.h"
#include "data/list_view.h"
#include "output/print_rows.h"

namespace tabloria {

// The print menu opens the preview only when the store of that kind holds a record.
bool PreviewOpens(const TIOObj& io, PrintKind kind);

// A programme shows only the elective hours the week map places on a day and period: with none
// placed, every programme page (and the timetable workbook's "Ders Programı") comes out empty.
bool WeekMapHasHour(const TIOObj& io);
inline constexpr const char* kMsgWeekMapEmpty =
    "Seçmeli ders saatleri haftalık haritaya yerleştirilmemiş; programlar boş çıkar. \"Program "
    "Hazırlama\" ekranında tablodan bir saat seçip haftalık haritada o saatin gün ve ders "
    "hücresine çift tıklayın.";
inline constexpr const char* kMsgWeekMapEmptyExport =
    "Uyarı: seçmeli ders saatleri haftalık haritaya yerleştirilmemiş; çalışma kitabının \"Ders "
    "Programı\" sayfası boş kalır. Saatleri \"Program Hazırlama\" ekranındaki haftalık haritada "
    "işaretleyin.";

// Why the programmes of kind cannot be printed: nobody of that kind, or no hour on the week map;
// "" when they can.
std::string ProgrammeRefusal(const TIOObj& io, PrintKind kind);

// The print menu's entries that open a screen, top to bottom.
enum class PrintMenuEntry : int {
  TeacherProgrammes,  // "Öğretmen Programları"
  StudentProgrammes,  // "Öğrenci Programları"
  ChoiceSheet,        // "Ders Seçim Çizelgesi"
  ExcelExport,        // "Ders Programı ve Grup Listeleri"
  Attendance,         // "Devamsızlık Çizelgeleri"
  ChangeList,         // "Değişiklik Listesi"
};

// Whether the entry opens its screen on this program: the programmes need someone to print, the
// choice sheet a student, the change list a programme handed out; the other workbooks always
// open.
bool PrintMenuEntryOpens(const TIOObj& io, PrintMenuEntry entry);
// What the menu says when the entry does not open: who is missing, or the week map.
std::string PrintMenuRefusal(const TIOObj& io, PrintMenuEntry entry);

// Which student the preview's search box selects: digits only must equal a student number, any
// other text the same number of leading characters of a name; the first in list order, 0 for
// none. The teacher list is searched by the beginning of the name (the student list would select
// nobody there).
int FindInPrintList(const TIOObj& io, PrintKind kind, const std::string& text);

// What opening the preview does to the stored settings: a left margin of 100 (fresh settings)
// becomes 8 and option.tbr is written; a first period time of exactly "S-1" (an old program's
// placeholder) empties period times 1..59 and sets the programme title (entry 60) to
// "SEÇMELİ DERS"; table.tbr is then written in every case, in one commit with option.tbr when
// that changes (never the one new and the other old). Raises what the writes raise.
void ApplyPreviewOpening(TIOObj& io);

// "&Uygula": the preview's edit boxes taken over, in this order: the font name (up to 100
// characters) and the size (TextToInt, empty gives 0) into the settings in memory, the left margin
// (a whole number), the programme title into period time entry 60 (up to 12 characters), and
// table.tbr is written. A margin that is not a whole number raises std::invalid_argument after the
// font and size are taken and before the title is; the settings reach option.tbr with SaveAll.
void TakeOverPreviewEdits(TIOObj& io, const std::string& font, const std::string& size,
                          const std::string& left_margin, const std::string& title);

// "Saatler" closed: the start times of lesson hours 1..18 (up to 12 characters each) when it
// closed with "Tamam", none with "İptal"; table.tbr is written either way.
void TakeOverPeriodTimes(TIOObj& io, const std::vector<std::string>* times);

// The preview list: every student in list order, or every teacher with a weekly load above 0 in
// list order with that load as the row extra. Column kinds 1, 2, 3 of the entity.
void FillPrintList(const TIOObj& io, PrintKind kind, TViewObj& view);
// The preview list in "Yalnız değişenler": the given people only, in their order, with the same
// columns (a teacher who no longer teaches is listed with a load of 0).
void FillChangedList(const TIOObj& io, PrintKind kind, const std::vector<int>& people,
                     TViewObj& view);

// "Seçim", "Seçim'den itibaren", "Tümü".
enum class PrintChoice : int { Selection = 0, FromSelection = 1, All = 2 };

// The list rows (1-based) a choice prints, in order, for a list of row_count rows whose current
// row is current_row. A current row outside the list prints nothing for the first two choices.
std::vector<int> RowsToPrint(int row_count, PrintChoice choice, int current_row);

}  // namespace tabloria
