#include "engine/grid_settings.h"

#include "data/school_records.h"

namespace tabloria {

GridSettings ReadGridSettings(const TableType& table) {
  return {table.ClassCount, table.GroupMin, table.GroupMax, table.MissingLimit};
}

std::string ApplyGridSettings(TableType& table, const GridSettings& s) {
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

}  // namespace tabloria
