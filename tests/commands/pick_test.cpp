// Point and corner picks take what the user gives while the instruction still
// shows: a cursor key moves at once, a click picks its cell, any other key
// only closes the box; a corner pick outlines its rectangle.
#include <gtest/gtest.h>

#include "console/mouse.h"
#include "design/model.h"
#include "design/selection.h"
#include "fixture.h"
#include "harness.h"

namespace {
constexpr int kPress = MouseEvent::Press, kRelease = MouseEvent::Release;

std::vector<MouseAt> Click(int at, int col, int row) {
  return {{at, kPress, 1, col, row}, {at, kRelease, 1, col, row}};
}
}  // namespace

TEST(Picks, TheFirstCursorKeyMovesAndAnyOtherKeyOnlyClosesTheNotice) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int top, left;
  } cases[] = {
      {"PgUp at the notice", Keys({key::AltM, key::PgUp, key::Enter}), 1, 10},
      {"Right then Down", Keys({key::AltM, key::Right, key::Down, key::Enter}), 6, 11},
      {"Space, then PgUp", Keys({key::AltM, ' ', key::PgUp, key::Enter}), 1, 10},
      {"Enter closes the notice only", Keys({key::AltM, key::Enter, key::Down, key::Enter}), 6, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::StartAt(5, 10);
    const int s = fx::Say(5, 10, "hello");
    fx::Show(5, 10);
    RunMore(c.keys);
    EXPECT_EQ(fx::Extent(s), (std::vector<int>{c.top, c.left, c.top, c.left + 4})) << ScreenDump();
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(Picks, AClickAtTheNoticePicksItsCell) {
  fx::StartAt(5, 10);
  const int s = fx::Say(5, 10, "hello");
  fx::Show(5, 10);
  RunMoreWithMouse(Keys({key::AltM}), Click(1, 30, 12));
  EXPECT_EQ(fx::Extent(s), (std::vector<int>{12, 30, 12, 34})) << ScreenDump();
  EXPECT_FALSE(ShowsAnywhere("Move cursor to new location"));
  EXPECT_EQ(fx::AllProblems(), "");

  // The same for a corner: Alt-B, a click on the opposite corner, single.
  fx::Show(2, 2);
  RunMoreWithMouse(Keys({key::AltB, 'N'}), Click(1, 8, 4));
  const int box = ObjectAt(2, 2);
  ASSERT_NE(box, 0) << ScreenDump();
  EXPECT_EQ(fx::Extent(box), (std::vector<int>{2, 2, 4, 8}));
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(Picks, ACornerPickOutlinesItsRectangleAndLeavesNoTrace) {
  auto setup = [] {
    fx::StartAt(3, 5);
    fx::Say(4, 6, "in");
    fx::Get(6, 15, "LONGNAME", 10);  // crosses the right edge of the rectangle
    fx::Show(3, 5);
  };
  // F3, then to the opposite corner (7, 19).
  const std::vector<uint8_t> toCorner =
      Keys({key::F3, key::Down, key::Down, key::Down, key::Down, key::Tab, key::Right, key::Right,
            key::Right, key::Right});
  setup();
  RunMore(toCorner);  // stops while the pick waits
  EXPECT_EQ(Design.CursorRow, 7);
  EXPECT_EQ(Design.CursorCol, 19);
  // Empty cells of the outline show the single frame, with colours swapped;
  // an object on it keeps its glyph with its colours swapped.
  EXPECT_EQ(CharAt(5, 3), '\xDA');
  EXPECT_EQ(CharAt(12, 3), '\xC4');
  EXPECT_EQ(CharAt(19, 7), '\xD9');
  EXPECT_EQ(CharAt(5, 5), '\xB3');
  EXPECT_EQ(AttrAt(12, 3), 0x70);
  EXPECT_EQ(CharAt(19, 6), 'N');
  EXPECT_EQ(AttrAt(19, 6), 0x07);
  EXPECT_EQ(AttrAt(20, 6), 0x70);  // the GET's own colours past the outline
  EXPECT_EQ(CharAt(6, 4), 'i');    // inside: untouched
  EXPECT_EQ(AttrAt(6, 4), 0x07);

  // Enter ends the pick: the outline is gone, the SAY alone is selected (the
  // GET reaches past the rectangle, as the outline showed).
  setup();
  RunMore(fx::Cat({toCorner, Keys({key::Enter})}));
  EXPECT_TRUE(Selected[ObjectAt(4, 6)]);
  EXPECT_FALSE(Selected[ObjectAt(6, 15)]);
  EXPECT_EQ(CharAt(5, 3), ' ');
  EXPECT_EQ(CharAt(12, 7), ' ');
  EXPECT_EQ(fx::AllProblems(), "");

  // Esc from a corner pick gives back the design and its screen exactly.
  setup();
  fx::Snapshot before = fx::Snap();
  RunMore(Keys({key::AltB, key::Down, key::Down, key::Right, key::Esc}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::AllProblems(), "");
}
