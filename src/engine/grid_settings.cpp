/*
 * Copies four settings out of the table record and back into it. Typed text is parsed in full,
 * then passed to the numeric overload, which makes all its checks before the first write, so a
 * refusal leaves the record as it was.
 */
#include "engine/grid_settings.h"

#include <stdexcept>

#include "common/text.h"
#include "data/school_records.h"

namespace tabloria {

GridSettings ReadGridSettings(const TableType& table) {
  return {table.ClassCount, table.GroupMin, table.GroupMax, table.MissingLimit};
}

std::string ApplyGridSettings(TableType& table, const GridSettings& s) {
  // Tested first, so 61 classes with a negative limit gets this text.
  if (s.class_count > kMaxHours) return kClassCountRefusal;
  if (s.class_count < 0 || s.group_min < 0 || s.group_max < 0 || s.missing_limit < 0) {
    return "Sayılar eksi olamaz !";
  }
  table.ClassCount = s.class_count;
  table.GroupMin = s.group_min;
  table.GroupMax = s.group_max;
  table.MissingLimit = s.missing_limit;
  return {};
}

std::string ApplyGridSettings(TableType& table, const GridSettingsTexts& typed) {
  std::array<int, 4> v{};
  for (size_t i = 0; i < typed.size(); ++i) {
    try {
      v[i] = TextToInt(typed[i]);
    } catch (const std::invalid_argument&) {
      return kNotANumberRefusal;
    }
  }
  return ApplyGridSettings(table, GridSettings{v[0], v[1], v[2], v[3]});
}

}  // namespace tabloria
