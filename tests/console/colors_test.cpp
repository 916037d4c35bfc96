/*
 * Checks the name and letter code of each of the sixteen colours, how larger numbers wrap onto
 * them, and how numbers are padded to a width.
 */
#include <gtest/gtest.h>

#include "console/colors.h"

TEST(Colors, NamesAndLettersForEveryNumber) {
  const char* names[16] = {"Black", "Blue",      "Green",      "Cyan",      "Red",      "Magenta",
                           "Brown", "LightGray", "Gray",       "LightBlue", "LightGreen",
                           "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"};
  // The upper eight repeat the lower eight with a plus: 3 is BG, 11 is BG+.
  const char* letters[16] = {"N",  "B",  "G",  "BG",  "R",  "RB",  "GR",  "W",
                             "N+", "B+", "G+", "BG+", "R+", "RB+", "GR+", "W+"};
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(ColorName(n), names[n]) << n;
    EXPECT_EQ(ColorLetters(n), letters[n]) << n;
  }
}

TEST(Colors, NumbersBeyondFifteenWrapModSixteen) {
  EXPECT_EQ(ColorName(16), "Black");
  // 30 - 16 = 14; the wrap keeps the bright half, where mod 8 would give 6, Brown.
  EXPECT_EQ(ColorName(30), "Yellow");
  EXPECT_EQ(ColorLetters(99), "BG");  // 99 = 6 * 16 + 3
  EXPECT_EQ(ColorLetters(24), "N+");
}

// The width is a minimum and the sign counts towards it, so -12 in width 2 keeps all three
// characters.
TEST(Colors, IntTextPadsOnTheLeftAndNeverCuts) {
  struct Case {
    int value, width;
    const char* text;
  } cases[] = {
      {5, 2, " 5"},  {123, 2, "123"}, {0, 3, "  0"},     {-4, 3, " -4"},
      {-1, 2, "-1"}, {-12, 2, "-12"}, {7, 0, "7"},       {-32768, 2, "-32768"},
      {32767, 6, " 32767"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntText(static_cast<int16_t>(c.value), c.width), c.text) << c.value << "/" << c.width;
}
