/*
 * Checks, records and removes a student's lesson choices and supplies the texts of the
 * previous-year grid. ChooseLesson asks ChoiceRefusal first and changes the list only when the
 * answer is empty, so an empty string stands for success in both. Choice rows and history entries
 * count from 1, and reads are bounded by the stored count and kMaxChoices before an array is
 * indexed.
 */
#include "engine/choice_commands.h"

#include <algorithm>

#include "data/choices.h"
#include "data/queries.h"
#include "engine/deletions.h"

namespace tabloria {
namespace {

const char* HistoryCaption(HistoryColumn column) {
  switch (column) {
    case HistoryColumn::EduYear:
      return "E.YILI";
    case HistoryColumn::Lesson:
      return "DERSİN ADI";
    case HistoryColumn::Hours:
      return "H";
  }
  return "";
}

}  // namespace

std::string ChoiceRefusal(const TIOObj& io, int student, int lesson) {
  switch (ChoiceBarOf(io, student, lesson)) {
    case ChoiceBar::NoRecord:
      return "Önce bir öğrenci ve bir ders seçin.";
    case ChoiceBar::AlreadyChosen:
      return "Öğrenci bu dersi zaten seçmiş.";
    case ChoiceBar::ListFull:
      return "Öğrencinin seçtiği ders sayısı en çok " + std::to_string(kMaxChoices) + " olabilir.";
    // Student and lesson are dereferenced without a test here, which relies on ChoiceBarOf
    // answering NoRecord when either is missing; only the class may be absent, and its hours then
    // show as 0. For a lesson of 4 hours, clc 20 and a load of 18, the text says that 4 hours do
    // not fit because 18 of 20 are taken.
    case ChoiceBar::ClassHoursFull: {
      const StudentType* s = io.Students.Find(student);
      const ClssType* c = io.Classes.Find(s->Clss);
      return "Dersin " + std::to_string(io.Lessons.Find(lesson)->Wl) +
             " saati sınıfın seçmeli ders saatine sığmıyor: sınıfın " +
             std::to_string(c != nullptr ? c->clc : 0) + " saatinin " +
             std::to_string(StudentLoad(io, student)) + " saati dolu.";
    }
    case ChoiceBar::None:
      break;
  }
  // Reached only when ChoiceBarOf has no objection, so its reasons take precedence over a placed
  // group.
  if (LessonHasPlacedGroup(io, lesson)) {
    return "Dersin bir grubu çizelgede yerleşmiş; önce yerleşimini kaldırın.";
  }
  return "";
}

std::string ChooseLesson(TIOObj& io, int student, int lesson) {
  std::string refusal = ChoiceRefusal(io, student, lesson);
  // AddChoice can still fail after the checks; the general text keeps the caller from reading that
  // as a recorded choice.
  if (refusal.empty() && !AddChoice(io, student, lesson)) {
    refusal = "Ders öğrencinin listesine eklenemedi.";
  }
  return refusal;
}

int ChosenLessonAt(const TIOObj& io, int student, int slno) {
  const StudentType* s = io.Students.Find(student);
  // With LX 3, rows 1..3 are read and row 4 gives 0; the cap at kMaxChoices holds even if LX is
  // larger.
  if (s == nullptr || slno < 1 || slno > std::min(s->LX, kMaxChoices)) return 0;
  return s->LN[slno];
}

void RemoveChosenAt(TEngine& e, int student, int slno) {
  // The row is turned into a lesson number first, because RemoveChoice works by lesson; 0 means
  // there is nothing to remove.
  if (const int lesson = ChosenLessonAt(e.io, student, slno); lesson != 0) {
    RemoveChoice(e, student, lesson);
  }
}

bool AnyGroupPlaced(const TIOObj& io) {
  return std::any_of(io.Groups.items.begin(), io.Groups.items.end(),
                     [](const CommonType& g) { return g.Placed != 0; });
}

void ClearAllHistories(TIOObj& io) {
  for (StudentType& s : io.Students.items) {
    s.OX = 0;
    // All slots are blanked, not just those up to OX, so no old text stays behind the new count.
    for (int i = 1; i <= kMaxChoices; ++i) {
      s.OE[i].set("");
      s.OL[i].set("");
      s.OH[i] = 0;
    }
  }
}

int HistoryCount(const TIOObj& io, int student) {
  const StudentType* s = io.Students.Find(student);
  return s != nullptr ? std::clamp(s->OX, 0, kMaxChoices) : 0;
}

std::string HistoryText(const TIOObj& io, int student, int entry, HistoryColumn column) {
  // HistoryCount is 0 for an unknown student, so every entry is turned away here and the
  // dereference below always has a record.
  if (entry < 1 || entry > HistoryCount(io, student)) return {};
  const StudentType& s = *io.Students.Find(student);
  switch (column) {
    case HistoryColumn::EduYear:
      return s.OE[entry].get();
    case HistoryColumn::Lesson:
      return s.OL[entry].get();
    case HistoryColumn::Hours:
      return s.OH[entry] != 0 ? std::to_string(s.OH[entry]) : std::string();
  }
  return {};
}

CellLook HistoryCellLook(const TIOObj& io, int student, int row, int column) {
  CellLook look;
  // Columns are checked before the cast, so only values that HistoryColumn defines reach the
  // switches.
  if (column < 0 || column >= kHistoryColumns) return look;
  const auto kind = HistoryColumn(column);
  // Captions take row 0, which makes grid row n show entry n; rows past the last entry get an
  // empty text.
  if (row == 0) {
    look.header = true;
    look.background = colours::kSkyBlue;
    look.text = HistoryCaption(kind);
    return look;
  }
  look.text = HistoryText(io, student, row, kind);
  if (kind == HistoryColumn::Hours) look.x = 2;
  return look;
}

}  // namespace tabloria
