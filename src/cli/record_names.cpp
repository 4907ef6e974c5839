/*
 * Turns text from the command line into record numbers, with 0 as the answer when nothing fits.
 * Teachers and rooms share one path: a name search in both cases, then the text as a number. A
 * group key is split at its slash first, and its lesson goes through the same name search before
 * the groups are scanned.
 */
#include "cli/record_names.h"

#include <string>

#include "common/text.h"
#include "data/queries.h"

namespace tabloria::cli {
namespace {

// The exact name first, then the same name in upper case.
template <class ByName>
int ByEitherCase(const TIOObj& io, std::string_view text, ByName by_name) {
  if (const int no = by_name(io, text); no != 0) return no;
  return by_name(io, TurkishUpper(text));
}

template <class R, class ByName>
int ByNameOrNo(const TIOObj& io, const RecordList<R>& list, std::string_view text, ByName by_name) {
  if (const int no = ByEitherCase(io, text, by_name); no != 0) return no;
  const int no = IsDigits(text) ? TextToIntOr(text, 0) : 0;
  // Text that is no number arrives as 0 and leaves as 0, whatever Exists says of it.
  return list.Exists(no) ? no : 0;
}

// The lesson's group whose number within the lesson is n; with n = 0 its only group.
int GroupOfLesson(const TIOObj& io, int lesson, int n) {
  int found = 0, count = 0;
  for (const CommonType& g : io.Groups.items) {
    if (g.Lesson != lesson) continue;
    ++count;
    if (found == 0 && (n == 0 || g.GroupNo == n)) found = g.No;
  }
  // With n = 0 the scan has to count all the lesson's groups before it can answer: groups 1 and 2
  // make count 2, so the result is 0.
  return n == 0 && count != 1 ? 0 : found;
}

}  // namespace

int TeacherNoByName(const TIOObj& io, std::string_view name) {
  for (const TeacherType& t : io.Teachers.items) {
    if (t.Name.get() == name) return t.No;
  }
  return 0;
}

int TeacherByNameOrNo(const TIOObj& io, std::string_view text) {
  return ByNameOrNo(io, io.Teachers, text, TeacherNoByName);
}

int RoomByNameOrNo(const TIOObj& io, std::string_view text) {
  return ByNameOrNo(io, io.Rooms, text, RoomNoByName);
}

int GroupByKey(const TIOObj& io, std::string_view text) {
  text = Trim(text);
  // The last slash splits, so a lesson name may hold one itself: "A/B/2" is group 2 of "A/B".
  const size_t slash = text.rfind('/');
  if (slash == std::string_view::npos && IsDigits(text)) {
    const int no = TextToIntOr(text, 0);
    return io.Groups.Exists(no) ? no : 0;
  }
  const std::string_view lesson_name = text.substr(0, slash);
  int n = 0;
  if (slash != std::string_view::npos) {
    const std::string_view number = text.substr(slash + 1);
    n = IsDigits(number) ? TextToIntOr(number, 0) : 0;
    // A typed 0 must stop here, because GroupOfLesson takes 0 as the request for an only group.
    if (n < 1) return 0;
  }
  const int lesson = ByEitherCase(io, lesson_name, LessonNoByName);
  return lesson != 0 ? GroupOfLesson(io, lesson, n) : 0;
}

}  // namespace tabloria::cli
