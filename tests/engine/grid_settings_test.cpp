#include "engine/grid_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tabloria::testing {
namespace {

struct TypedCase {
  GridSettingsTexts typed;
  const char* refusal;  // "" when stored
};

class TypedSettings : public ::testing::TestWithParam<TypedCase> {};

// A box that holds no number the table can keep is refused, whatever its size: "99999999999" as
// the class count must not be read as 0 and slip past the 60 columns.
TEST_P(TypedSettings, StoreWholeNumbersOnlyAndChangeNothingOnARefusal) {
  const TypedCase& c = GetParam();
  TableType table{};
  table.ClassCount = 7, table.GroupMin = 5, table.GroupMax = 30, table.MissingLimit = 2;
  const TableType before = table;
  EXPECT_EQ(ApplyGridSettings(table, c.typed), c.refusal);
  if (*c.refusal != '\0') {
    EXPECT_EQ(std::memcmp(&table, &before, sizeof table), 0);
  } else {
    const GridSettings stored = ReadGridSettings(table);
    const int values[4] = {stored.class_count, stored.group_min, stored.group_max,
                           stored.missing_limit};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(std::to_string(values[i]), c.typed[i].empty() ? "0" : c.typed[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedSettings,
    ::testing::Values(TypedCase{{"12", "8", "", "3"}, ""},
                      TypedCase{{"60", "0", "2147483647", "0"}, ""},
                      TypedCase{{"61", "", "", ""}, kClassCountRefusal},
                      TypedCase{{"99999999999", "", "", ""}, kNotANumberRefusal},
                      TypedCase{{"12", "2147483648", "", ""}, kNotANumberRefusal},
                      TypedCase{{"12", "", "", "99999999999999999999"}, kNotANumberRefusal},
                      TypedCase{{"1x2", "", "", ""}, kNotANumberRefusal},
                      TypedCase{{"12", "", "-4", ""}, "Sayılar eksi olamaz !"}));

}  // namespace
}  // namespace tabloria::testing
