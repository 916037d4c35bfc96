/*
 * Checks the readable names of key codes and the failure messages built from them. KeyName has to
 * give a different name to each code from 0 to 255, falling back to the plain number where there
 * is no key, so that a failed comparison points to exactly one key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/keymap.h"
#include "console/keys.h"
#include "keyexpect.h"

TEST(KeyName, HowEachKindOfKeyIsWritten) {
  // Printable characters are quoted, except the space, which would be hard to see. The function
  // keys of a block run in order, so CtrlF1 + 4 is Ctrl-F5.
  const std::pair<int, const char*> cases[] = {
      {key::AltQ, "Alt-Q"},       {key::AltP, "Alt-P"},         {key::AltA, "Alt-A"},
      {key::AltL, "Alt-L"},       {key::AltZ, "Alt-Z"},         {key::AltM, "Alt-M"},
      {key::AltF, "Alt-F"},       {key::F1, "F1"},              {key::F10, "F10"},
      {key::ShiftF1, "Shift-F1"}, {key::CtrlF1 + 4, "Ctrl-F5"}, {key::AltF1 + 9, "Alt-F10"},
      {key::CtrlA, "Ctrl-A"},     {key::CtrlZ, "Ctrl-Z"},       {key::Backspace, "Backspace"},
      {key::Tab, "Tab"},          {key::Enter, "Enter"},        {key::Esc, "Esc"},
      {key::BackTab, "Shift-Tab"}, {key::Left, "Left"},         {key::PgDn, "PgDn"},
      {key::CtrlPgUp, "Ctrl-PgUp"}, {245, "Ctrl-PgDn"},         {' ', "Space"},
      {'a', "'a'"},               {'~', "'~'"},                 {0, "0"},
      {28, "28"},                 {127, "127"},                 {153, "153"},
      {196, "196"},               {241, "241"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyName(static_cast<KeyCode>(code)), name) << code;
}

TEST(KeyName, AltKeysAsTheDecoderMakesThemAndNoNameTwice) {
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789-="))
    EXPECT_EQ(KeyName(AltCharKeyCode(static_cast<uint8_t>(c))),
              std::string("Alt-") + static_cast<char>(std::toupper(c)));
  std::map<std::string, int> seen;
  for (int k = 0; k <= 255; ++k) {
    // On a clash emplace keeps the first entry, so the message can name both codes.
    auto [it, fresh] = seen.emplace(KeyName(static_cast<KeyCode>(k)), k);
    EXPECT_TRUE(fresh) << it->first << " for " << it->second << " and " << k;
  }
}

TEST(KeyName, AFailedKeyComparisonNamesBothKeys) {
  // Called directly, so that the failure can be inspected without failing this test.
  const ::testing::AssertionResult r = SameKey("got", "want", key::AltF, key::Enter);
  EXPECT_FALSE(r);
  EXPECT_STREQ(r.message(), "got is Alt-F (160), expected want: Enter (13)");
  EXPECT_TRUE(SameKey("got", "want", key::F1, key::F1));
  EXPECT_EQ(KeyText(300), "300");  // beyond the codes a key can have
}
