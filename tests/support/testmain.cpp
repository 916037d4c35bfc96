// main() of every test program: each test runs in a folder of its own, so no
// test reads what another left or writes into the tree it was started from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"

namespace {
class PrivateFolderPerTest : public ::testing::EmptyTestEventListener {
  std::string started_in_, folder_;

  void OnTestStart(const ::testing::TestInfo&) override {
    started_in_ = std::filesystem::current_path().string();
    folder_ = MakeTempDir("talvor-test");
    if (chdir(folder_.c_str()) != 0) {
      std::perror(folder_.c_str());
      std::abort();
    }
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(started_in_, ec);
    std::filesystem::remove_all(folder_, ec);
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateFolderPerTest);
  return RUN_ALL_TESTS();
}
