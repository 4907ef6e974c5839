// Every record type of the data files, with the file name and the little-endian check.
#pragma once

#include <bit>
#include <type_traits>

#include "data/group_record.h"
#include "data/prog_record.h"
#include "data/school_records.h"
#include "data/settings_records.h"

namespace tabloria {

// Records move between file and memory as raw bytes with no swapping, so on a big-endian machine
// multi-byte numbers would come out reversed.
static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

// What raw reading, writing and memset of a record require; a std::string member, for instance,
// would make a type fail here.
template <class R>
inline constexpr bool kIsRecord = std::is_trivially_copyable_v<R>&& std::is_standard_layout_v<R>;

static_assert(kIsRecord<ProgType> && kIsRecord<LessonType> && kIsRecord<ClssType> &&
              kIsRecord<StudentType> && kIsRecord<RoomType> && kIsRecord<TeacherType> &&
              kIsRecord<CommonType> && kIsRecord<TableType> && kIsRecord<OptionType> &&
              kIsRecord<GlobalType>);

// File name of each record kind.
template <class R>
struct RecordFile;
// RecordFile has no general definition, so asking for kName of a kind without its own
// specialization fails to compile. CheckRecords repeats names such as this one as literals, so a
// renamed file has to be changed there too.
template <>
struct RecordFile<ProgType> {
  static constexpr const char* kName = "prog.tbr";
};
template <>
struct RecordFile<LessonType> {
  static constexpr const char* kName = "lesson.tbr";
};
template <>
struct RecordFile<ClssType> {
  static constexpr const char* kName = "clss.tbr";
};
template <>
struct RecordFile<StudentType> {
  static constexpr const char* kName = "student.tbr";
};
template <>
struct RecordFile<RoomType> {
  static constexpr const char* kName = "room.tbr";
};
template <>
struct RecordFile<TeacherType> {
  static constexpr const char* kName = "teacher.tbr";
};
template <>
struct RecordFile<CommonType> {
  static constexpr const char* kName = "common.tbr";
};
template <>
struct RecordFile<TableType> {
  static constexpr const char* kName = "table.tbr";
};
template <>
struct RecordFile<OptionType> {
  static constexpr const char* kName = "option.tbr";
};
template <>
struct RecordFile<GlobalType> {
  static constexpr const char* kName = "global.prg";
};

}  // namespace tabloria
