// Layout of prog.tbr: the catalogue of programs (one program = one education year's timetable).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/short_string.h"

namespace tabloria {

static_assert(sizeof(int32_t) == 4 && sizeof(double) == 8);

struct ProgType {
  int32_t No;                  //   0 identity; also names the program folder
  int32_t RecNo;               //   4 position in prog.tbr
  ShortString<20> EduYear;     //   8 education year "2024-2025"
  ShortString<100> Name;       //  29 name of the program
  uint8_t pad130[2];           // 130
  int32_t Current;             // 132 1 for the open program
  ShortString<12> id;          // 136 reserved
  ShortString<20> Password;    // 149 reserved
  uint8_t pad170[6];           // 170
  double Dt1;                  // 176 creation date, days since 1899-12-30
  ShortString<12> Kurum_Kodu;  // 184 institution code (program 1 only)
  uint8_t pad197[3];           // 197
};

static_assert(sizeof(ProgType) == 200);
static_assert(offsetof(ProgType, EduYear) == 8 && offsetof(ProgType, Name) == 29);
static_assert(offsetof(ProgType, Current) == 132 && offsetof(ProgType, id) == 136);
static_assert(offsetof(ProgType, Password) == 149 && offsetof(ProgType, Dt1) == 176);
static_assert(offsetof(ProgType, Kurum_Kodu) == 184);

}  // namespace tabloria
