/*
 * Tests the number text helpers under a comma-decimal locale. FormatFixed always writes a point.
 * ParseTypedNumber reads a number with an optional prefix and one expected unit. Numbered puts a
 * count into a printf-style sentence without cutting it. CommaLocale switches the C library to a
 * comma-decimal locale for each test's scope, so the point and comma checks run where the library
 * itself writes commas.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace orvx {
namespace {

/// Runs a body under a comma-decimal C locale when the machine has one, and restores "C".
class CommaLocale {
public:
  // Takes the first listed locale that setlocale accepts. When none is installed, m_active stays
  // false and the test body still runs under the current locale.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_ALL, name)) {
        m_active = true;
        break;
      }
    }
  }
  // Restores "C" even when no locale was switched, so every later test starts from the default.
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool Active() const { return m_active; }

private:
  bool m_active = false;
};

TEST(NumberText, FormatsWithAPointWhateverTheLocale) {
  CommaLocale locale;
  EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
  // -0.04 rounds to zero at one decimal, and the sign is dropped rather than giving "-0.0".
  EXPECT_EQ(FormatFixed(-0.04, 1), "0.0") << "no negative zero";
  EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
  EXPECT_EQ(FormatFixed(-60, 0), "-60");
}

TEST(NumberText, ParsesTypedNumbersWithOnlyTheirUnit) {
  CommaLocale locale;
  struct Case {
    const char* text;
    const char* unit;
    const char* prefix;
    std::optional<double> value;
  } cases[] = {
      {"3.5", "dB", "", 3.5},           {"3,5", "dB", "", 3.5},           {" -6 dB ", "dB", "", -6.0},
      {"+2db", "dB", "", 2.0},          {"1250Hz", "Hz", "", 1250.0},     {"1:2.5 ", " ", "1:", 2.5},
      {"2.5", " ", "1:", 2.5},          {"3.5x", "dB", "", std::nullopt}, {"3.5 dBx", "dB", "", std::nullopt},
      {"loud", "dB", "", std::nullopt}, {"", "dB", "", std::nullopt},     {"1.2.3", "", "", std::nullopt},
      {"5 ms", " ms", "", 5.0},         {"-", "", "", std::nullopt},
  };
  // A comma is accepted as the decimal mark, and surrounding spaces and a sign are allowed. The
  // unit matches regardless of case ("+2db" against dB), and the prefix is optional: "1:2.5 " and
  // "2.5" both give 2.5. Text after the unit, a second point, an empty text or a lone "-" gives
  // nullopt.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseTypedNumber(c.text, c.unit, c.prefix), c.value) << c.text;
  }
}

TEST(NumberText, CommaLocaleIsReallyExercisedWhenAvailable) {
  CommaLocale locale;
  // Fails rather than skips without a comma locale, because otherwise the other tests would pass
  // without ever meeting a comma.
  ASSERT_TRUE(locale.Active()) << "no de_DE.UTF-8 locale: run scripts/install-deps";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
  // Proves the switch took effect: the C library itself now writes "1,5", yet FormatFixed still
  // writes "1.5".
  ASSERT_STREQ(buffer, "1,5") << "the C library formats with a comma here";
  EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
  EXPECT_EQ(ParseTypedNumber("3.5"), 3.5);
}

// The operator's messages carry their count in a sentence; before, anything past 31 bytes was cut,
// in English mid-word and in Chinese (three bytes a character) mid-character.
TEST(NumberText, NumberedGivesTheWholeTextInBothLanguages) {
  struct Case {
    const char* format;
    int n;
    const char* whole;
  } cases[] = {
      {"%d values of the scene lay outside their range and were moved into it.", 1234,
       "1234 values of the scene lay outside their range and were moved into it."},
      {"场景中有 %d 个值超出范围，已调整到范围内。", 7, "场景中有 7 个值超出范围，已调整到范围内。"},
      {"%d 个值不同。", -2147483647, "-2147483647 个值不同。"},
      {"PLK-700-%02d", 3, "PLK-700-03"},
      {"CH% d", 1, "CH 1"},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Numbered(c.format, c.n), c.whole) << c.format;
}

TEST(NumberText, FormatFixedHoldsEveryDigitOfTheLargestNumbers) {
  // The double nearest 1e300 is not exactly ten to the 300th, so its later digits are not all
  // zero. That is why only the leading "10" and the ".0" ending are checked.
  const std::string huge = FormatFixed(1e300, 1);
  EXPECT_EQ(huge.size(), 303u) << "301 digits, the point and one decimal";
  EXPECT_EQ(huge.substr(0, 2), "10");
  EXPECT_EQ(huge.substr(huge.size() - 2), ".0");
  EXPECT_EQ(FormatFixed(-1.7976931348623157e308, 0).size(), 310u) << "the sign and 309 digits";
}

}  // namespace
}  // namespace orvx
