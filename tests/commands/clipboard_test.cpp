// The clipboard: copy, cut and paste of an object or a selection, within a
// design and into another one, each paste refused as a whole where it does
// not fit.
#include <gtest/gtest.h>

#include "commands/clipboard.h"
#include "design/history.h"
#include "design/selection.h"
#include "dialogs/fieldedit.h"
#include "fixture.h"

namespace {
// A framed pair of label and GET, a second GET outside, and a SAY far off.
// The reading order is ZIP, NAME.
int box, label, name, zip, far;
void Build() {
  FreshEditor();
  box = fx::Box(3, 3, 6, 30);
  label = fx::Say(4, 5, "Name:");
  zip = fx::Get(8, 5, "ZIP", 5, 'S');
  name = fx::Get(4, 12, "NAME", 10, 'S');
  far = fx::Say(20, 60, "Far");
  fx::Show(1, 1);
  ResetHistory();
}
// F3 over the box, its label and NAME (from (2, 2) to (7, 31)).
std::vector<uint8_t> SelectFrame() {
  return fx::Cat({fx::GoTo(2, 2), Keys({key::F3, ' '}), fx::GoTo(7, 31), Keys({key::Enter})});
}
// The slots in use whose object is `o` moved by (dr, dc).
int CountShifted(const ScreenObject& o, int dr, int dc) {
  int n = 0;
  for (int s = 1; s <= kMaxObjects; ++s) {
    const ScreenObject& p = ObjectTable[s];
    n += p.InUse && p.Kind == o.Kind && p.Text == o.Text && p.VarName == o.VarName &&
                 p.Top == o.Top + dr && p.Left == o.Left + dc && p.Bottom == o.Bottom + dr &&
                 p.Right == o.Right + dc && p.Foreground == o.Foreground &&
                 p.Background == o.Background && p.DoubleFrame == o.DoubleFrame
             ? 1
             : 0;
  }
  return n;
}
}  // namespace

TEST(Clipboard, CopyAndPasteASelectionAsOneUndoStep) {
  Build();
  const ScreenObject b = ObjectTable[box], l = ObjectTable[label], n = ObjectTable[name];
  RunMore(fx::Cat({SelectFrame(), Keys({key::AltW})}));
  // Copying changes nothing and leaves the selection standing.
  EXPECT_EQ(SelectedCount(), 3);
  EXPECT_EQ(UndoableSteps(), 0);
  ASSERT_EQ(Clipboard.objects.size(), 3u);

  // The upper-left corner of the group (3, 3) lands on the cursor.
  RunMore(fx::Cat({fx::GoTo(12, 40), Keys({key::CtrlV})}));
  EXPECT_EQ(ObjectsInUse(), 8);
  for (const ScreenObject* o : {&b, &l, &n}) EXPECT_EQ(CountShifted(*o, 9, 37), 1) << o->Text << o->VarName;
  // The pasted objects, and only they, are the selection; the new GET is read last.
  EXPECT_EQ(SelectedCount(), 3);
  EXPECT_TRUE(Selected[ObjectAt(12, 40)] && Selected[ObjectAt(13, 42)] && Selected[ObjectAt(13, 49)]);
  ASSERT_EQ(GetOrder.NextPosition, 4);
  EXPECT_EQ(ObjectTable[GetOrder.Entries[3]].Top, 13);
  EXPECT_EQ(fx::AllProblems(), "");

  // One paste, one step.
  EXPECT_EQ(UndoableSteps(), 1);
  RunMore(Keys({key::AltU}));
  EXPECT_EQ(ObjectsInUse(), 5);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(Clipboard, CutTakesTheObjectOutAndPastesItBackOnceThenAgain) {
  Build();
  const ScreenObject z = ObjectTable[zip];
  RunMore(fx::Cat({fx::GoTo(8, 7), Keys({key::CtrlX})}));
  EXPECT_FALSE(ObjectTable[zip].InUse);
  EXPECT_EQ(ObjectAt(8, 5), 0);
  EXPECT_EQ(GetOrder.NextPosition, 2);  // NAME alone is read now
  EXPECT_EQ(ScreenRow(8).substr(4, 5), "     ");
  EXPECT_EQ(UndoableSteps(), 1);
  EXPECT_EQ(fx::AllProblems(), "");

  // Pasted back in place, then a second copy at the cursor: the clipboard stays.
  RunMore(Keys({key::AltV, key::Esc}));
  EXPECT_EQ(CountShifted(z, 0, 0), 1);
  RunMore(fx::Cat({fx::GoTo(10, 1), Keys({key::CtrlV, key::Esc})}));
  EXPECT_EQ(CountShifted(z, 2, -4), 1);
  EXPECT_EQ(GetOrder.NextPosition, 4);
  EXPECT_EQ(fx::AllProblems(), "");
  // Undo takes back each paste, then the cut.
  RunMore(Keys({key::AltU, key::AltU, key::AltU}));
  EXPECT_TRUE(ObjectTable[zip].InUse);
  EXPECT_EQ(ObjectsInUse(), 5);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(Clipboard, LastsThroughANewScreenAndALoad) {
  ScopedWorkDir dir;
  Build();
  const ScreenObject b = ObjectTable[box], n = ObjectTable[name];
  RunMore(fx::Cat({Keys({key::AltF, "a.dat", key::Enter}), SelectFrame(), Keys({key::AltW})}));
  ASSERT_FALSE(ReadFileBytes("a.dat").empty());

  RunMore(Keys({key::AltN, 'Y', key::CtrlV}));
  EXPECT_EQ(ObjectsInUse(), 3);
  EXPECT_EQ(CountShifted(b, -2, -2), 1);  // at the cursor, (1, 1)
  EXPECT_EQ(GetOrder.NextPosition, 2);
  EXPECT_EQ(fx::AllProblems(), "");

  // Into a loaded design; at the objects' own place there they are refused.
  RunMore(fx::Cat({Keys({DropChanges(key::AltL), "a.dat", key::Enter}), fx::GoTo(12, 45), Keys({key::CtrlV})}));
  EXPECT_EQ(ObjectsInUse(), 8);
  EXPECT_EQ(CountShifted(n, 9, 42), 1);
  EXPECT_EQ(fx::AllProblems(), "");
  RunMore(Keys({key::AltV}));
  EXPECT_TRUE(ShowsMessage("Objects overlap")) << ScreenDump();
}

// Each refusal says why and leaves the design, the grid and the GET order as
// they were.
TEST(Clipboard, PasteRefusedAsAWhole) {
  struct Case {
    const char* what;
    int row, col;
    int fillTo;  // slots in use before pasting
    const char* message;
  } cases[] = {
      {"past the right edge", 10, 60, 0, "Coordinates are greater than boundary"},
      {"past the bottom", 23, 1, 0, "Coordinates are greater than boundary"},
      // The box and the label fit at (19, 45); NAME would land on "Far".
      {"the last object onto another", 19, 45, 0, "Objects overlap"},
      {"too few free slots", 12, 40, 98, "You have exceeded maximum items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto setup = [&] {
      Build();
      RunMore(fx::Cat({SelectFrame(), Keys({key::AltW, key::Esc})}));
      for (int i = ObjectsInUse(); i < c.fillTo; ++i) fx::Say(25, i % 80 + 1, "");
      fx::Show(c.row, c.col);
    };
    fx::StopsAtMessage(setup, Keys({key::CtrlV}), c.message);
    setup();
    const fx::Snapshot before = fx::Snap();
    RunMore(Keys({key::CtrlV, ' '}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(Clipboard, NothingToCopyOrPaste) {
  fx::StopsAtMessage(Build, Keys({key::CtrlV}), "The clipboard is empty");
  fx::StopsAtMessage(Build, fx::Cat({fx::GoTo(10, 10), Keys({key::AltW})}), "There is no object here");
  fx::StopsAtMessage(Build, fx::Cat({fx::GoTo(10, 10), Keys({key::CtrlX})}), "There is no object here");
  Build();
  RunMore(fx::Cat({fx::GoTo(10, 10), Keys({key::AltW, ' ', key::CtrlX, ' ', key::CtrlV, ' '})}));
  EXPECT_TRUE(Clipboard.objects.empty());
  EXPECT_EQ(ObjectsInUse(), 5);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Inside a form Ctrl-X and Ctrl-V keep their field-editing meanings (next
// field, insert and overwrite): the new SAY takes them as the form does.
TEST(Clipboard, FieldEditingKeysStayTheFormsOwn) {
  Build();
  const bool overwrite = OverwriteMode;
  RunMore(fx::Cat({fx::GoTo(12, 40), Keys({key::AltS, 'S', key::CtrlX, "Hi", key::Home, key::CtrlV, 'X', key::CtrlX})}));
  const int say = ObjectAt(12, 40);
  ASSERT_NE(say, 0) << ScreenDump();
  EXPECT_EQ(ObjectTable[say].Text, overwrite ? "XHi" : "Xi");
  EXPECT_TRUE(Clipboard.objects.empty());
  EXPECT_EQ(ObjectsInUse(), 6);
  EXPECT_EQ(fx::AllProblems(), "");
}
