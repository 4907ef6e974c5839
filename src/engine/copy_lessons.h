// The copy dialog's rules: which students may serve as the source of a target student's lessons
// (those who chose every lesson of a filter set), which lessons narrow the set further, and the
// copy of the source's lessons and group seats to the target.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace tabloria {

// The lessons a source student must have chosen; at most kMaxChoices.
struct CopyFilter {
  std::vector<int> lessons;

  // Starts from the target's choice list.
  static CopyFilter Of(const TIOObj& io, int target);
  // Adds the lesson when it is not in the set yet and the set has room; true when added.
  bool Add(int lesson);
  bool Has(int lesson) const;
};

struct CopyCandidates {
  std::vector<int> students;  // every other student who chose the whole filter set, list order
  std::vector<int> lessons;   // chosen by some candidate and not in the set, lesson list order
};

CopyCandidates FindCopyCandidates(const TIOObj& io, int target, const CopyFilter& filter);

// The group rows of a source: its TB entries for elective hours 1 .. its class's hours (0 = none).
std::vector<int> SourceGroupsByHour(const TEngine& e, int source);

// "Kopyala": the target chooses each of the source's lessons that CanChoose allows (placed groups
// do not stop it), then is seated, hour by hour, in each group of the source whose lesson he has
// chosen, sits in no group of yet, and that he fits; such a group's bound is raised to a full list
// first.
void CopyLessons(TEngine& e, int source, int target);

}  // namespace tabloria
