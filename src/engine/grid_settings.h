// The engine settings of the "AYARLAR" dialog of the preparation screen: the elective class count
// and the group limits kept in table.tbr.
#pragma once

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

// Stores the four values; a class count above 60 or a negative value is refused with a text to
// show and nothing is stored. Returns the empty text when stored.
std::string ApplyGridSettings(TableType& table, const GridSettings& s);

}  // namespace tabloria
