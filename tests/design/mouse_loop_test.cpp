// The mouse in the editor: clicks move the cursor and answer point picks,
// drags draw boxes and selections, a double click edits, and pick lists take
// clicks and the wheel. Dialogs that cannot use it never see it.
#include <gtest/gtest.h>

#include "builders.h"
#include "console/mouse.h"
#include "design/history.h"
#include "design/model.h"
#include "design/render.h"
#include "design/selection.h"
#include "harness.h"

namespace {
constexpr int kPress = MouseEvent::Press, kRelease = MouseEvent::Release, kDrag = MouseEvent::Drag,
              kWheelDown = MouseEvent::WheelDown;

std::vector<MouseAt> Click(int at, int col, int row, long long ms = 0, int button = 1) {
  return {{at, kPress, button, col, row, ms}, {at, kRelease, button, col, row, ms}};
}
std::vector<MouseAt> Join(std::initializer_list<std::vector<MouseAt>> parts) {
  std::vector<MouseAt> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

int Say(int row, int col, const std::string& text) {
  int s = build::Enter(build::Say(build::kLowestFree, row, col, text, 7, 0));
  DrawObject(s);
  return s;
}
}  // namespace

TEST(MouseInTheEditor, ClickMovesTheCursorAndOutsideTheDesignDoesNothing) {
  FreshEditor();
  RunMoreWithMouse({}, Join({Click(0, 30, 12), Click(0, 95, 12), Click(0, 10, 26)}));
  EXPECT_EQ(Design.CursorCol, 30);
  EXPECT_EQ(Design.CursorRow, 12);
  EXPECT_EQ(MarkerCount(), 1);
  EXPECT_EQ(WhereCol(), 30);
}

TEST(MouseInTheEditor, LeftDragDrawsABoxRightDragSelects) {
  FreshEditor();
  // Press at (5, 3), drag through (12, 6), let go at (20, 8); then the box
  // asks single or double.
  RunMoreWithMouse(Keys({'Y'}), {{0, kPress, 1, 5, 3},
                                 {0, kDrag, 1, 12, 6},
                                 {0, kRelease, 1, 20, 8}});
  ASSERT_EQ(ObjectsInUse(), 1) << ScreenDump();
  const ScreenObject& box = ObjectTable[ObjectAt(3, 5)];
  EXPECT_EQ(box.Kind, 'B');
  EXPECT_EQ(box.Bottom, 8);
  EXPECT_EQ(box.Right, 20);
  EXPECT_TRUE(box.DoubleFrame);
  EXPECT_EQ(Design.CursorRow, 8);  // as Alt-B leaves it
  EXPECT_EQ(Design.CursorCol, 20);
  EXPECT_FALSE(ShowsAnywhere("Move cursor to opposite corner"));

  // A right drag around the box selects it; the model stays as it was.
  RunMoreWithMouse({}, {{0, kPress, 3, 2, 2}, {0, kRelease, 3, 30, 10}});
  EXPECT_TRUE(Selected[1]);
  EXPECT_EQ(SelectedCount(), 1);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST(MouseInTheEditor, ClicksAnswerPointPicks) {
  FreshEditor();
  // Alt-B, the instruction box, then a click on the opposite corner.
  RunMoreWithMouse(Keys({key::AltB, ' ', 'N'}), Click(2, 15, 6));
  ASSERT_EQ(ObjectsInUse(), 1) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].Bottom, 6);
  EXPECT_EQ(ObjectTable[1].Right, 15);
  // Alt-M on the box's corner, then a click on the new place.
  RunMoreWithMouse(Keys({key::AltM, ' '}), Click(2, 40, 10));
  EXPECT_EQ(ObjectTable[1].Top, 10);
  EXPECT_EQ(ObjectTable[1].Left, 40);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST(MouseInTheEditor, DoubleClickEditsASayOrGetOnlyWhenQuick) {
  FreshEditor();
  Say(4, 10, "Hello");
  // Two clicks 500 ms apart are two clicks.
  RunMoreWithMouse({}, Join({Click(0, 12, 4, 1000), Click(0, 12, 4, 1500)}));
  EXPECT_FALSE(ShowsAnywhere("(S)tring or (V)ariable:"));
  EXPECT_FALSE(ShowsAnywhere("Enter String:"));
  RunMoreWithMouse({}, Join({Click(0, 12, 4, 3000), Click(0, 12, 4, 3200)}));
  EXPECT_TRUE(ShowsAnywhere("Enter String:")) << ScreenDump();
}

TEST(MouseInTheEditor, DialogsThatCannotUseItNeverSeeIt) {
  FreshEditor();
  // A click while the quit question waits neither answers nor closes it.
  Outcome out = RunMoreWithMouse(Keys({key::AltQ}), Click(1, 40, 12));
  EXPECT_EQ(out.kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsAnywhere("Are you sure?")) << ScreenDump();
  // Nor does it stay behind for the loop: the cursor is where it was.
  FreshEditor();
  RunMoreWithMouse(Keys({key::AltQ, 'N'}), Click(1, 40, 12));
  EXPECT_EQ(Design.CursorCol, 1);
  EXPECT_EQ(Design.CursorRow, 1);
}

TEST(MouseInTheEditor, ADragShowsItsRectangleUntilLetGo) {
  FreshEditor();
  Say(4, 8, "x");
  GotoCell(1, 1);  // back on the marker, as a command leaves it
  // A left press at (5, 3) dragged to (12, 6): the outline stands, nothing
  // is made yet.
  RunMoreWithMouse({}, {{0, kPress, 1, 5, 3}, {0, kDrag, 1, 9, 5}, {0, kDrag, 1, 12, 6}});
  EXPECT_EQ(CharAt(5, 3), '\xDA');
  EXPECT_EQ(CharAt(12, 6), '\xD9');
  EXPECT_EQ(CharAt(8, 4), 'x');  // inside, untouched
  EXPECT_EQ(CharAt(9, 5), ' ');  // the earlier outline is gone
  EXPECT_EQ(ObjectsInUse(), 1);
  // A key ends the drag: the outline goes, nothing else happens.
  RunMore({key::Left});
  EXPECT_EQ(CharAt(5, 3), ' ');
  EXPECT_EQ(CharAt(12, 6), ' ');
  EXPECT_EQ(ObjectsInUse(), 1);
  EXPECT_EQ(CheckModelInvariants(), "");
  EXPECT_EQ(MarkerCount(), 1);
}

TEST(MouseInTheEditor, DraggingABoxCornerResizesItAndAGetsEndWidensIt) {
  FreshEditor();
  const int box = build::Enter(build::Box(build::kLowestFree, 3, 10, 8, 20, false, 7, 0));
  const int get = build::Enter(build::Get(build::kLowestFree, 12, 10, {'N', "QTY", 5, 0}, 0, 7));
  Say(15, 30, "x");
  RedrawDesign();
  ResetHistory();
  // The bottom-right corner from (20, 8) to (30, 10): the top-left stays. The
  // outline shows the new box while the button is down.
  RunMoreWithMouse({}, {{0, kPress, 1, 20, 8}, {0, kDrag, 1, 30, 10}});
  EXPECT_EQ(CharAt(10, 3), '\xDA');
  EXPECT_EQ(CharAt(30, 10), '\xD9');
  RunMoreWithMouse({}, {{0, kRelease, 1, 30, 10}});
  EXPECT_EQ(ObjectTable[box].Bottom, 10);
  EXPECT_EQ(ObjectTable[box].Right, 30);
  EXPECT_EQ(ObjectTable[box].Top, 3);
  EXPECT_EQ(ObjectTable[box].Left, 10);
  EXPECT_EQ(CharAt(20, 8), ' ');  // the old corner is gone
  EXPECT_EQ(ObjectsInUse(), 3);    // no new box was drawn
  EXPECT_EQ(UndoableSteps(), 1);
  EXPECT_EQ(CheckModelInvariants(), "");

  // The GET's last cell from column 14 to 21 (another row on the way does not
  // count): width 12.
  RunMoreWithMouse({}, {{0, kPress, 1, 14, 12}, {0, kDrag, 1, 18, 13}, {0, kRelease, 1, 21, 13}});
  EXPECT_EQ(ObjectTable[get].DisplayLength, 12);
  EXPECT_EQ(ObjectTable[get].Right, 21);
  EXPECT_EQ(ObjectTable[get].Top, 12);
  EXPECT_EQ(UndoableSteps(), 2);
  EXPECT_EQ(CheckModelInvariants(), "");

  // Onto the SAY: refused with the message, nothing changed.
  const ScreenObject before = ObjectTable[box];
  RunMoreWithMouse(Keys({' '}), {{0, kPress, 1, 30, 10}, {0, kRelease, 1, 30, 15}});
  EXPECT_EQ(ObjectTable[box].Bottom, before.Bottom);
  EXPECT_EQ(UndoableSteps(), 2);
  RunMoreWithMouse({}, {{0, kPress, 1, 30, 10}, {0, kRelease, 1, 30, 15}});
  EXPECT_TRUE(ShowsMessage("Box overlaps with another object")) << ScreenDump();
}
