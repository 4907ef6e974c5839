// Layouts of the single-record files: table.tbr (grid), option.tbr (print), global.prg (machine).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/short_string.h"

namespace tabloria {

struct TableType {
  int32_t HourCount;                         //    0 elective hours in use
  int32_t ClassCount;                        //    4 elective classes in use
  int32_t PeriodUnit;                        //    8 periods per elective hour
  int32_t GroupMin;                          //   12 least students in a group
  int32_t MissingLimit;                      //   16 seats that may stay empty overall
  int32_t GroupMax;                          //   20 most students in a group, <= 0 = 200
  Array1<ShortString<20>, 60> ClassName;     //   24 elective class names
  Array1<ShortString<12>, 60> PeriodTime;    // 1284 period labels; entry 60 a caption
  Array1<Array1<int32_t, 18>, 7> WeekMap;    // 2064 [day][period] = elective hour
  Array1<Array1<uint8_t, 60>, 60> CellOpen;  // 2568 [hour][class] = 1: may receive a group
  Array1<Array1<int32_t, 60>, 60> Cell;      // 6168 [hour][class] = group No
};

static_assert(sizeof(TableType) == 20568);
static_assert(offsetof(TableType, GroupMax) == 20 && offsetof(TableType, ClassName) == 24);
static_assert(offsetof(TableType, PeriodTime) == 1284 && offsetof(TableType, WeekMap) == 2064);
static_assert(offsetof(TableType, CellOpen) == 2568 && offsetof(TableType, Cell) == 6168);

struct OptionType {
  ShortString<100> SchoolName1;  //   0
  ShortString<100> SchoolName2;  // 101
  ShortString<100> SchoolName3;  // 202
  ShortString<30> Title1Line1;   // 303
  ShortString<30> Title1Line2;   // 334
  ShortString<30> Title2Line1;   // 365
  ShortString<30> Title2Line2;   // 396
  uint8_t pad427;                // 427
  int32_t SurnameCol;            // 428 workbook column of the surname
  int32_t NameCol;               // 432 workbook column of the first name
  ShortString<100> PrintFont;    // 436
  uint8_t pad537[3];             // 537
  int32_t FontSize;              // 540
  int32_t LeftMargin;            // 544
  int32_t NumberCol;             // 548 workbook column of the student number
  uint8_t Reserved552;           // 552 1 in new records
  uint8_t pad553[3];             // 553
};

static_assert(sizeof(OptionType) == 556);
static_assert(offsetof(OptionType, SchoolName2) == 101 && offsetof(OptionType, SchoolName3) == 202);
static_assert(offsetof(OptionType, Title1Line1) == 303 && offsetof(OptionType, Title2Line2) == 396);
static_assert(offsetof(OptionType, SurnameCol) == 428 && offsetof(OptionType, NameCol) == 432);
static_assert(offsetof(OptionType, PrintFont) == 436 && offsetof(OptionType, FontSize) == 540);
static_assert(offsetof(OptionType, LeftMargin) == 544 && offsetof(OptionType, NumberCol) == 548);
static_assert(offsetof(OptionType, Reserved552) == 552);

struct GlobalType {
  int32_t SignedIn;                 //   0
  ShortString<8> EntryPassword;     //   4 upper case; empty = none
  uint8_t Reserved13[15];           //  13
  int32_t Reserved28;               //  28
  uint8_t NoPrompt;                 //  32 1 = do not ask for the password
  uint8_t pad33[3];                 //  33
  int32_t SiblingLink;              //  36 1 = pass data to the sibling product
  int32_t Reserved40[2];            //  40
  uint8_t Reserved48[61];           //  48
  uint8_t Reserved109[61];          // 109
  uint8_t Reserved170[62];          // 170
  int32_t LinkCount;                // 232 used entries of LinkedProgs, 0..20
  Array1<int32_t, 20> LinkedProgs;  // 236
};

static_assert(sizeof(GlobalType) == 316);
static_assert(offsetof(GlobalType, EntryPassword) == 4 && offsetof(GlobalType, NoPrompt) == 32);
static_assert(offsetof(GlobalType, SiblingLink) == 36 && offsetof(GlobalType, Reserved48) == 48);
static_assert(offsetof(GlobalType, LinkCount) == 232 && offsetof(GlobalType, LinkedProgs) == 236);

}  // namespace tabloria
