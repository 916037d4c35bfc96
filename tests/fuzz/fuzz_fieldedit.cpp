// The field editor and READ against any picture, value and keys. Input: a
// flag byte, a picture length and that many picture bytes (mapped onto the
// template characters and a few literals), a value length and the value, then
// the keys. Whatever is typed, a string field comes back as long as its
// picture, a number stays finite, the cursor stays in the field, nothing is
// written outside the field and the mode indicator, and a READ leaves its
// list empty. With flag 64 the string field scrolls: a quarter of its width
// shows, and nothing may be drawn beyond those cells.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../dialogs/dialogs_support.h"
#include "console/console.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "harness.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_fieldedit: %s %s\n", what, detail.c_str());
  std::abort();
}

constexpr int kRow = 7, kCol = 3;  // library position of the field

struct Input {
  const uint8_t* p;
  size_t n, at = 0;
  uint8_t Byte() { return at < n ? p[at++] : 0; }
  std::string Bytes(size_t len) {
    std::string s;
    while (len-- > 0 && at < n) s += static_cast<char>(p[at++]);
    return s;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char kPictureChars[] = "!#9ALXY.,-()@Z ";
  Input in{data, size};
  const uint8_t flags = in.Byte();
  const bool numeric = flags & 1, atEnd = flags & 2, clear = flags & 4, bwz = flags & 8,
             useRead = flags & 16, scrolls = !numeric && !useRead && (flags & 64);
  std::string pic;
  for (uint8_t len = in.Byte() % 60; len > 0; --len)
    pic += kPictureChars[in.Byte() % (sizeof kPictureChars - 1)];
  std::string value = in.Bytes(in.Byte() % 70);
  const std::string original = value;
  const int width = static_cast<int>(in.Byte() % 60);
  const int decimals = in.Byte() % 4;
  // Key codes from the bytes; 0x7F, which no terminal key delivers, makes the
  // next byte a typed code page 437 character.
  std::vector<KeyCode> keys;
  for (size_t i = in.at; i < size; ++i)
    keys.push_back(data[i] == 0x7F && i + 1 < size ? TypedKey(data[++i]) : KeyCode{data[i]});
  keys.push_back(key::Esc);  // every run ends

  FreshLibrary();
  OverwriteMode = !(flags & 32);
  for (int r = 1; r <= 25; ++r) PutTextAt(1, r, 0x1E, std::string(80, '.'));
  SavedScreen before;
  SaveScreen(before);

  double number = 0;
  if (numeric) {
    double v = 0;
    if (ReadNumber(TrimLeft(TrimRight(value)), v)) number = v;
  }
  int fieldLen = 0;
  Outcome o;
  if (useRead) {
    o = RunCall(
        [&] {
          if (numeric)
            GetNumber(kRow, kCol, number, width, decimals, bwz ? "@Z" + pic : pic);
          else
            GetString(kRow, kCol, value, width, pic);
          ReadGets();
        },
        keys);
    if (GetCount() != 0) Fail("READ left GETs behind");
    fieldLen = 80;  // the registration normalises the picture; only the row is checked
  } else {
    GotoCell(kCol + 1, kRow + 1);
    bool carry = atEnd;
    // As READ passes it: a numeric picture gives the width.
    const int w = numeric && !pic.empty() ? static_cast<int>(pic.size()) : width;
    std::string editPic = pic;
    if (!numeric && pic.size() >= 2 && pic[0] == '@' && (pic[1] == '!' || pic[1] == 'A'))
      editPic = std::string(static_cast<size_t>(w), pic[1]);
    if (!numeric && static_cast<int>(editPic.size()) > w) editPic.resize(static_cast<size_t>(w));
    if (editPic.empty()) editPic = std::string(static_cast<size_t>(w), numeric ? '#' : 'X');
    const int shown = scrolls ? std::max(1, w / 4) : 0;
    if (scrolls) editPic = std::string(static_cast<size_t>(w), 'X');
    fieldLen = scrolls && shown < w ? shown : static_cast<int>(editPic.size());
    o = RunCall(
        [&] {
          EditField(numeric ? FieldVar{nullptr, &number} : FieldVar{&value, nullptr},
                    scrolls ? editPic : pic, numeric ? 'N' : 'S', w, decimals, 0x4F, 0x70, carry,
                    atEnd, clear, bwz, shown);
        },
        keys);
    // A scrolling field gives back the text, padded to what it shows (or, as
    // any field, a longer value the visit left alone).
    if (scrolls && shown < w) {
      const bool kept = value == original && TrimRight(original).size() > static_cast<size_t>(w);
      if (!kept && (TrimRight(value).size() > static_cast<size_t>(w) ||
                    value.size() < static_cast<size_t>(shown)))
        Fail("scrolling field's text:", "\"" + value + "\"");
    } else if (!numeric && value.size() != editPic.size() &&
               !(value == original && TrimRight(original).size() > editPic.size())) {
      // A value longer than its field may come back untouched when the visit
      // left its text alone; anything else comes back as long as the picture.
      Fail("string not as long as its picture:", "\"" + value + "\" for \"" + editPic + "\"");
    }
    if (WhereRow() != kRow + 1 || WhereCol() < kCol + 1 ||
        (fieldLen > 0 && WhereCol() > kCol + fieldLen))
      Fail("cursor left the field");
  }
  if (o.kind != Outcome::Returned) Fail("the visit did not end on Esc");
  if (numeric && !std::isfinite(number)) Fail("number not finite");
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool field = r == kRow + 1 && c > kCol && c <= kCol + fieldLen;
      const bool indicator = r == 25 && c >= 70 && c <= 77;
      if (!field && !indicator && !(CellAt(c, r) == before.cells[r - 1][c - 1]))
        Fail("cell changed outside the field", std::to_string(c) + "," + std::to_string(r));
    }
  return 0;
}
