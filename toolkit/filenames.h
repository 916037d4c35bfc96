// File names. A name as the user types it follows DOS habits: a backslash
// separates directories as "/" does. Once normalized it is a path with "/"
// only, which is what the other helpers here take.
#pragma once
#include <string>

// Every backslash as "/".
std::string SlashSeparators(std::string name);
// A name as typed, as a path: trailing blanks go, backslashes become "/".
std::string NormalizeTypedName(const std::string& typed);
// The part after the last "/": dots in directory names ("../old.d/x") belong
// to no extension.
std::string FilePart(const std::string& path);
// Whether the file part holds a "." anywhere.
bool HasExtension(const std::string& path);
bool EndsWithSeparator(const std::string& path);
// "*" or "?" anywhere in the name.
bool HasWildcard(const std::string& name);
// Whether the path names anything, a dangling symbolic link included.
bool Exists(const std::string& path);
