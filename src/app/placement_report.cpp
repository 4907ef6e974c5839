/*
 * Turns the recorded cause of an unplaced group into Turkish text for the report. ReasonLine puts
 * the group's title before the sentence from ReasonText, which chooses the wording by cause and
 * leaves the longer parts to TeacherText and NamedGroups. The program is only read, to look up
 * groups, teachers and lesson names.
 */
#include "app/placement_report.h"

#include <algorithm>

#include "data/queries.h"

namespace tabloria {
namespace {

// Eight groups give six titles joined by commas and then " ve 2 grup daha"; six or fewer give
// titles alone, and an empty list gives an empty string.
std::string NamedGroups(const TIOObj& io, const std::vector<int>& groups) {
  std::string out;
  const int named = std::min<int>(static_cast<int>(groups.size()), kReasonGroupsNamed);
  for (int k = 0; k < named; ++k) {
    if (k > 0) out += ", ";
    out += GroupTitle(io, groups[k]);
  }
  const int rest = static_cast<int>(groups.size()) - named;
  if (rest > 0) out += " ve " + std::to_string(rest) + " grup daha";
  return out;
}

std::string TeacherText(const TIOObj& io, const UnplacedReason& r) {
  // The group may be gone by the time the text is made; the parentheses then stay empty.
  const CommonType* g = io.Groups.Find(r.group);
  const std::string teacher = g != nullptr ? TeacherName(io, g->Teacher) : std::string();
  std::string out = "Öğretmeni (" + teacher + ") yerleşebileceği her saatte dolu veya uygun değil";
  if (!r.groups.empty()) out += "; o saatlerdeki grupları: " + NamedGroups(io, r.groups);
  if (r.teacher_unavailable) {
    // Either cause can stand alone. The word "ayrıca" is added only when the clause about the
    // teacher's own groups comes before it.
    out += r.groups.empty() ? "; " : "; ayrıca ";
    out += "bağlı programlarda veya Velmorat ders programında o saatlerde dersi var";
  }
  return out + ".";
}

}  // namespace

std::string GroupTitle(const TIOObj& io, int group) {
  const CommonType* g = io.Groups.Find(group);
  // An unknown group is shown by its bare number, so the line still says which one is meant.
  if (g == nullptr) return std::to_string(group);
  return LessonDisplayName(io, g->Lesson) + "-" + std::to_string(g->GroupNo);
}

std::string ReasonText(const TIOObj& io, const UnplacedReason& r) {
  switch (r.cause) {
    case UnplacedCause::NoOpenCell:
      return "Sınıf saatleri içinde grubun girebileceği açık hücre yok (hücre ve yer "
             "sınırlamalarına bakın).";
    case UnplacedCause::GridFull:
      return "Açık hücrelerin hepsi dolu: seçmeli sınıf sayısını artırın veya kapalı hücreleri "
             "açın.";
    case UnplacedCause::NoSlotLeft:
      return "Girebileceği saatlerdeki açık hücreler yerleşmiş gruplara gerekiyor: seçmeli sınıf "
             "sayısını artırın veya yer sınırlamalarını gevşetin.";
    case UnplacedCause::TeacherBlocked:
      return TeacherText(io, r);
    case UnplacedCause::StudentsClash:
      return "Dersi seçen öğrenciler yerleşebileceği her saatte başka gruplarda.";
    // most_students has two meanings, and share_too_small picks the wording. With least 12, most 8
    // and the flag set, the text says 12 are needed and at most 8 fall to this group; without the
    // flag, 8 is the most students free at the possible hours.
    case UnplacedCause::GroupTooSmall:
      return "En az " + std::to_string(r.least_students) + " öğrenci gerekiyor; " +
             (r.share_too_small
                  ? "bu gruba en çok " + std::to_string(r.most_students) + " öğrenci düşüyor"
                  : "yerleşebileceği saatlerde boş olan öğrencileri en çok " +
                        std::to_string(r.most_students)) +
             " — Ayarlar'daki en az öğrenci sayısını ya da dersin grup sayısını değiştirin.";
    case UnplacedCause::LessonHourCap:
      return "Dersin aynı saatte başlayabilecek grup sayısı sınırı her saatte dolu.";
    case UnplacedCause::BudgetSpent:
      return "Arama sınırı doldu; yer için şu gruplarla yarıştı: " + NamedGroups(io, r.groups) +
             ".";
    // Crowded leaves the switch for the text below it, which has one form with blocking groups to
    // name and one without.
    case UnplacedCause::Crowded:
      break;
  }
  if (r.groups.empty()) return "Bütün arama düzeyleri denendi; uygun yer bulunamadı.";
  return "Bütün arama düzeyleri denendi; yerleşebileceği hücreleri tutan gruplar yerinden "
         "oynatılamadı: " +
         NamedGroups(io, r.groups) + ".";
}

std::string ReasonLine(const TIOObj& io, const UnplacedReason& reason) {
  return GroupTitle(io, reason.group) + ": " + ReasonText(io, reason);
}

}  // namespace tabloria
