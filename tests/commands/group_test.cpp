// F3 and the group commands: a selection shown but never part of the design,
// and Alt-M, Alt-R, Alt-D, Alt-K on all of it at once.
#include <gtest/gtest.h>

#include "design/selection.h"
#include "fixture.h"

namespace {
// A framed form (box, label, two GETs) and two objects outside it. The GET
// order is CITY, ZIP, NAME.
int box, label, name, city, other, zip;
void Build() {
  FreshEditor();
  box = fx::Box(3, 3, 8, 30);
  label = fx::Say(4, 5, "Name:");
  city = fx::Get(6, 12, "CITY", 8, 'S');
  zip = fx::Get(15, 5, "ZIP", 5, 'S');
  name = fx::Get(4, 12, "NAME", 10, 'S');
  other = fx::Say(12, 45, "Other");
  fx::Show(1, 1);
}
const std::vector<int>& Group() {
  static std::vector<int> g;
  g = {box, label, name, city};
  return g;
}

// F3 from (2, 2) to (9, 31): the four objects of the form.
std::vector<uint8_t> SelectForm() {
  return fx::Cat({fx::GoTo(2, 2), Keys({key::F3, ' '}), fx::GoTo(9, 31), Keys({key::Enter})});
}
std::vector<uint8_t> PickTo(uint8_t command, int row, int col, uint8_t end = key::Enter) {
  return fx::Cat({Keys({command, ' '}), fx::GoTo(row, col), Keys({end})});
}
std::vector<uint8_t> Colours(const std::string& fg, const std::string& bg, char save) {
  return Keys({key::AltK, fg, key::Enter, bg, key::Enter, save, key::Enter});
}
}  // namespace

TEST(Selection, ShownSwappedNeverInTheModelAndDroppedByEscOrAnotherCommand) {
  Build();
  RunMore(fx::GoTo(2, 2));
  const fx::Snapshot before = fx::Snap();
  RunMore(fx::Cat({Keys({key::F3, ' '}), fx::GoTo(9, 31), Keys({key::Enter})}));
  EXPECT_EQ(SelectedCount(), 4);
  for (int s : {box, label, name, city}) EXPECT_TRUE(Selected[s]);
  EXPECT_FALSE(Selected[zip] || Selected[other]);
  // The design and its grid are untouched; only the colours on the screen swap.
  EXPECT_EQ(fx::DesignDiff(before), "");
  auto swapped = [&](int col, int row) {
    const uint8_t a = before.cells[row - 1][col - 1].attr;
    return AttrAt(col, row) == static_cast<uint8_t>((a % 16) * 16 + a / 16);
  };
  EXPECT_TRUE(swapped(3, 3) && swapped(30, 8) && swapped(5, 4) && swapped(12, 4) && swapped(19, 6))
      << ScreenDump();
  EXPECT_EQ(AttrAt(10, 5), before.cells[4][9].attr);  // inside the box: not the box's
  EXPECT_EQ(AttrAt(5, 15), before.cells[14][4].attr);  // outside the rectangle
  // The marker on (9, 31) is a cell of no object.
  EXPECT_TRUE(swapped(31, 9));
  EXPECT_EQ(fx::AllProblems(), "");
  // Cursor keys keep it; Esc drops it and the screen is as before, cell for cell.
  RunMore(fx::Cat({SelectForm(), fx::GoTo(2, 2), Keys({key::Esc})}));
  EXPECT_FALSE(SelectionStands());
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(CellAt(c, r), before.cells[r - 1][c - 1]) << fx::CellText(c, r, CellAt(c, r));

  // The status facts leave it standing; any other command drops it before it
  // runs: Alt-H here.
  Build();
  RunMore(fx::Cat({SelectForm(), Keys({key::F6, ' '})}));
  EXPECT_EQ(SelectedCount(), 4);
  Build();
  RunMore(fx::Cat({SelectForm(), Keys({key::AltH, ' ', key::Esc})}));
  EXPECT_FALSE(SelectionStands());
  EXPECT_EQ(fx::AllProblems(), "");

  // A rectangle holding no whole object selects nothing: the box crosses it.
  auto partial = [] {
    Build();
    RunMore(fx::GoTo(2, 2));
  };
  fx::StopsAtMessage(partial, fx::Cat({Keys({key::F3, ' '}), fx::GoTo(3, 20), Keys({key::Enter})}),
                     "There is no object inside the selection");
  partial();
  RunMore(fx::Cat({Keys({key::F3, ' '}), fx::GoTo(3, 20), Keys({key::Enter, ' '})}));
  EXPECT_FALSE(SelectionStands());
  EXPECT_EQ(fx::AllProblems(), "");
}

// Each group command from the same selection, compared with the design as it
// was; a refusal changes nothing at all.
TEST(GroupCommands, MoveCopyDeleteRecolour) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    const char* message;  // a refusal shown, then nothing changed
    void (*check)(const fx::Snapshot& before);
  } cases[] = {
      {"move down nine rows, the box around ZIP now", PickTo(key::AltM, 12, 3), nullptr,
       [](const fx::Snapshot& b) {
         for (int s : Group()) {
           EXPECT_EQ(ObjectTable[s].Top, b.objects[s].Top + 9) << s;
           EXPECT_EQ(ObjectTable[s].Left, b.objects[s].Left) << s;
           EXPECT_TRUE(Selected[s]);
         }
         EXPECT_EQ(TextAt(3, 3, 28), std::string(28, ' '));
         EXPECT_EQ(GetOrder.NextPosition, 4);
       }},
      {"move one row down onto its own cells", PickTo(key::AltM, 4, 3), nullptr,
       [](const fx::Snapshot& b) {
         for (int s : Group()) EXPECT_EQ(ObjectTable[s].Top, b.objects[s].Top + 1) << s;
         EXPECT_EQ(TextAt(5, 5, 5), "Name:");
         EXPECT_EQ(TextAt(3, 3, 5), "     ");
       }},
      {"move into Other", PickTo(key::AltM, 10, 20), "Objects overlap", nullptr},
      {"move past row 25", PickTo(key::AltM, 22, 3), "Coordinates are greater than boundary",
       nullptr},
      {"move cancelled", fx::Cat({PickTo(key::AltM, 14, 40, key::Esc)}), nullptr,
       [](const fx::Snapshot& b) { EXPECT_EQ(fx::DesignDiff(b), ""); }},
      {"copy", PickTo(key::AltR, 14, 50), nullptr,
       [](const fx::Snapshot& b) {
         EXPECT_EQ(ObjectsInUse(), 10);
         // The copies in the next slots, the sources no longer selected.
         for (int s : Group()) {
           EXPECT_FALSE(Selected[s]);
           EXPECT_TRUE(SameSlot(ObjectTable[s], b.objects[s])) << s;
         }
         const int nameCopy = ObjectAt(15, 59), cityCopy = ObjectAt(17, 59);
         ASSERT_TRUE(nameCopy && cityCopy) << ScreenDump();
         EXPECT_TRUE(Selected[nameCopy] && Selected[cityCopy] && Selected[ObjectAt(14, 50)]);
         EXPECT_EQ(ObjectTable[nameCopy].VarName, "NAME");
         // Appended in the order of their sources: CITY before NAME.
         EXPECT_EQ(GetOrder.NextPosition, 6);
         EXPECT_EQ(GetOrder.Entries[4], cityCopy);
         EXPECT_EQ(GetOrder.Entries[5], nameCopy);
         EXPECT_EQ(TextAt(52, 15, 5), "Name:");
       }},
      {"copy onto the sources", PickTo(key::AltR, 4, 3), "Objects overlap", nullptr},
      {"copy past column 80", PickTo(key::AltR, 14, 60), "Coordinates greater than boundary",
       nullptr},
      {"copy cancelled", PickTo(key::AltR, 14, 50, key::Esc), nullptr,
       [](const fx::Snapshot& b) { EXPECT_EQ(fx::DesignDiff(b), ""); }},
      {"delete", Keys({key::AltD, 'Y'}), nullptr,
       [](const fx::Snapshot&) {
         EXPECT_EQ(ObjectsInUse(), 2);
         EXPECT_EQ(GetOrder.NextPosition, 2);
         EXPECT_EQ(GetOrder.Entries[1], zip);
         EXPECT_EQ(ObjectTable[zip].OrderPosition, 1);
         EXPECT_FALSE(SelectionStands());
         for (int r = 3; r <= 8; ++r) EXPECT_EQ(TextAt(3, r, 28), std::string(28, ' ')) << r;
       }},
      {"delete answered N", Keys({key::AltD, 'N'}), nullptr,
       [](const fx::Snapshot& b) {
         EXPECT_EQ(fx::DesignDiff(b), "");
         EXPECT_TRUE(SelectionStands());
       }},
      {"recolour", Colours("14", "1", 'Y'), nullptr,
       [](const fx::Snapshot& b) {
         for (int s : Group()) {
           EXPECT_EQ(ObjectTable[s].Foreground, 14);
           EXPECT_EQ(ObjectTable[s].Background, 1);
         }
         EXPECT_TRUE(SameSlot(ObjectTable[zip], b.objects[zip]));
         // Still selected: shown swapped, without the bright bit that would blink.
         EXPECT_EQ(AttrAt(12, 4), 0x61);
       }},
      {"recolour answered N", Colours("14", "1", 'N'), nullptr,
       [](const fx::Snapshot& b) { EXPECT_EQ(fx::DesignDiff(b), ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    const fx::Snapshot before = fx::Snap();
    RunMore(SelectForm());
    ASSERT_EQ(SelectedCount(), 4);
    SavedScreen selected;
    SaveScreen(selected);
    if (c.message) {
      fx::StopsAtMessage([] { Build(); }, fx::Cat({SelectForm(), c.keys}), c.message);
      Build();
      RunMore(fx::Cat({SelectForm(), c.keys, Keys({' '})}));
      EXPECT_EQ(fx::DesignDiff(before), "");
      EXPECT_EQ(SelectedCount(), 4);
      // Cell for cell as before, but for the marker: it left (9, 31) for the
      // picked cell.
      for (int r = 1; r <= 25; ++r)
        for (int col = 1; col <= 80; ++col) {
          const bool marker = (col == 31 && r == 9) || (col == Design.CursorCol && r == Design.CursorRow);
          if (marker) continue;
          ASSERT_EQ(CellAt(col, r), selected.cells[r - 1][col - 1]) << col << "," << r;
        }
    } else {
      RunMore(c.keys);
      c.check(before);
    }
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(GroupCommands, CopyNeedsASlotForEveryMember) {
  auto full = [] {
    Build();
    for (int i = 0; i < 93; ++i) fx::Say(17 + i / 16, 1 + 5 * (i % 16), "ab");
    fx::Show(1, 1);
  };
  full();
  ASSERT_EQ(ObjectsInUse(), 99);
  fx::StopsAtMessage(full, fx::Cat({SelectForm(), PickTo(key::AltR, 10, 50)}),
                     "You have exceeded maximum items");
  full();
  RunMore(fx::Cat({SelectForm(), PickTo(key::AltR, 10, 50), Keys({' '})}));
  EXPECT_EQ(ObjectsInUse(), 99);
  EXPECT_EQ(fx::AllProblems(), "");
}

// An object that owns no cell (an empty SAY, as a GET of width 0 from an old
// file) is kept on the screen by its start column when the group moves, is
// copied or is pasted past column 80.
TEST(GroupCommands, AnObjectThatOwnsNoCellStaysOnTheScreen) {
  auto build = [] {
    FreshEditor();
    fx::Say(5, 10, "ab");
    fx::Say(5, 80, "");
    fx::Show(1, 1);
  };
  const std::vector<uint8_t> select =
      fx::Cat({fx::GoTo(4, 9), Keys({key::F3, ' '}), fx::GoTo(6, 80), Keys({key::Enter})});
  const struct {
    const char* what;
    std::vector<uint8_t> keys;
    const char* message;
  } cases[] = {
      {"group move", PickTo(key::AltM, 5, 11), "Coordinates are greater than boundary"},
      {"group copy", PickTo(key::AltR, 5, 11), "Coordinates greater than boundary"},
      {"paste", fx::Cat({Keys({key::AltW, key::Esc}), fx::GoTo(5, 11), Keys({key::CtrlV})}),
       "Coordinates are greater than boundary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fx::StopsAtMessage(build, fx::Cat({select, c.keys}), c.message);
    build();
    const fx::Snapshot before = fx::Snap();
    RunMore(fx::Cat({select, c.keys, Keys({' '})}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(fx::AllProblems(), "");
  }
}
