#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/mouse.h"
#include "harness.h"
#include "toolkit/toolkit.h"

namespace {

std::vector<std::string> items;
std::string ItemText(int32_t i) {
  if (i < 1 || i > static_cast<int32_t>(items.size())) return "?";
  return items[i - 1];
}

void NumberedItems(int n) {
  items.clear();
  for (int i = 1; i <= n; ++i) items.push_back("Item" + std::string(i < 10 ? "0" : "") + std::to_string(i));
}

constexpr uint8_t kList = 0x13;  // cyan on blue
constexpr uint8_t kBar = 0x0E;   // yellow on black

// 25 items in the window the GET order and the field list use for long lists:
// frame rows 6..18, columns 27..51, so 11 rows inside.
struct PickListTest : ::testing::Test {
  void SetUp() override {
    FreshEditor();
    NumberedItems(25);
    SetPickColors(3, 1, 14, 0);
    SetPickWindow(27, 6, 51, 18, 2, "Item:");
  }
  int32_t result = -1;
  Outcome Pick(const std::vector<uint8_t>& keys, int32_t start = 1) {
    result = -1;
    return RunCall([&] { result = PickList(ItemText, 1, static_cast<int32_t>(items.size()), start); }, keys);
  }
  // The item text shown on screen row `row` of the list, without its padding.
  std::string Shown(int row) {
    std::string s = TextAt(28, row, 23);
    s.erase(s.find_last_not_of(' ') + 1);
    return s.empty() ? s : s.substr(1);
  }
  int BarRow() {
    int found = 0;
    for (int row = 7; row <= 17; ++row)
      if (AttrAt(28, row) == kBar) found = found ? -1 : row;
    return found;
  }
};

TEST_F(PickListTest, WindowFrameTitleColoursAndBar) {
  ASSERT_EQ(Pick({}).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(27, 6), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(51, 6), Cp437("╗")[0]);
  EXPECT_EQ(CharAt(27, 18), Cp437("╚")[0]);
  EXPECT_EQ(CharAt(51, 18), Cp437("╝")[0]);
  EXPECT_EQ(CharAt(27, 12), Cp437("║")[0]);
  EXPECT_EQ(CharAt(40, 18), Cp437("═")[0]);
  // Inside 23 columns; " Item: " centred on the top line.
  EXPECT_EQ(TextAt(35, 6, 9), Cp437("═ Item: ═"));
  for (int col = 27; col <= 51; ++col) {
    EXPECT_EQ(AttrAt(col, 6), kList) << col;
    EXPECT_EQ(AttrAt(col, 18), kList) << col;
  }
  // The bar covers the whole inside width of the first item.
  EXPECT_EQ(TextAt(28, 7, 23), " Item01" + std::string(16, ' '));
  for (int col = 28; col <= 50; ++col) {
    EXPECT_EQ(AttrAt(col, 7), kBar) << col;
    EXPECT_EQ(AttrAt(col, 8), kList) << col;
  }
  EXPECT_EQ(Shown(17), "Item11");
  // Nothing outside the window is touched.
  EXPECT_EQ(AttrAt(26, 10), 7);
  EXPECT_EQ(AttrAt(52, 10), 7);
  EXPECT_EQ(CharAt(52, 10), ' ');
  EXPECT_EQ(AttrAt(40, 19), 7);
  // More items below: an arrow on the right edge, none at the top.
  EXPECT_EQ(CharAt(51, 17), '\x19');
  EXPECT_EQ(CharAt(51, 7), Cp437("║")[0]);
  EXPECT_FALSE(CursorVisible);
}

TEST_F(PickListTest, KeysMoveTheBarAndChoose) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int32_t start, expect;
  } cases[] = {
      {"Enter at once", Keys({key::Enter}), 1, 1},
      {"Down three times", Keys({key::Down, key::Down, key::Down, key::Enter}), 1, 4},
      {"Up stops at the first", Keys({key::Up, key::Up, key::Enter}), 1, 1},
      {"End", Keys({key::End, key::Enter}), 1, 25},
      {"Down stops at the last", Keys({key::End, key::Down, key::Enter}), 1, 25},
      {"Home after End", Keys({key::End, key::Home, key::Enter}), 1, 1},
      {"PgDn moves a page", Keys({key::PgDn, key::Enter}), 1, 12},
      {"PgDn stops at the last", Keys({key::PgDn, key::PgDn, key::PgDn, key::Enter}), 1, 25},
      {"PgUp moves a page", Keys({key::End, key::PgUp, key::Enter}), 1, 14},
      {"PgUp stops at the first", Keys({key::Down, key::PgUp, key::Enter}), 1, 1},
      {"bar starts on start", Keys({key::Enter}), 20, 20},
      {"start below first", Keys({key::Enter}), -5, 1},
      {"start beyond last", Keys({key::Enter}), 99, 25},
      {"Esc", Keys({key::Esc}), 1, 0},
      {"Esc after moving", Keys({key::Down, key::Down, key::Esc}), 5, 0},
      {"other keys do nothing", Keys({key::Left, key::Right, key::Tab, key::F1, ' ', key::Enter}), 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.keys, c.start).kind, Outcome::Returned) << c.what;
    EXPECT_EQ(result, c.expect) << c.what;
  }
}

TEST_F(PickListTest, ListScrollsToKeepTheBarInView) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int32_t start;
    const char* topShown;
    int barRow;
  } cases[] = {
      {"last row of the first page", Keys({key::End, key::Home, key::PgDn, key::PgUp}), 1, "Item01", 7},
      {"eleven downs", std::vector<uint8_t>(10, key::Down), 1, "Item01", 17},
      {"twelve downs scroll by one", std::vector<uint8_t>(11, key::Down), 1, "Item02", 17},
      {"back up to the top row", Keys({key::End, key::Up, key::Up, key::Up, key::Up, key::Up, key::Up, key::Up,
                                       key::Up, key::Up, key::Up, key::Up}),
       1, "Item14", 7},
      {"End shows the last page", Keys({key::End}), 1, "Item15", 17},
      {"PgDn turns the page", Keys({key::PgDn}), 1, "Item12", 7},
      {"second PgDn stops at the last page", Keys({key::PgDn, key::PgDn}), 1, "Item15", 15},
      {"start far down", {}, 20, "Item10", 17},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Pick(c.keys, c.start).kind, Outcome::ScriptDry) << c.what;
    EXPECT_EQ(Shown(7), c.topShown) << c.what << "\n" << ScreenDump();
    EXPECT_EQ(BarRow(), c.barRow) << c.what << "\n" << ScreenDump();
  }
  // Scrolled into the middle: arrows both ways.
  ASSERT_EQ(Pick(std::vector<uint8_t>(12, key::Down)).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(51, 7), '\x18');
  EXPECT_EQ(CharAt(51, 17), '\x19');
  // At the end: only the arrow up.
  ASSERT_EQ(Pick(Keys({key::End})).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(51, 7), '\x18');
  EXPECT_EQ(CharAt(51, 17), Cp437("║")[0]);
  EXPECT_EQ(Shown(17), "Item25");
}

TEST_F(PickListTest, TypeAheadGoesToTheNextItemWithThatFirstLetter) {
  items = {"apple", "Banana", "berry", "cherry", "  Blue", "date", "bolt"};
  struct Case {
    std::vector<uint8_t> keys;
    int32_t start, expect;
  } cases[] = {
      {Keys({'b', key::Enter}), 1, 2},
      {Keys({'B', 'b', key::Enter}), 1, 3},
      {Keys({'b', 'b', 'b', key::Enter}), 1, 5},  // leading blanks do not count
      {Keys({'b', 'b', 'b', 'b', 'b', key::Enter}), 1, 2},  // round to the top again
      {Keys({'A', key::Enter}), 4, 1},
      {Keys({'d', key::Enter}), 1, 6},
      {Keys({'z', key::Enter}), 4, 4},  // no item with it: the bar stays
      {Keys({'c', 'c', key::Enter}), 1, 4},  // the only one: stays on it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.keys, c.start).kind, Outcome::Returned);
    EXPECT_EQ(result, c.expect);
  }
  // Type-ahead to an item outside the view scrolls it in.
  NumberedItems(25);
  items[21] = "Zebra";
  ASSERT_EQ(Pick(Keys({'z'})).kind, Outcome::ScriptDry);
  EXPECT_EQ(Shown(BarRow()), "Zebra");
}

TEST_F(PickListTest, CallersScreenAndSettingsComeBackExactly) {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      Screen[row - 1][col - 1] = Cell{static_cast<uint8_t>('A' + (row * 7 + col) % 26),
                                      static_cast<uint8_t>((row + col) % 128)};
  SavedScreen before;
  SaveScreen(before);
  GotoCell(13, 7);
  TextAttr = 0x5A;
  CursorOn();
  const uint8_t frameAttr = FrameAttr, sayAttr = SayAttr;
  for (const auto& keys : {Keys({key::Down, key::Down, key::Enter}), Keys({key::End, key::Esc})}) {
    ASSERT_EQ(Pick(keys).kind, Outcome::Returned);
    EXPECT_EQ(std::memcmp(Screen, before.cells, sizeof Screen), 0) << ScreenDump();
    EXPECT_EQ(WhereCol(), 13);
    EXPECT_EQ(WhereRow(), 7);
    EXPECT_EQ(TextAttr, 0x5A);
    EXPECT_EQ(FrameAttr, frameAttr);
    EXPECT_EQ(SayAttr, sayAttr);
    EXPECT_FALSE(CursorVisible);
    CursorOn();
  }
}

TEST_F(PickListTest, TitleWidthMovesTheRightEdge) {
  struct Case {
    int left, right;
    const char* title;
    int right2;          // right edge as drawn
    int titleCol;        // where the title text starts
    const char* shown;   // the title as drawn
  } cases[] = {
      {33, 47, "Files", 47, 37, " Files "},
      {35, 45, "Files", 45, 37, " Files "},
      {35, 45, "ABCDEFGHI", 45, 36, "ABCDEFGHI"},        // exactly the inside: no blanks around it
      {35, 45, "ABCDEFGHIJK", 47, 36, "ABCDEFGHIJK"},    // two wider: right edge two out
      {35, 45, "A title of twenty-six chars", 63, 36, "A title of twenty-six chars"},
      {60, 70, "A title that is far too wide", 80, 61, "A title that is far"},  // stops at 80, cut
      {27, 51, "", 51, 0, ""},
  };
  NumberedItems(3);
  for (const Case& c : cases) {
    SetPickWindow(c.left, 10, c.right, 15, 2, c.title);
    ASSERT_EQ(Pick({}).kind, Outcome::ScriptDry) << c.title;
    EXPECT_EQ(CharAt(c.left, 10), Cp437("╔")[0]) << c.title;
    EXPECT_EQ(CharAt(c.right2, 10), Cp437("╗")[0]) << c.title << "\n" << ScreenDump();
    EXPECT_EQ(CharAt(c.right2, 15), Cp437("╝")[0]) << c.title;
    if (c.titleCol) {
      EXPECT_EQ(TextAt(c.titleCol, 10, static_cast<int>(strlen(c.shown))), c.shown) << ScreenDump();
      EXPECT_EQ(CharAt(c.titleCol - 1, 10), Cp437(c.titleCol - 1 == c.left ? "╔" : "═")[0]) << c.title;
    } else {
      EXPECT_EQ(TextAt(c.left + 1, 10, c.right - c.left - 1), std::string(c.right - c.left - 1, '\xCD'));
    }
  }
  // 3 items in a 5-high window: one blank row in the list colours below them.
  SetPickWindow(27, 10, 51, 15, 1, "Item:");
  ASSERT_EQ(Pick({}).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(27, 10), Cp437("┌")[0]);
  EXPECT_EQ(CharAt(51, 15), Cp437("┘")[0]);
  EXPECT_EQ(Shown(13), "Item03");
  EXPECT_EQ(TextAt(28, 14, 23), std::string(23, ' '));
  EXPECT_EQ(AttrAt(30, 14), kList);
}

TEST_F(PickListTest, LongItemsAreCutAtTheFrame) {
  items = {std::string(60, 'x'), "short"};
  ASSERT_EQ(Pick({}).kind, Outcome::ScriptDry);
  EXPECT_EQ(TextAt(28, 7, 23), " " + std::string(22, 'x'));
  EXPECT_EQ(CharAt(51, 7), Cp437("║")[0]);
  EXPECT_EQ(CharAt(52, 7), ' ');
}

TEST_F(PickListTest, EmptyRangeChoosesNothingWithoutWaiting) {
  SavedScreen before;
  SaveScreen(before);
  int32_t r = -1;
  EXPECT_EQ(RunCall([&] { r = PickList(ItemText, 5, 4, 5); }).kind, Outcome::Returned);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(std::memcmp(Screen, before.cells, sizeof Screen), 0);
}

}  // namespace

// The list's window holds rows 7..17 inside; a click on a row chooses its
// item, the wheel moves the bar and scrolls, a click outside does nothing.
TEST_F(PickListTest, MouseClickChoosesAndTheWheelScrolls) {
  const int kRelease = MouseEvent::Release, kPress = MouseEvent::Press;
  auto pick = [&](const std::vector<uint8_t>& keys, const std::vector<MouseAt>& mice) {
    result = -1;
    SetMouseScript(mice);
    return RunCall([&] { result = PickList(ItemText, 1, static_cast<int32_t>(items.size()), 1); }, keys);
  };
  pick({}, {{0, kPress, 1, 30, 9}, {0, kRelease, 1, 30, 9}});
  EXPECT_EQ(result, 3);
  // Twelve turns of the wheel: the bar on item 13, the list scrolled by two.
  std::vector<MouseAt> wheel;
  for (int i = 0; i < 12; ++i) wheel.push_back({0, MouseEvent::WheelDown, 0, 30, 9});
  pick(Keys({key::Enter}), wheel);
  EXPECT_EQ(result, 13);
  // Past the last item the wheel stops there.
  for (int i = 0; i < 20; ++i) wheel.push_back({0, MouseEvent::WheelDown, 0, 30, 9});
  pick({}, wheel);
  EXPECT_EQ(Shown(7), "Item15");
  EXPECT_EQ(Shown(17), "Item25");
  EXPECT_EQ(BarRow(), 17);
  // Outside the window, or on the frame: nothing chosen.
  pick(Keys({key::Esc}), {{0, kRelease, 1, 60, 9}, {0, kRelease, 1, 27, 9}, {0, kRelease, 1, 30, 6}});
  EXPECT_EQ(result, 0);
}
