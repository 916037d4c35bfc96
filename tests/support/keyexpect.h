// Key codes compared in tests and shown by name when they differ ("Alt-F (160)").
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"

// Taken as long so that int sums of key constants and wider codes pass unchanged.
inline std::string KeyText(long k) {
  const std::string number = std::to_string(k);
  if (k < 0 || k > static_cast<KeyCode>(~KeyCode{0})) return number;
  const std::string name = KeyName(static_cast<KeyCode>(k));
  return name == number ? name : name + " (" + number + ")";
}

inline ::testing::AssertionResult SameKey(const char* actualExpr, const char* expectedExpr,
                                          long actual, long expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is " << KeyText(actual) << ", expected "
                                       << expectedExpr << ": " << KeyText(expected);
}

#define EXPECT_KEY_EQ(actual, expected) EXPECT_PRED_FORMAT2(SameKey, actual, expected)
