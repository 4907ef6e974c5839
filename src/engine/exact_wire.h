// The notes of an exact search as bytes, for a search that runs in another process on a copy of
// the tables: each better timetable, the bound, the conflict set so far and the final result.
// Both ends are this program on this machine; a note that does not read back whole is refused.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <string>
#include <string_view>

#include "engine/exact_result.h"

namespace tabloria {

enum class ExactNoteKind { Timetable = 1, Bound, Conflict, Done };

struct ExactNote {
  ExactNoteKind kind = ExactNoteKind::Done;
  ExactTimetable timetable;  // Timetable
  int bound = 0;             // Bound
  int capacity = 0;          // Bound
  ExactConflict conflict;    // Conflict
  ExactResult result;        // Done
};

std::string EncodeExactNote(const ExactNote& note);
// False when the bytes are not one whole note.
bool DecodeExactNote(std::string_view bytes, ExactNote& out);

}  // namespace tabloria
