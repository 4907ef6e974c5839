// What was handed out: each student's and teacher's programme as it was last printed or exported,
// kept in published.tbr beside the program's other files, so that a later change can be told to
// exactly the people it concerns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/person_kind.h"

namespace tabloria {

inline constexpr const char* kPublishedFile = "published.tbr";
inline constexpr size_t kPublishedRecordBytes = 12;
// Every student and every teacher slot with a programme in every elective hour: no sound file is
// larger.
inline constexpr size_t kMaxPublishedRecords = (3599 + 3600) * (1 + 60);

// One elective hour of a programme: the group held in it, by lesson, group number, room and
// teacher (numbers of the records; 0 where the group has none or no longer exists).
struct ProgrammeHour {
  int hour = 0;  // 1..kMaxHours
  int lesson = 0;
  int group_no = 0;
  int room = 0;
  int teacher = 0;
  bool operator==(const ProgrammeHour&) const = default;
};

// A person's hours in ascending order; empty for a programme without an elective hour.
using Programme = std::vector<ProgrammeHour>;

// The published programmes of one program. A person without an entry was never handed one.
class PublishedProgrammes {
 public:
  bool Empty() const { return people_.empty(); }
  bool AnyOf(PersonKind kind) const;
  // The programme handed to person no of kind, or nullptr.
  const Programme* Find(PersonKind kind, int no) const;
  void Set(PersonKind kind, int no, Programme programme);
  // A deleted person's page is no longer anybody's.
  void Forget(PersonKind kind, int no);
  void Clear() { people_.clear(); }

  // The file's bytes: 12-byte records, in order of kind, person and hour; every person opens with
  // a record of hour 0, so that an empty programme is kept too.
  std::string Bytes() const;
  // Reads Bytes()' form; throws std::invalid_argument (a Turkish reason) when the bytes are not
  // such a file.
  static PublishedProgrammes FromBytes(std::string_view bytes);

 private:
  std::map<std::pair<int, int>, Programme> people_;  // (kind, no)
};

}  // namespace tabloria
