// What changed in each person's programme since it was handed out, in the words printed on the
// reprinted page and in the office's change list; and the recording of what is handed out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/io_obj.h"
#include "data/person_kind.h"
#include "data/published_programmes.h"

namespace tabloria {

// A person's programme as it stands now: the group of every elective hour they attend or teach.
Programme CurrentProgramme(const TIOObj& io, PersonKind kind, int no);

// One person whose programme differs from the one handed out.
struct ProgrammeChange {
  PersonKind kind = PersonKind::Students;
  int no = 0;
  // "FİZİK 2. saatten 5. saate", "MATEMATİK eklendi", ... in the order of the hours.
  std::vector<std::string> parts;
  // The parts joined with "; ".
  std::string Text() const;
};

// The differences between two programmes, lesson by lesson; empty when they are equal.
std::vector<std::string> DescribeChange(const TIOObj& io, const Programme& before,
                                        const Programme& now);

// Everyone of kind whose programme is not the one handed out, in list order: students from the
// student list, teachers who teach now or were handed a programme. A person never handed one is
// listed when they have an elective hour now. Empty while nothing of kind was ever handed out.
std::vector<ProgrammeChange> ChangedProgrammes(const TIOObj& io, PersonKind kind);

// The pages to reprint after changes: the changed people of kind in list order, and what changed
// for each, to print under their table.
struct ChangedPages {
  std::vector<int> people;
  std::map<int, std::string> notes;
};
ChangedPages PagesToReprint(const TIOObj& io, PersonKind kind);

// "Son dağıtımdan beri 12 öğrencinin ve 2 öğretmenin programı değişti." and its other forms.
std::string ChangeSummary(size_t students, size_t teachers);
inline constexpr const char* kMsgNoChanges = "Değişiklik yok.";
inline constexpr const char* kMsgNothingPublished =
    "Henüz dağıtılmış bir program yok: programlar yazdırıldığında ya da ders programı çalışma "
    "kitabı yazıldığında neyin dağıtıldığı kaydedilir.";
// What the preview says above its list of changed people: kMsgNothingPublished while nobody was
// handed a programme, kMsgNoChanges while nobody's changed, else ChangeSummary of both kinds.
std::string SummaryOfChanges(const TIOObj& io);

// The programme as one line of the change list: "2. saat FİZİK-1 (LAB1, AHMET YILMAZ); ...".
std::string ProgrammeText(const TIOObj& io, const Programme& programme);

// Records the current programmes of people as handed out (after their pages were printed); the
// caller saves the program.
void PublishProgrammes(TIOObj& io, PersonKind kind, const std::vector<int>& people);
// Every student and every teacher who teaches: what the timetable workbook hands out.
void PublishEveryone(TIOObj& io);

}  // namespace tabloria
