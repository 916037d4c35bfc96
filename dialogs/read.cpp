// GET lists and READ: forms are built by registering GETs on the current list
// level and reading them; the input box is one such form.
#include "dialogs/read.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/strings.h"

int ListLevel = 1;
bool DefaultCursorAtEnd = false;
bool DefaultClearOnFirstKey = true;
bool ValidResult = false;
int GetMemoryFault = 0;

struct GetRecord {
  int row = 0, col = 0;
  FieldVar var;
  std::string picture;
  char kind = 'S';
  int width = 0, decimals = 0;
  std::string low, high;
  bool rangeCheck = false;
  ValidRoutine valid = nullptr;
  uint8_t getAttr = 0, editAttr = 0;
  bool cursorAtEnd = false, clearOnFirstKey = true, blankWhenZero = false;
  int lineWidth = 80;
  int shown = 0;  // cells of a field that scrolls sideways; 0: all of its width
};

namespace {
constexpr int kLevels = 255;
// Index 0 is unused; the list of a level lives for the whole run, its GETs
// until the READ of that level ends.
std::vector<std::unique_ptr<GetRecord>> lists[kLevels + 1];

std::vector<std::unique_ptr<GetRecord>>& Current() { return lists[ListLevel]; }

// Adds a GET to the current list. No memory for the record: the GET is
// silently left out. No memory for its picture: the fatal report.
void Register(int row, int col, FieldVar var, const std::string& picture, char kind, int width,
              int decimals, bool blankWhenZero) {
  std::unique_ptr<GetRecord> g;
  if (GetMemoryFault == 1)
    GetMemoryFault = 0;
  else
    g.reset(new (std::nothrow) GetRecord);
  if (!g) return;
  bool pictureCopied = false;
  if (GetMemoryFault == 2) {
    GetMemoryFault = 0;
  } else {
    try {
      g->picture = picture;
      pictureCopied = true;
    } catch (const std::bad_alloc&) {
    }
  }
  if (!pictureCopied) {
    LibraryErrorCode = 514;
    ReportLibraryError();
    return;
  }
  g->row = row;
  g->col = col;
  g->var = var;
  g->kind = kind;
  g->width = width;
  g->decimals = decimals;
  g->getAttr = GetFieldAttr;
  g->editAttr = GetEditAttr;
  g->cursorAtEnd = DefaultCursorAtEnd;
  g->clearOnFirstKey = DefaultClearOnFirstKey;
  g->blankWhenZero = blankWhenZero;
  g->lineWidth = LineWidth;
  try {
    Current().push_back(std::move(g));
  } catch (const std::bad_alloc&) {
  }
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

// The range, then the valid routine. The record may be gone once the valid
// routine has run (it may read lists of its own), so it is not touched after.
bool CheckField(const GetRecord& g) {
  ValidResult = false;
  if (g.rangeCheck) {
    bool ok;
    if (g.kind == 'N') {
      double lo = 0, hi = 0;
      ok = ReadNumber(Trim(g.low), lo) && ReadNumber(Trim(g.high), hi) && *g.var.num >= lo &&
           *g.var.num <= hi;
    } else {
      const std::string v = TrimRight(*g.var.str);
      ok = !(v < g.low) && !(v > g.high);
    }
    if (!ok) return false;
    ValidResult = true;
  }
  if (g.valid)
    g.valid();
  else
    ValidResult = true;
  return ValidResult;
}
}  // namespace

int SelectGetList(int level) {
  if (level >= 1 && level <= kLevels) ListLevel = level;
  return ListLevel;
}

void GetString(int row, int col, std::string& var, int width, const std::string& picture) {
  const bool keepAtEnd = DefaultCursorAtEnd, keepClear = DefaultClearOnFirstKey;
  width = std::clamp(width, 0, 255);
  std::string pic;
  if (picture.size() >= 2 && picture[0] == '@' && (picture[1] == 'E' || picture[1] == 'K')) {
    // One function per picture: what follows it is only cut or filled.
    (picture[1] == 'E' ? DefaultCursorAtEnd : DefaultClearOnFirstKey) = true;
    pic = FitPicture(picture.size() > 3 ? picture.substr(3) : "", width);
  } else {
    pic = StringPicture(picture, width);
  }
  Register(row, col, FieldVar{&var, nullptr}, pic, 'S', width, 0, false);
  DefaultCursorAtEnd = keepAtEnd;
  DefaultClearOnFirstKey = keepClear;
  const uint8_t keepSay = SayAttr;
  SayAttr = GetFieldAttr;
  ShowStringField(row, col, var, width, pic);
  SayAttr = keepSay;
}

void GetNumber(int row, int col, double& var, int width, int decimals, const std::string& picture) {
  width = std::clamp(width, 0, 255);
  std::string pic = picture;
  const bool blankWhenZero = pic.compare(0, 2, "@Z") == 0;
  if (blankWhenZero) pic.erase(0, 2);
  if (pic.empty()) {
    pic = DefaultNumberPicture(width, decimals);
  } else {
    width = static_cast<int>(std::min<size_t>(pic.size(), 255));
    pic.resize(static_cast<size_t>(width));
  }
  Register(row, col, FieldVar{nullptr, &var}, pic, 'N', width, decimals, blankWhenZero);
  const uint8_t keepSay = SayAttr;
  SayAttr = GetFieldAttr;
  ShowNumberField(row, col, var, width, decimals, blankWhenZero ? "@Z" + pic : pic);
  SayAttr = keepSay;
}

void GetScrollingString(int row, int col, std::string& var, int shown, int capacity) {
  shown = std::clamp(shown, 1, 255);
  capacity = std::clamp(capacity, shown, kLongestField);
  Register(row, col, FieldVar{&var, nullptr}, RepeatChar('X', capacity), 'S', capacity, 0, false);
  if (GetRecord* g = LastGet()) g->shown = shown;
  const uint8_t keepSay = SayAttr;
  SayAttr = GetFieldAttr;
  ShowStringField(row, col, var, shown, RepeatChar('X', shown));
  SayAttr = keepSay;
}

GetRecord* LastGet() { return Current().empty() ? nullptr : Current().back().get(); }

void SetGetRange(const std::string& low, const std::string& high) {
  if (GetRecord* g = LastGet()) {
    g->low = low;
    g->high = high;
    g->rangeCheck = true;
  }
}

void SetGetValid(ValidRoutine routine) {
  if (GetRecord* g = LastGet()) g->valid = routine;
}

void ReadGets(int first) {
  const int keepWidth = LineWidth;
  // The READ holds on to its level, whatever its valid routines select.
  std::vector<std::unique_ptr<GetRecord>>& gets = Current();
  if (gets.empty()) return;
  bool carry = false;
  size_t cur = first > 0 && static_cast<size_t>(first) < gets.size() ? static_cast<size_t>(first) : 0;
  bool done = false;
  KeyCode k = 0;
  while (!done && cur < gets.size()) {
    const GetRecord& g = *gets[cur];
    LineWidth = g.lineWidth;
    GotoCell(g.col + 1, g.row + 1);
    if (!carry) carry = g.cursorAtEnd;
    CursorOn();
    k = EditField(g.var, g.picture, g.kind, g.width, g.decimals, g.editAttr, g.getAttr, carry,
                  g.cursorAtEnd, g.clearOnFirstKey, g.blankWhenZero, g.shown);
    CursorOff();
    const ExitKey* exit = FindExitKey(k);
    if (exit && exit->move == ExitMove::Cancel) {
      done = true;
    } else if (CheckField(g) && exit) {
      // gets may have changed size inside a valid routine; cur is checked above.
      const size_t last = gets.empty() ? 0 : gets.size() - 1;
      switch (exit->move) {
        case ExitMove::Previous:
          if (cur == 0) done = true;
          else --cur;
          break;
        case ExitMove::Next:
          if (cur >= last) done = true;
          else ++cur;
          break;
        case ExitMove::First: cur = 0; break;
        case ExitMove::Last: cur = last; break;
        case ExitMove::End:
        case ExitMove::Cancel: done = true; break;
      }
    }
  }
  // The key that ended this READ, even when a valid routine read another list.
  LastExitKey = k;
  gets.clear();
  LibraryErrorCode = -1;
  LineWidth = keepWidth;
  TextAttr = SayAttr;
}

namespace {
std::string InputBoxTelling(bool framed, int col, int row, int width, const std::string& prompt,
                            const std::string& deflt, int capacity, bool& escaped) {
  const int L = static_cast<int>(prompt.size());
  SavedScreen saved;
  SaveScreen(saved);
  qz_PushColors();
  if (col == -1) col = 39 - (L + width) / 2;
  if (row == -1) row = 12;
  if (framed) {
    FrameAttr = 71;
    FrameFillAttr = 23;
    DrawFrame(row - 1, col - 1, row + 1, col + L + width, kDoubleFrame);
    SetSayGetAttrs(78, 78);
    SayAt(row + 1, (col + L + width) / 2 - 6, "ESC to Cancel");
  }
  SetSayGetAttrs(30, 47);
  SayAt(row, col, prompt);
  std::string work = deflt;
  GetEditAttr = 47;
  const bool keepAtEnd = DefaultCursorAtEnd;
  DefaultCursorAtEnd = true;
  if (capacity > width)
    GetScrollingString(row, col + L, work, width, capacity);
  else
    GetString(row, col + L, work, width, RepeatChar('X', width));
  DefaultCursorAtEnd = keepAtEnd;
  ReadGets();
  escaped = LastExitKey == key::Esc;
  if (escaped) {
    work = deflt;
    LastExitKey = 0;
  }
  RestoreScreen(saved);
  qz_PopColors();
  return work;
}
}  // namespace

std::string InputBox(bool framed, int col, int row, int width, const std::string& prompt,
                     const std::string& deflt, int capacity) {
  bool escaped = false;
  return InputBoxTelling(framed, col, row, width, prompt, deflt, capacity, escaped);
}

std::string InputFileName(const std::string& prompt) {
  return Cp437StringToUtf8(InputBox(true, -1, -1, 40, prompt, Spaces(40), kFileNameCapacity));
}

std::string InputFileName(const std::string& prompt, const std::string& offered) {
  std::string typed = Utf8ToCp437(offered);
  if (typed.size() < 40) typed.resize(40, ' ');
  bool escaped = false;
  const std::string answer = InputBoxTelling(true, -1, -1, 40, prompt, typed, kFileNameCapacity, escaped);
  return escaped ? Spaces(40) : Cp437StringToUtf8(answer);
}

int GetCount() { return static_cast<int>(Current().size()); }

void InitGetLists() {
  for (auto& l : lists) l.clear();
  ListLevel = 1;
  DefaultCursorAtEnd = false;
  DefaultClearOnFirstKey = true;
  LastExitKey = 0;
  ValidResult = false;
  GetMemoryFault = 0;
}
