// The words of the preparation report: a group's title as the lists show it and, for every group
// an automatic run left unplaced, one Turkish sentence saying why, naming the groups involved.
#pragma once

#include <string>

#include "data/io_obj.h"
#include "engine/unplaced_reasons.h"

namespace tabloria {

// At most this many groups are named in one reason; the rest are counted.
inline constexpr int kReasonGroupsNamed = 6;

// "LESSON-2": the lesson's name up to its "+" and the group's number within the lesson.
std::string GroupTitle(const TIOObj& io, int group);

// The reason as the report prints it, without the group's title.
std::string ReasonText(const TIOObj& io, const UnplacedReason& reason);

// "LESSON-2: reason": one line of the report.
std::string ReasonLine(const TIOObj& io, const UnplacedReason& reason);

}  // namespace tabloria
