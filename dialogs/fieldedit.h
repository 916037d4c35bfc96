// The field editor: one field edited in place under its picture.
#pragma once
#include <cstdint>
#include <string>

#include "console/keys.h"

extern bool OverwriteMode;

// The keys that end a field edit, and what a READ then does. Each range of
// codes (first..last) shares its move; a key in no range stays in the field.
enum class ExitMove : uint8_t {
  Cancel,    // leave the form (Esc)
  Previous,  // the field before; on the first, end the form
  Next,      // the field after; on the last, end the form
  First,
  Last,
  End,  // end the form
};
struct ExitKey {
  KeyCode first, last;
  ExitMove move;
};
// The exit key's row; nullptr for a key that does not end a field edit.
const ExitKey* FindExitKey(KeyCode k);

// The key that ended the last field edit or READ.
extern KeyCode LastExitKey;

struct FieldVar {
  std::string* str = nullptr;  // string field ('S')
  double* num = nullptr;       // numeric field ('N')
};

// The most positions a string field that scrolls sideways holds.
constexpr int kLongestField = 4096;

// Called with the console cursor on the field's first cell. Returns the exit
// key, also stored in LastExitKey. A string field with `shown` cells fewer than
// its width shows that many and scrolls sideways under the cursor.
KeyCode EditField(FieldVar var, const std::string& picture, char kind, int width, int decimals,
                  uint8_t editAttr, uint8_t getAttr, bool& carry, bool cursorAtEnd,
                  bool clearOnFirstKey, bool blankWhenZero, int shown = 0);

// A string field's picture at its width: cut when longer, all "X" when empty.
std::string FitPicture(const std::string& picture, int width);
// FitPicture after "@!" and "@A", which become width times "!" or "A".
std::string StringPicture(const std::string& picture, int width);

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
