// Whose weekly programme: a student's or a teacher's (the values are stored in published.tbr).
#pragma once

namespace tabloria {

enum class PersonKind : int { Students = 1, Teachers = 2 };

}  // namespace tabloria
