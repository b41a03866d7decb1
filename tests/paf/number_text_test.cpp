#include "paf/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace corvandel::paf {
namespace {

TEST(NumberText, CountFieldReadings) {
  struct Case {
    std::string field;
    std::int32_t count;
  };
  const Case cases[] = {
      {"0000001234", 1234},
      {"      1234", 1234},
      {"  12 34   ", 1234},
      {"\t12\n34", 1234},
      {"abcdefghij", 0},
      {"", 0},
      {"          ", 0},
      {"1E3", 1},
      {"12.7", 12},
      {"- 12", -12},
      {"  -12", -12},
      {"+7", 7},
      {"12-3", 12},
      {"--12", 0},
      {std::string("12\0" "34", 5), 12},
      {"9999999999", std::numeric_limits<std::int32_t>::max()},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-999999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field \"" + c.field + "\"");
    EXPECT_EQ(readNumber(c.field), c.count);
  }
}

}  // namespace
}  // namespace corvandel::paf
