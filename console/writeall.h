// Writing to a descriptor until all is out: partial writes continued, an
// interrupted write retried. Async-signal-safe, so the terminal's emergency
// restore may use it.
#pragma once
#include <cstddef>

// False (errno says why) once a write fails.
bool WriteAll(int fd, const char* data, size_t size);
