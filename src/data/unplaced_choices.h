// The choices the unplaced-students report lists: choices of opened lessons whose student sits in
// no group of the lesson.
#pragma once

#include <vector>

#include "data/io_obj.h"

namespace tabloria {

struct UnplacedChoice {
  int student = 0;
  int lesson = 0;
  friend bool operator==(const UnplacedChoice&, const UnplacedChoice&) = default;
};

// For each student in list order and each lesson of its choice list in order: the choice when the
// lesson has a group but the student sits in none of them.
std::vector<UnplacedChoice> UnplacedChoices(const TIOObj& io);

}  // namespace tabloria
