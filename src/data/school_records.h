// Layouts of the school's base data: lesson.tbr, clss.tbr, student.tbr, room.tbr, teacher.tbr.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/short_string.h"

namespace tabloria {

inline constexpr int kMaxRecords = 3600;   // slots of every No index
inline constexpr int kMaxStudents = 3599;  // entry 3600 of a lesson's PN is not a student
inline constexpr int kMaxHours = 60;       // elective hours and elective classes
inline constexpr int kMaxChoices = 50;     // a student's LN and OE/OL/OH
inline constexpr int kShortPlacementSlot = 3600;

using IntegerType = Array1<int32_t, 3600>;
using Integer1Type = Array1<int32_t, 250>;
using ANType = Array1<int32_t, 50>;
using HourInts = Array1<int32_t, 60>;
using HourBytes = Array1<uint8_t, 60>;

struct LessonType {
  int32_t No;               //     0
  int32_t RecNo;            //     4
  ShortString<20> Id;       //     8 reserved identifier
  ShortString<30> Lesson;   //    29 name
  ShortString<12> SLesson;  //    60 short name
  ShortString<20> Group;    //    73 group label
  uint8_t Wl;               //    94 weekly hours 1..60
  uint8_t pad95;            //    95
  int32_t SX;               //    96 students who chose the lesson = used entries of SN
  int32_t PX;               //   100 second student count
  IntegerType SN;           //   104 Nos of those students, 1..SX
  IntegerType PN;           // 14504 PN[s] = group of student No s; PN[3600] short flag
  int32_t GX;               // 28904 1 once groups were formed
  int32_t gr_mx;            // 28908 most students per group, 0 = not set
  int32_t gr_mn;            // 28912 least students per group, 0 = not set
  int32_t grc;              // 28916 number of groups
  Array1<int32_t, 60> TL;   // 28920 TL[g] = No of placed group with GroupNo g
  Array1<uint8_t, 60> MV;   // 29160 carried unchanged
  int32_t te_mx;            // 29220 groups that may start in one hour; 0 = 100, <0 = any
  int32_t lock1;            // 29224 reserved
  int32_t lock2;            // 29228 reserved
};

static_assert(sizeof(LessonType) == 29232);
static_assert(offsetof(LessonType, Lesson) == 29 && offsetof(LessonType, SLesson) == 60);
static_assert(offsetof(LessonType, Group) == 73 && offsetof(LessonType, Wl) == 94);
static_assert(offsetof(LessonType, SX) == 96 && offsetof(LessonType, PX) == 100);
static_assert(offsetof(LessonType, SN) == 104 && offsetof(LessonType, PN) == 14504);
static_assert(offsetof(LessonType, GX) == 28904 && offsetof(LessonType, gr_mx) == 28908);
static_assert(offsetof(LessonType, gr_mn) == 28912 && offsetof(LessonType, grc) == 28916);
static_assert(offsetof(LessonType, TL) == 28920 && offsetof(LessonType, MV) == 29160);
static_assert(offsetof(LessonType, te_mx) == 29220 && offsetof(LessonType, lock1) == 29224);
static_assert(offsetof(LessonType, lock2) == 29228);

struct ClssType {
  int32_t No;                    //   0
  int32_t RecNo;                 //   4
  ShortString<20> Id;            //   8 reserved
  ShortString<12> Clss;          //  29 class name
  uint8_t clc;                   //  42 weekly elective hours
  ShortString<250> filepathstr;  //  43 workbook of the class's students
  uint8_t pad294[2];             // 294
};

static_assert(sizeof(ClssType) == 296);
static_assert(offsetof(ClssType, Clss) == 29 && offsetof(ClssType, clc) == 42);
static_assert(offsetof(ClssType, filepathstr) == 43);

struct StudentType {
  int32_t No;                      //    0
  int32_t RecNo;                   //    4
  ShortString<20> Id;              //    8 student number, decimal digits
  ShortString<30> Student;         //   29 name and surname
  int32_t Clss;                    //   60 No of the class
  int32_t LX;                      //   64 chosen lessons = used entries of LN
  ANType LN;                       //   68 Nos of the chosen lessons
  int32_t CX;                      //  268 reserved
  HourInts TB;                     //  272 TB[h] = group attended in hour h
  HourBytes LK;                    //  512 LK[h] = 0: seat locked during a search
  int32_t OX;                      //  572 previous-year lessons
  Array1<ShortString<10>, 50> OE;  //  576 education years
  Array1<ShortString<30>, 50> OL;  // 1126 lesson names
  Array1<int32_t, 50> OH;          // 2676 weekly hours
};

static_assert(sizeof(StudentType) == 2876);
static_assert(offsetof(StudentType, Id) == 8 && offsetof(StudentType, Student) == 29);
static_assert(offsetof(StudentType, Clss) == 60 && offsetof(StudentType, LX) == 64);
static_assert(offsetof(StudentType, LN) == 68 && offsetof(StudentType, CX) == 268);
static_assert(offsetof(StudentType, TB) == 272 && offsetof(StudentType, LK) == 512);
static_assert(offsetof(StudentType, OX) == 572 && offsetof(StudentType, OE) == 576);
static_assert(offsetof(StudentType, OL) == 1126 && offsetof(StudentType, OH) == 2676);

struct RoomType {
  int32_t No;             //  0
  int32_t RecNo;          //  4
  ShortString<20> id;     //  8 reserved
  ShortString<30> Room;   // 29 room name
  ShortString<12> SRoom;  // 60 short name
  uint8_t pad73[3];       // 73
  HourInts TB;            // 76 TB[h] = group held in the room in hour h
};

static_assert(sizeof(RoomType) == 316);
static_assert(offsetof(RoomType, Room) == 29 && offsetof(RoomType, SRoom) == 60);
static_assert(offsetof(RoomType, TB) == 76);

struct TeacherType {
  int32_t No;              //   0
  int32_t RecNo;           //   4
  ShortString<20> Id;      //   8 reserved
  ShortString<30> Name;    //  29 name and surname
  ShortString<12> SName;   //  60 short name
  ShortString<40> Branch;  //  73 branch
  uint8_t pad114[2];       // 114
  HourInts TB;             // 116 TB[h] = group taught in hour h
};

static_assert(sizeof(TeacherType) == 356);
static_assert(offsetof(TeacherType, Name) == 29 && offsetof(TeacherType, SName) == 60);
static_assert(offsetof(TeacherType, Branch) == 73 && offsetof(TeacherType, TB) == 116);

}  // namespace tabloria
