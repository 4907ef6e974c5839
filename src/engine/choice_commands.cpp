#include "engine/choice_commands.h"

#include <algorithm>

#include "data/choices.h"
#include "engine/deletions.h"

namespace tabloria {

bool ChooseLesson(TIOObj& io, int student, int lesson) {
  if (!CanChoose(io, student, lesson)) return false;
  return AddChoice(io, student, lesson);
}

int ChosenLessonAt(const TIOObj& io, int student, int slno) {
  const StudentType* s = io.Students.Find(student);
  if (s == nullptr || slno < 1 || slno > std::min(s->LX, kMaxChoices)) return 0;
  return s->LN[slno];
}

void RemoveChosenAt(TEngine& e, int student, int slno) {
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
    for (int i = 1; i <= kMaxChoices; ++i) {
      s.OE[i].set("");
      s.OL[i].set("");
      s.OH[i] = 0;
    }
  }
}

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

int HistoryCount(const TIOObj& io, int student) {
  const StudentType* s = io.Students.Find(student);
  return s != nullptr ? std::clamp(s->OX, 0, kMaxChoices) : 0;
}

std::string HistoryText(const TIOObj& io, int student, int entry, HistoryColumn column) {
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

}  // namespace tabloria
