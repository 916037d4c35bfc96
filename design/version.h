// The program's version, as the banner, the F1 screen and --version show it
// (the manual page's title is held to it by tests/app/keytable_docs_test.cpp).
#pragma once
#include <string_view>

constexpr std::string_view kVersion = "2.0";
