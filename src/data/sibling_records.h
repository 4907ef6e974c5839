// The record files of the sibling weekly-timetable product (Velmorat): fixed-size records read as
// raw bytes, fields at fixed offsets. Integers are 32-bit little-endian, strings length-prefixed
// code page 1254, tables [day 1..7, period 1..18] day-major. A file is untrusted input: reading
// checks its size, and every field access checks the record's bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tabloria {

inline constexpr size_t kSiblingProgSize = 176;
inline constexpr size_t kSiblingLessonSize = 292;
inline constexpr size_t kSiblingClassSize = 1364;
inline constexpr size_t kSiblingTeacherSize = 7060;
inline constexpr size_t kSiblingCommonSize = 2764;
inline constexpr int kSiblingMaxRecords = 3600;
inline constexpr int kSiblingDays = 7;
inline constexpr int kSiblingPeriods = 18;
inline constexpr int kSiblingListMax = 50;  // classes, teachers and lessons of one placement

namespace sibling {
// Fields every record starts with.
inline constexpr size_t kNo = 0, kPos = 4;
// prog.prg
inline constexpr size_t kProgCurrent = 112;
// lesson.prg
inline constexpr size_t kLessonName = 29, kLessonShort = 60, kLessonHours = 76, kLessonMade = 108,
                        kLessonFlag113 = 113, kLessonDays = 116, kLessonTable = 144,
                        kLessonKind = 272, kLessonMaker = 276, kLessonLast = 288;
// common.prg
inline constexpr size_t kCommonLesson = 8, kCommonHours = 12, kCommonDays = 24,
                        kCommonClassCount = 52, kCommonClasses = 56, kCommonTeacherCount = 256,
                        kCommonTeachers = 260, kCommonLessons = 460, kCommonTable = 2468,
                        kCommonShort = 2720, kCommonFlag2746 = 2746, kCommonFlag2747 = 2747,
                        kCommonMaker = 2752, kCommonDay = 2756, kCommonPeriod = 2760;
// teacher.prg and clss.prg: name and the two occupancy tables.
inline constexpr size_t kPersonName = 29;
// teacher.prg: short name string[12] and branch string[40], read by the teacher import.
inline constexpr size_t kTeacherShort = 60, kTeacherBranch = 73;
inline constexpr size_t kTeacherTable1 = 588, kTeacherTable2 = 1092;
inline constexpr size_t kClassTable1 = 228, kClassTable2 = 732;
}  // namespace sibling

// One sibling file in memory: whole records of one size.
class SiblingFile {
 public:
  SiblingFile(size_t record_size, std::string bytes)
      : record_size_(record_size), bytes_(std::move(bytes)) {}

  // The file's records, or nullopt when it is missing or damaged (its size is not a whole number
  // of records, or it holds more than 3600); a damaged file is logged.
  static std::optional<SiblingFile> Read(const std::filesystem::path& path, size_t record_size);
  // Replaces the file atomically.
  void Write(const std::filesystem::path& path) const;

  int Count() const { return static_cast<int>(bytes_.size() / record_size_); }
  size_t RecordSize() const { return record_size_; }

  // Fields of record r (0-based). Offsets outside the record read 0 and write nothing.
  int32_t Int(int r, size_t offset) const;
  void SetInt(int r, size_t offset, int32_t value);
  uint8_t Byte(int r, size_t offset) const;
  void SetByte(int r, size_t offset, uint8_t value);
  // A string of the given capacity (length byte first), as UTF-8.
  std::string Str(int r, size_t offset, size_t capacity) const;
  void SetStr(int r, size_t offset, size_t capacity, const std::string& utf8);
  // Entry [day, period] of an integer (byte) table whose entry [1, 1] is at offset.
  int32_t IntTable(int r, size_t offset, int day, int period) const;
  void FillByteTable(int r, size_t offset, uint8_t value);

  // Appends a zeroed record; returns its index.
  int Append();
  // Lowest number 1..3600 no record has; 0 when all are taken or the file holds 3600 records.
  int FreeNo() const;

 private:
  bool Fits(int r, size_t offset, size_t n) const;

  size_t record_size_;
  std::string bytes_;
};

}  // namespace tabloria
