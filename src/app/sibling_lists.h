// What the classes and teachers screens read from the sibling product (Velmorat): the names of its
// classes and teachers, to mark records missing there, and the teacher import ("Veri Al",
// "Velmorat'ten Al"). Missing or damaged sibling files read as empty lists.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "common/folders.h"
#include "data/io_obj.h"

namespace tabloria {

using NameSet = std::unordered_set<std::string>;

// Class names of the sibling's first program folder (SiblingRoot/01).
NameSet SiblingClassNames(const Folders& folders);
// Teacher names of the sibling's current program folder (FindSiblingFolder).
NameSet SiblingTeacherNames(const Folders& folders);

// Row mark of a record whose name (exact comparison) the sibling list lacks: 1, else 0.
int SiblingMark(const NameSet& names, std::string_view name);

// For every named sibling teacher in file order whose name no teacher here begins with, a new
// teacher with the sibling's name, short name and branch (no uniqueness test). Stops quietly when
// the teacher list is full. Returns how many were added.
int ImportSiblingTeachers(TIOObj& io);

}  // namespace tabloria
