/*
 * Compares the teacher and class names kept here with those of the sibling product, and copies
 * over teachers that are lacking. The name sets are read once and then passed to SiblingMark for
 * each name shown. The import changes the store in memory only; saving is left to the caller.
 */
#include "app/sibling_lists.h"

#include <algorithm>

#include "app/sibling_exchange.h"
#include "data/sibling_records.h"
#include "common/text.h"
#include "data/store_ops.h"

namespace tabloria {
namespace {

NameSet NamesOf(const std::filesystem::path& file, size_t record_size) {
  NameSet names;
  const auto f = SiblingFile::Read(file, record_size);
  // An unreadable file gives an empty set, with which SiblingMark returns 1 for every name.
  if (!f) return names;
  for (int r = 0; r < f->Count(); ++r) names.insert(f->Str(r, sibling::kPersonName, 30));
  return names;
}

bool SomeNameBeginsWith(const TIOObj& io, const std::string& prefix) {
  // A match at position 0 is enough: with "AYLA KAYA" in the store, a sibling "AYLA" is skipped.
  return std::any_of(io.Teachers.items.begin(), io.Teachers.items.end(),
                     [&](const TeacherType& t) { return t.Name.get().rfind(prefix, 0) == 0; });
}

}  // namespace

NameSet SiblingClassNames(const Folders& folders) {
  return NamesOf(folders.SiblingRoot / "01" / "clss.prg", kSiblingClassSize);
}

NameSet SiblingTeacherNames(const Folders& folders) {
  return NamesOf(FindSiblingFolder(folders) / "teacher.prg", kSiblingTeacherSize);
}

int SiblingMark(const NameSet& names, std::string_view name) {
  return names.count(std::string(name)) == 0 ? 1 : 0;
}

int ImportSiblingTeachers(TIOObj& io) {
  const auto file =
      SiblingFile::Read(FindSiblingFolder(io.folders) / "teacher.prg", kSiblingTeacherSize);
  if (!file) return 0;
  int added = 0;
  for (int r = 0; r < file->Count(); ++r) {
    const std::string name = file->Str(r, sibling::kPersonName, 30);
    // A nameless sibling record is no teacher (and every name would begin with it).
    if (Trim(name).empty() || SomeNameBeginsWith(io, name)) continue;
    if (io.Teachers.Full()) break;
    TeacherType t;
    NewRecord(io.Teachers, t);
    t.Name.set(name);
    t.SName.set(file->Str(r, sibling::kTeacherShort, 12));
    t.Branch.set(file->Str(r, sibling::kTeacherBranch, 40));
    // Added teachers take part in the next prefix test, so a name repeated in the sibling file
    // comes in once.
    AddRecord(io.Teachers, t);
    ++added;
  }
  return added;
}

}  // namespace tabloria
