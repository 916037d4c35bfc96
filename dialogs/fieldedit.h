// The field editor: one field edited in place under its picture.
#pragma once
#include <cstdint>
#include <string>

extern bool OverwriteMode;

struct FieldVar {
  std::string* str = nullptr;  // string field ('S')
  double* num = nullptr;       // numeric field ('N')
};

// The most positions a string field that scrolls sideways holds.
constexpr int kLongestField = 4096;

// Called with the console cursor on the field's first cell. Returns the exit
// key, also stored in LastExitKey. A string field with `shown` cells fewer than
// its width shows that many and scrolls sideways under the cursor.
uint8_t EditField(FieldVar var, const std::string& picture, char kind, int width, int decimals,
                  uint8_t editAttr, uint8_t getAttr, bool& carry, bool cursorAtEnd,
                  bool clearOnFirstKey, bool blankWhenZero, int shown = 0);

void ShowStringField(int row, int col, const std::string& value, int width,
                     const std::string& picture);
void ShowNumberField(int row, int col, double value, int width, int decimals,
                     const std::string& picture);
// The picture of a number field that has none: "#" on every position, with
// the point before the decimals.
std::string DefaultNumberPicture(int width, int decimals);

// A decimal number: optional sign, digits, optional fraction, nothing else.
// False (value untouched) for anything else, an empty text included.
bool ReadNumber(const std::string& text, double& value);

void InitFieldEditor();
