// A fuzz target with undefined behaviour on purpose: the input "UB" followed
// by a byte overflows a signed int. The fuzz build must treat the report as
// a finding (a failing run), never print it and go on.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 3 && std::memcmp(data, "UB", 2) == 0) {
    volatile int big = INT_MAX;
    volatile int sum = big + (data[2] | 1);
    (void)sum;
  }
  return 0;
}
