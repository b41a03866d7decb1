#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/plural_rule.h"

namespace corvandel::i18n {
namespace {

constexpr std::string_view kPolish =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

TEST(PluralRule, FormsOfTheCatalogsRules) {
  const struct {
    std::string_view header;
    std::vector<std::pair<std::uint64_t, unsigned>> forms;  // n, form
  } rows[] = {
      {kPolish, {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {13, 2}, {14, 2}, {21, 2},
                 {22, 1}, {24, 1}, {25, 2}, {101, 2}, {102, 1}, {112, 2}, {122, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {101, 1}}},
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      // Arabic's six forms, and blanks anywhere.
      {" nplurals = 6 ; plural = (n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 :"
       " n%100>=11 ? 4 : 5) ;",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}}},
      // ! and arithmetic, a ternary in a ternary's condition.
      {"nplurals=3; plural=!(n-1) ? 0 : (n*2/4+1 > 3 ? 2 : 1);",
       {{1, 0}, {2, 1}, {5, 1}, {6, 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.header));
    const std::optional<PluralRule> rule = PluralRule::parse(row.header);
    ASSERT_TRUE(rule.has_value());
    for (const auto& [n, form] : row.forms) {
      SCOPED_TRACE(n);
      EXPECT_EQ(rule->formFor(n), form);
    }
  }
  EXPECT_EQ(PluralRule().formFor(1), 0u);
  EXPECT_EQ(PluralRule().formFor(0), 1u);
}

TEST(PluralRule, MalformedRulesAreRefusedAndWildOnesStayInRange) {
  for (const std::string_view header :
       {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=17; plural=0;",
        "nplurals=x; plural=0;", "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n ? 1;", "nplurals=2; plural=m;", "nplurals=2; plural=1 2;"}) {
    SCOPED_TRACE(std::string(header));
    EXPECT_FALSE(PluralRule::parse(header).has_value());
  }
  // Nesting past any real rule is refused rather than spending the stack.
  EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(100000, '(') + "n" +
                                 std::string(100000, ')') + ";")
                   .has_value());
  // A form past the last, and a division by zero, give form 0.
  const std::optional<PluralRule> wild = PluralRule::parse("nplurals=2; plural=n+5;");
  ASSERT_TRUE(wild.has_value());
  EXPECT_EQ(wild->formFor(3), 0u);
  const std::optional<PluralRule> zero = PluralRule::parse("nplurals=2; plural=1 % (n-1);");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->formFor(1), 0u);
}

}  // namespace
}  // namespace corvandel::i18n
