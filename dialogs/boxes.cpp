/*
 * Draws message, question and help boxes over the current screen. They set the shared colour
 * attributes freely between qz_PushColors and qz_PopColors, so each push needs its pop. Boxes that
 * wait for a key also save the screen before drawing and restore it after; ShowMessage and
 * DrawMessageBox leave that to their caller. Notice goes through MessageBox and DrawMessageBox to
 * ShowMessage.
 */
#include "dialogs/boxes.h"

#include <algorithm>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "dialogs/strings.h"

uint8_t GetEditAttr = 112;
int ColorStackDepth = 0;

namespace {
struct ColorSet {
  uint8_t frameFill, say, getField, getEdit, frame;
};
// ColorStackDepth is both the count and the index of the top entry, so entry 0 stays unused. A
// single MessageBox takes three of the ten levels, as the two functions under it push as well.
ColorSet colorStack[kColorStackDepth + 1];
}  // namespace

void InitBoxes() {
  GetEditAttr = 112;
  ColorStackDepth = 0;
}

void qz_PushColors() {
  if (ColorStackDepth < kColorStackDepth) {
    ++ColorStackDepth;
    colorStack[ColorStackDepth] = {FrameFillAttr, SayAttr, GetFieldAttr, GetEditAttr, FrameAttr};
    return;
  }
  FailedRoutine = "qz_PushColors";
  ReportLibraryError();
}

void qz_PopColors() {
  if (ColorStackDepth >= 1) {
    const ColorSet& c = colorStack[ColorStackDepth];
    FrameFillAttr = c.frameFill;
    SayAttr = c.say;
    GetFieldAttr = c.getField;
    GetEditAttr = c.getEdit;
    FrameAttr = c.frame;
    --ColorStackDepth;
    return;
  }
  FailedRoutine = "qz_PopColors";
  ReportLibraryError();
}

void ShowMessage(int row, int col, const std::string& text) {
  const int L = static_cast<int>(text.size());
  qz_PushColors();
  // Text of 20 characters starts at column 29, with the frame one cell outside it, at 28 and 49.
  if (col == -1) col = 39 - L / 2;
  if (row == -1) row = 12;
  FrameFillAttr = 31;
  FrameAttr = 31;
  DrawFrame(row - 1, col - 1, row + 1, col + L, kDoubleFrame);
  SetSayGetAttrs(78, 78);
  SayAt(row, col, text);
  qz_PopColors();
}

void DrawMessageBox(int row, int col, const std::string& text) {
  const int L = static_cast<int>(text.size());
  qz_PushColors();
  CursorOff();
  // Worked out here although ShowMessage would do it too, because the label below needs the real
  // position.
  if (col == -1) col = 39 - L / 2;
  if (row == -1) row = 12;
  ShowMessage(row, col, text);
  SetSayGetAttrs(28, 28);
  SayAt(row + 1, col + L / 2 - 7, "Press Any Key");
  qz_PopColors();
}

void MessageBox(int row, int col, const std::string& given) {
  // A centred box keeps to the screen: the middle of a long text (a path) goes.
  std::string text = given;
  // 37 + 3 + 37 is 77, the longest text kept whole; its frame then runs from column 0 to 78.
  if (col == -1 && text.size() > 77) text = text.substr(0, 37) + "..." + text.substr(text.size() - 37);
  SavedScreen saved;
  SaveScreen(saved);
  qz_PushColors();
  DrawMessageBox(row, col, text);
  WaitKeyCode();
  RestoreScreen(saved);
  qz_PopColors();
  CursorOn();
}

void MessageLines(const std::vector<std::string>& lines) {
  if (lines.size() <= 1) {
    MessageBox(-1, -1, lines.empty() ? std::string() : lines.front());
    return;
  }
  size_t widest = 13;  // "Press Any Key"
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  const int L = static_cast<int>(widest), n = static_cast<int>(lines.size());
  // Three lines give top 11: text on rows 11 to 13, frame on 10 and 14, the label on the lower
  // edge.
  const int col = 39 - L / 2, top = 12 - n / 2;
  SavedScreen saved;
  SaveScreen(saved);
  qz_PushColors();
  CursorOff();
  FrameFillAttr = 31;
  FrameAttr = 31;
  // The colour stack does not carry FrameFill, so it is put back by hand.
  const bool fill = FrameFill;
  FrameFill = true;
  DrawFrame(top - 1, col - 1, top + n, col + L, kDoubleFrame);
  FrameFill = fill;
  SetSayGetAttrs(78, 78);
  for (int i = 0; i < n; ++i) SayAt(top + i, col, lines[static_cast<size_t>(i)]);
  SetSayGetAttrs(28, 28);
  SayAt(top + n, col + L / 2 - 7, "Press Any Key");
  WaitKeyCode();
  RestoreScreen(saved);
  qz_PopColors();
  CursorOff();
}

void Notice(const std::string& text) {
  // A note shorter than its "Press Any Key" is widened, so the label sits
  // inside the frame instead of on its corners.
  const size_t widest = 14;
  std::string shown = text;
  if (shown.size() < widest) {
    // Five characters get 9 blanks, 4 before and 5 after.
    const size_t pad = widest - shown.size();
    shown = std::string(pad / 2, ' ') + shown + std::string(pad - pad / 2, ' ');
  }
  MessageBox(-1, -1, shown);
  CursorOff();
}

// Leaves one colour level pushed while the page is open; CloseHelpFrame with the same `saved` must
// follow.
void OpenHelpFrame(SavedScreen& saved, int top, int left, int bottom, int right) {
  qz_PushColors();
  SetSayGetAttrs(112, 7);
  SaveScreen(saved);
  FrameFillAttr = 240;
  FrameFill = true;
  DrawFrame(top, left, bottom, right, kSingleFrame);
}

void CloseHelpFrame(const SavedScreen& saved) {
  RestoreScreen(saved);
  qz_PopColors();
}

std::string WithCause(const std::string& message, const std::string& cause) {
  return cause.empty() ? message : message + " (" + cause + ")";
}

std::string ShownName(const std::string& path) { return Utf8ToCp437(PrintableName(path)); }

uint8_t AskKey(bool framed, int col, int row, const std::string& prompt) {
  const int L = static_cast<int>(prompt.size());
  SavedScreen saved;
  SaveScreen(saved);
  qz_PushColors();
  // The 8 is the length of " (Y/N): ", which is added to the prompt below.
  if (col == -1) col = 39 - (L + 8) / 2;
  if (row == -1) row = 12;
  SetSayGetAttrs(79, 79);
  FrameAttr = 78;
  FrameFillAttr = 79;
  if (framed) {
    DrawFrame(row - 1, col - 1, row + 1, col + L + 8, kDoubleFrame);
    SayAt(row + 1, col + (L - 6) / 2, "ESC to Cancel");
  }
  SetSayGetAttrs(47, 79);
  SayAt(row, col, prompt + " (Y/N): ");
  // GotoCell counts from 1 and SayAt from 0, so this is the prompt's last blank, just inside the
  // frame.
  GotoCell(col + L + 8, row + 1);
  SetCursorShape(3);
  uint8_t answer;
  for (;;) {
    const KeyCode k = WaitKeyCode();
    if (k == key::Esc || k == 'Y' || k == 'N' || k == 'y' || k == 'n') {
      // Lower case becomes upper case, 'y' (121) giving 'Y' (89). Esc comes back as 27, so a
      // caller that tests for 'Y' takes it as a no.
      answer = static_cast<uint8_t>(k == 'y' || k == 'n' ? k - 32 : k);
      break;
    }
  }
  RestoreScreen(saved);
  qz_PopColors();
  return answer;
}
