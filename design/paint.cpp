#include "design/paint.h"
#include "console/console.h"

namespace {
void Put(int col, int row, char ch) {
  if (!OnScreen(col, row)) return;
  GotoCell(col, row);
  PutChar(static_cast<uint8_t>(ch));
}

// The name over the object's columns, filled out with underscores.
void PaintName(const ScreenObject& o, const std::string& name) {
  for (int col = o.Left; col <= o.Right && col <= 80; ++col) {
    size_t i = static_cast<size_t>(col - o.Left);
    Put(col, o.Top, i < name.size() ? name[i] : '_');
  }
}

void PaintBox(const ScreenObject& o) {
  const std::string& f = o.DoubleFrame ? kDoubleFrame : kSingleFrame;
  const char across = f[kFrameTop], down = f[kFrameLeft];
  Put(o.Left, o.Top, f[kFrameTopLeft]);
  Put(o.Right, o.Top, f[kFrameTopRight]);
  for (int c = o.Left + 1; c <= o.Right - 1; ++c) {
    Put(c, o.Top, across);
    Put(c, o.Bottom, across);
  }
  for (int r = o.Top + 1; r <= o.Bottom - 1; ++r) {
    Put(o.Left, r, down);
    Put(o.Right, r, down);
  }
  Put(o.Left, o.Bottom, f[kFrameBottomLeft]);
  Put(o.Right, o.Bottom, f[kFrameBottomRight]);
  // A box one row high or one column wide is a line.
  if (o.Top == o.Bottom) {
    Put(o.Left, o.Top, across);
    Put(o.Right, o.Top, across);
  }
  if (o.Left == o.Right) {
    Put(o.Left, o.Top, down);
    Put(o.Left, o.Bottom, down);
  }
}
}  // namespace

void PaintObject(const ScreenObject& o) {
  SetForeground(o.Foreground);
  SetBackground(o.Background);
  switch (o.Kind) {
    case 'B': PaintBox(o); break;
    // A literal text shows as it is; past its end (an edit that kept the old
    // extent) the fill is the underscore too.
    case 'S': PaintName(o, o.SayKind == 'S' ? o.Text : o.VarName); break;
    case 'G': PaintName(o, o.VarName); break;
    default: break;
  }
}

void PaintDesign(const DesignModel& d) {
  SetForeground(d.State.ScreenForeground);
  SetBackground(d.State.ScreenBackground);
  ClearScreen();
  for (int s = 1; s <= kMaxObjects; ++s)
    if (d.Objects[s].InUse) PaintObject(d.Objects[s]);
  SetForeground(d.State.NewForeground);
  SetBackground(d.State.NewBackground);
}
