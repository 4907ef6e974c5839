// The engine settings of the "AYARLAR" dialog of the preparation screen: the elective class count
// and the group limits kept in table.tbr.
// Front ends may include this header: the screens and tabloria-cli call it directly.
#pragma once

#include <array>
#include <string>

#include "data/settings_records.h"

namespace tabloria {

struct GridSettings {
  int class_count = 0;
  int group_min = 0;
  int group_max = 0;
  int missing_limit = 0;
};

GridSettings ReadGridSettings(const TableType& table);

// The refusal of a class count beyond the grid's 60 columns.
inline constexpr const char* kClassCountRefusal =
    "Seçmeli Dersler için en fazla 60 sınıf kullanılabilir !";

// The refusal of a box that holds no whole number the table can keep: letters, or a number beyond
// 32 bits (which must not pass for 0 and slip past the class count's limit).
inline constexpr const char* kNotANumberRefusal = "Kutulara yalnızca sayı yazılabilir !";

// Stores the four values; a class count above 60 or a negative value is refused with a text to
// show and nothing is stored. Returns the empty text when stored.
std::string ApplyGridSettings(TableType& table, const GridSettings& s);

// The four boxes as typed, in the order of GridSettings; an empty box reads 0.
using GridSettingsTexts = std::array<std::string, 4>;
// Reads the typed boxes and stores them as above; a box that holds no whole number of 32 bits is
// refused with kNotANumberRefusal before anything else, and nothing is stored.
std::string ApplyGridSettings(TableType& table, const GridSettingsTexts& typed);

}  // namespace tabloria
