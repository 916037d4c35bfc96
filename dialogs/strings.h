// String helpers and the library's last-resort failure report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

std::string Spaces(int count);
std::string RepeatChar(char ch, int count);
std::string TrimRight(const std::string& s);
std::string TrimLeft(const std::string& s);

extern int16_t LibraryErrorCode;
extern std::string FailedRoutine;

// The message text of a library error code (each begins and ends with a blank).
std::string LibraryErrorMessage(int code);
// Returns only when LibraryErrorCode is 0; otherwise shows the fatal screen and
// ends the program with exit code 0.
void ReportLibraryError();
// Back to start-up values.
void InitLibraryErrors();
// A name as a message shows it: control characters (C0, DEL, C1) and bytes
// that are no UTF-8 as \xNN, a backslash as \\; shown raw, an escape
// sequence in a name would reach the terminal.
std::string PrintableName(const std::string& name);
// The length of the whole, shortest-form UTF-8 sequence of 2 to 4 bytes that
// starts at s[i] and is no C1 control; 0 where the bytes there are none.
// Reads nothing past s[n - 1]. Async-signal-safe.
size_t Utf8SequenceAt(const char* s, size_t i, size_t n);
