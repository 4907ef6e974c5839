// The students the incomplete-case screens list: those whose weekly load does not fill their
// class's elective hours (or exceeds a number), and the choices of opened lessons that sit in no
// group of the lesson.
#pragma once

#include <vector>

#include "data/io_obj.h"

namespace tabloria {

// Students with a class, in list order: with over <= 0 those whose weekly load differs from the
// class's clc, otherwise those whose load is greater than over.
std::vector<int> IncompleteStudents(const TIOObj& io, int over);

struct UnplacedChoice {
  int student = 0;
  int lesson = 0;
  friend bool operator==(const UnplacedChoice&, const UnplacedChoice&) = default;
};

// For each student in list order and each lesson of its choice list in order: the choice when the
// lesson has a group but the student sits in none of them.
std::vector<UnplacedChoice> UnplacedChoices(const TIOObj& io);

}  // namespace tabloria
