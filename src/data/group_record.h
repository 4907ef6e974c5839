// Layout of common.tbr: one elective group (students of one lesson, teacher, room, grid place).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/short_string.h"

namespace tabloria {

inline constexpr int kMaxGroupStudents = 249;

struct CommonType {
  int32_t No;                     //    0
  int32_t RecNo;                  //    4
  int32_t Lesson;                 //    8 No of the lesson
  int32_t Teacher;                //   12 No of the teacher, 0 = none
  int32_t Room;                   //   16 No of the room, 0 = none
  int32_t GroupNo;                //   20 number within the lesson, 1..grc
  int32_t StCount;                //   24 used entries of St
  Array1<int32_t, 249> St;        //   28 Nos of the group's students
  int32_t Missing;                // 1024 students the group may lack when accepted short
  Array1<uint8_t, 250> HourOpen;  // 1028 HourOpen[h] = 1: may occupy hour h (1..60 used)
  uint8_t pad1278[2];             // 1278
  int32_t Quota;                  // 1280 planned number of students
  int32_t Hour;                   // 1284 first hour occupied, 0 = not placed
  int32_t Column;                 // 1288 elective class occupied, 0 = not placed
  uint8_t Movable;                // 1292 0 = a search may not displace it
  uint8_t Placed;                 // 1293 1 while in the grid
  uint8_t pad1294[2];             // 1294
};

static_assert(sizeof(CommonType) == 1296);
static_assert(offsetof(CommonType, Lesson) == 8 && offsetof(CommonType, Teacher) == 12);
static_assert(offsetof(CommonType, Room) == 16 && offsetof(CommonType, GroupNo) == 20);
static_assert(offsetof(CommonType, StCount) == 24 && offsetof(CommonType, St) == 28);
static_assert(offsetof(CommonType, Missing) == 1024 && offsetof(CommonType, HourOpen) == 1028);
static_assert(offsetof(CommonType, Quota) == 1280 && offsetof(CommonType, Hour) == 1284);
static_assert(offsetof(CommonType, Column) == 1288 && offsetof(CommonType, Movable) == 1292);
static_assert(offsetof(CommonType, Placed) == 1293);

}  // namespace tabloria
