/*
 * Opens existing objects with Alt-E and checks what the edit changes, what it refuses and what is
 * left after Esc. A SAY or GET goes through its form and is then fitted to its new width, while a
 * box has its nearest corner moved and is then asked about its frame. A refused width keeps the
 * old extent but the newly typed name or text. A refused or cancelled box edit restores the whole
 * box. Cancelling a form is uneven: some typed values stay and others are dropped, so tests pin
 * down each one.
 */
#include <gtest/gtest.h>

#include "commands/edit.h"
#include "design/history.h"
#include "design/model.h"
#include "dialogs/strings.h"
#include "fixture.h"
#include "harness.h"

namespace {
// From the GET form's first field to its display length, keeping every value;
// then the new width.
std::vector<uint8_t> NewWidth(int width) {
  // The six Enters depend on the order of the GET form's fields. A field added before the display
  // length would make the digits land in the wrong one.
  return fx::Cat({Keys({key::AltE}), fx::Times(key::Enter, 6), Keys({std::to_string(width), key::Enter})});
}
}  // namespace

// The first page only chooses between string and variable, so the edit goes straight to the text.
// The first typed letter replaces the old value: "hi there" has 8 characters and fills columns 10
// to 17, and the cursor moves to its last cell.
TEST(EditObject, ASayOpensOnItsSecondPage) {
  auto setup = [] {
    FreshEditor();
    fx::Say(5, 10, "hello");
    fx::Show(5, 12);
  };
  setup();
  RunMore(Keys({key::AltE}));
  EXPECT_EQ(ScreenRow(7).substr(2, 25), "(S)tring or (V)ariable: S");
  EXPECT_EQ(ScreenRow(9).substr(2, 13), "Enter String:");
  EXPECT_EQ(ScreenRow(10).substr(2, 6), "hello ");
  setup();
  RunMore(Keys({key::AltE, "hi there", key::Enter}));
  EXPECT_EQ(ObjectTable[1].Text, "hi there");
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{5, 10, 5, 17}));
  EXPECT_EQ(ScreenRow(5).substr(9, 9), "hi there ");
  EXPECT_EQ(Design.CursorCol, 17);
  EXPECT_EQ(Design.CurrentSlot, 0);  // given its former value back
  EXPECT_EQ(fx::AllProblems(), "");
}

// The pick starts from the corner nearest to the cursor, not from the cursor: pressed at (8, 18),
// two down and two right give (10, 22), counted from (8, 20). An arrow key closes the notice and
// moves as well, whereas Enter just closes it. In the third case the corner passes the fixed one
// at (3, 10), and the two are sorted again.
TEST(EditObject, ABoxMovesItsNearestCornerThenTakesItsFrame) {
  struct Case {
    const char* what;
    int row, col;  // where Alt-E is pressed, on the frame
    std::vector<uint8_t> moves;
    uint8_t frame;
    std::vector<int> extent;
    bool doubled;
  } cases[] = {
      {"bottom-right corner out", 8, 18, Keys({key::Down, key::Down, key::Right, key::Right}), 'Y',
       {3, 10, 10, 22}, true},
      {"top-left corner in", 3, 11, Keys({key::Down, key::Right}), 'N', {4, 11, 8, 20}, false},
      {"past the fixed corner: the box turns over", 8, 20, Keys({key::PgUp, key::Home}), 'N', {1, 1, 3, 10},
       false},
      {"the frame alone (Enter closes the notice, Enter keeps the corner)", 5, 20, Keys({key::Enter}), 'Y',
       {3, 10, 8, 20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshEditor();
    const int box = fx::Box(3, 10, 8, 20);
    fx::Say(5, 12, "in");
    fx::Show(c.row, c.col);
    // Clearing the history here leaves the edit as the only thing to count; the corner and the
    // frame together must make one undo step.
    ResetHistory();
    RunMore(fx::Cat({Keys({key::AltE}), c.moves, Keys({key::Enter, c.frame})}));
    EXPECT_EQ(fx::Extent(box), c.extent) << ScreenDump();
    EXPECT_EQ(ObjectTable[box].DoubleFrame, c.doubled);
    EXPECT_EQ(fx::AllProblems(), "");
    EXPECT_EQ(UndoableSteps(), 1);
  }
}

// The corner and the frame are accepted together or not at all. Esc at the frame question also
// drops a corner that had already been confirmed, and none of the three ways may leave an undo
// step behind.
TEST(EditObject, ABoxEditIsRefusedOrGivenUpWhole) {
  auto setup = [] {
    FreshEditor();
    fx::Box(3, 10, 8, 20);
    fx::Say(10, 22, "x");
    fx::Show(8, 20);
  };
  // The corner to (10, 22) would put the frame on the SAY.
  const std::vector<uint8_t> onTheSay = Keys({key::AltE, key::Down, key::Down, key::Right, key::Right, key::Enter});
  fx::StopsAtMessage(setup, onTheSay, "Box overlaps with another object");
  const std::vector<uint8_t> ways[] = {
      fx::Cat({onTheSay, Keys({' '})}),
      Keys({key::AltE, key::Down, key::Esc}),                       // Esc at the corner
      Keys({key::AltE, key::Down, key::Right, key::Enter, key::Esc}),  // Esc at the frame
  };
  for (const auto& keys : ways) {
    setup();
    fx::Snapshot before = fx::Snap();
    ResetHistory();
    RunMore(keys);
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_FALSE(ObjectTable[1].DoubleFrame);
    EXPECT_EQ(UndoableSteps(), 0);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// The wider field covers its own old cells, so those must not count as occupied. Width 10 from
// column 10 ends at 19, and the name is filled up with underscores to that width. Position 2 in
// the GET order and the colours are not part of the form's result and have to survive it.
TEST(EditObject, AGetWidensIntoFreeCellsAndKeepsOrderAndColours) {
  FreshEditor();
  fx::Get(3, 10, "A", 4);
  int g = fx::Get(5, 10, "QTY", 5);
  ObjectTable[g].Foreground = 14;
  ObjectTable[g].Background = 1;
  fx::Show(5, 10);
  RunMore(NewWidth(10));
  EXPECT_EQ(fx::Extent(g), (std::vector<int>{5, 10, 5, 19}));
  EXPECT_EQ(ObjectTable[g].DisplayLength, 10);
  EXPECT_EQ(ObjectTable[g].OrderPosition, 2);
  EXPECT_EQ(ObjectTable[g].Foreground, 14);
  EXPECT_EQ(AttrAt(15, 5), 0x1E);
  EXPECT_EQ(ScreenRow(5).substr(9, 10), "QTY_______");
  EXPECT_EQ(Design.CursorCol, 19);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Width 10 would need columns 10 to 19, and the SAY starts at 17. The extent and the display
// length go back to 5 together, since they must agree, but the new name is kept and drawn in the
// old width.
TEST(EditObject, WideningIntoANeighbourKeepsTheOldExtentButTheNewName) {
  // One Enter leaves the first field, one ends the name and four more reach the width, six in all
  // as in NewWidth.
  auto keys = fx::Cat({Keys({key::AltE, key::Enter, "COUNT", key::Enter}), fx::Times(key::Enter, 4),
                       Keys({"10", key::Enter})});
  auto setup = [] {
    FreshEditor();
    fx::Get(5, 10, "QTY", 5);
    fx::Say(5, 17, "units");
    fx::Show(5, 12);
  };
  fx::StopsAtMessage(setup, keys, "Objects overlap");
  setup();
  RunMore(fx::Cat({keys, Keys({' '})}));
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{5, 10, 5, 14}));
  EXPECT_EQ(ObjectTable[1].DisplayLength, 5);
  EXPECT_EQ(ObjectTable[1].VarName, "COUNT");
  EXPECT_EQ(ScreenRow(5).substr(9, 12), "COUNT  units");
  EXPECT_EQ(Design.CursorCol, 14);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Twenty characters from column 70 would end at 89, past column 80. The full text stays in the
// table and the drawing is cut to the old five cells.
TEST(EditObject, ALiteralTooLongForTheRowKeepsItsExtent) {
  auto keys = Keys({key::AltE, std::string(20, 'z'), key::Enter});
  auto setup = [] {
    FreshEditor();
    fx::Say(9, 70, "short");
    fx::Show(9, 70);
  };
  fx::StopsAtMessage(setup, keys, "New size is too long");
  setup();
  RunMore(fx::Cat({keys, Keys({' '})}));
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{9, 70, 9, 74}));
  EXPECT_EQ(ObjectTable[1].Text, std::string(20, 'z'));
  EXPECT_EQ(ScreenRow(9).substr(69, 11), "zzzzz      ");
  EXPECT_EQ(fx::AllProblems(), "");
}

// The text shrinks from columns 10 to 20 down to 10 and 11. The other nine cells must be cleared
// both on the screen and in the map, or later objects could not use them.
TEST(EditObject, ShorteningFreesTheCellsNoLongerUsed) {
  FreshEditor();
  fx::Say(9, 10, "longer text");
  fx::Show(9, 20);
  RunMore(Keys({key::AltE, "ab", key::Enter}));
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{9, 10, 9, 11}));
  EXPECT_EQ(ScreenRow(9).substr(9, 11), "ab         ");
  EXPECT_EQ(OccupancyMap[9][12], 0);
  EXPECT_EQ(Design.CursorCol, 11);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(EditObject, CancellingKeepsTypedTextButNeitherExtentNorScreen) {
  FreshEditor();
  fx::Say(9, 10, "hello");
  fx::Show(9, 10);
  // The first Esc goes back from the string page to the first page and the second leaves the form.
  RunMore(Keys({key::AltE, "a much longer text", key::Esc, key::Esc}));
  EXPECT_EQ(ObjectTable[1].Text, "a much longer text");
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{9, 10, 9, 14}));
  // Not redrawn: the screen still shows the old text until the object is drawn.
  EXPECT_EQ(ScreenRow(9).substr(10, 4), "ello");
  // The screen lags behind the table at this point, so the model and the editor state are checked
  // by themselves.
  EXPECT_EQ(CheckModelInvariants(), "");
  EXPECT_EQ(fx::EditorStateProblem(), "");
  // Alt-K followed by Esc redraws the object, and the longer text now appears cut to its five
  // cells.
  RunMore(Keys({key::AltK, key::Esc}));
  EXPECT_EQ(ScreenRow(9).substr(9, 5), "a muc");
}

// Esc on the string page leads back to the kind. Choosing V writes it to the object at once, so
// the two later Escs do not take it back, while the extent still belongs to the old text.
TEST(EditObject, AKindChangedOnTheFirstPageSurvivesCancel) {
  FreshEditor();
  fx::Say(9, 10, "hello");
  fx::Show(9, 10);
  RunMore(Keys({key::AltE, key::Esc, 'V', key::Enter, key::Esc, key::Esc}));
  EXPECT_EQ(ObjectTable[1].SayKind, 'V');
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{9, 10, 9, 14}));
  EXPECT_EQ(CheckModelInvariants(), "");
}

// The data type, range and width are stored only when the form is confirmed, but the name is
// stored even on Esc. It then keeps the field's padding: 5 letters and 45 blanks make 50, so such
// names have to be trimmed before they are compared.
TEST(EditObject, CancellingAGetKeepsItsRangeWidthAndType) {
  FreshEditor();
  int g = fx::Get(5, 10, "QTY", 5, 'N');
  ObjectTable[g].Range = "1";
  fx::Show(5, 10);
  RunMore(Keys({key::AltE, 'D', key::Enter, "PRICE", key::Enter, key::Enter, "0123456789ABCDEF",
                key::Enter, key::Enter, key::Enter, "9", key::Esc}));
  EXPECT_EQ(ObjectTable[g].Range, "1");
  EXPECT_EQ(ObjectTable[g].DataType, 'N');
  EXPECT_EQ(ObjectTable[g].DisplayLength, 5);
  EXPECT_EQ(ObjectTable[g].VarName, "PRICE" + std::string(45, ' '));
  EXPECT_EQ(CheckModelInvariants(), "");
}

// A name wiped in the form and then given up with Esc would leave a variable
// without a name: the old name stays, the design is unchanged and so is the screen.
TEST(EditObject, AWipedNameGivenUpWithEscKeepsTheOldName) {
  struct Case {
    const char* what;
    bool get;
    std::vector<uint8_t> keys;
  } cases[] = {
      {"GET, Esc in the name field", true, Keys({key::AltE, key::Enter, ' ', key::Esc})},
      {"GET, Esc after leaving the name", true, Keys({key::AltE, key::Enter, ' ', key::Up, key::Esc})},
      {"variable SAY, Esc on both pages", false,
       Keys({key::AltE, key::Enter, ' ', key::Enter, key::Esc, key::Esc})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshEditor();
    const int g = fx::Get(5, 10, "QTY", 5);
    const int s = fx::VarSay(7, 10, "AMOUNT", 8);
    fx::Show(c.get ? 5 : 7, 12);
    ResetHistory();
    RunMore(c.keys);
    // Trimmed because a name that went through the form may carry the field's trailing blanks.
    EXPECT_EQ(TrimRight(ObjectTable[c.get ? g : s].VarName), c.get ? "QTY" : "AMOUNT");
    EXPECT_EQ(ObjectTable[c.get ? g : s].DisplayLength, c.get ? 5 : 8);
    EXPECT_FALSE(DesignChanged());
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// PgDn would finish the form, but an empty name holds it open. After the message is closed, typing
// goes into the name field again, so "TOTAL" and a second PgDn complete the edit with the width
// still 8.
TEST(EditObject, AVariableSayConfirmedWithoutANameIsAskedForOne) {
  auto setup = [] {
    FreshEditor();
    ObjectTable[fx::VarSay(7, 10, "AMOUNT", 8)].DataType = 'N';
    fx::Show(7, 12);
  };
  const auto wiped = Keys({key::AltE, key::Enter, ' ', key::PgDn});
  EXPECT_TRUE(fx::StopsAtMessage(setup, wiped, "A SAY needs a variable name"));
  setup();
  const int s = 1;
  RunMore(fx::Cat({wiped, Keys({' ', "TOTAL", key::PgDn})}));
  EXPECT_EQ(ObjectTable[s].VarName, "TOTAL");
  EXPECT_EQ(ObjectTable[s].DisplayLength, 8);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The new type, width and decimals are dropped together. Keeping just one of them would break the
// object: the right end at 17 matches a width of 8 from column 10.
TEST(EditObject, CancellingAVariableSayOnBothPagesKeepsItsDefinition) {
  FreshEditor();
  int s = fx::VarSay(5, 10, "AMOUNT", 8);
  ObjectTable[s].DataType = 'N';
  ObjectTable[s].Decimals = 2;
  fx::Show(5, 10);
  // A new type and width on the variable page, Esc back to the first page, Esc.
  RunMore(Keys({key::AltE, 'R', key::Enter, key::Enter, key::Enter, "12", key::Enter, "4",
                key::Esc, key::Esc, key::Esc}));
  EXPECT_EQ(ObjectTable[s].DataType, 'N');
  EXPECT_EQ(ObjectTable[s].DisplayLength, 8);
  EXPECT_EQ(ObjectTable[s].Decimals, 2);
  EXPECT_EQ(ObjectTable[s].Right, 17);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Leaving the width with Up instead of Enter still stores the 9, and it skips the decimals field.
// The decimals must then keep their 2 and not be reset because the type or the width changed.
TEST(EditObject, UpFromTheWidthLeavesTheDecimalsAlone) {
  FreshEditor();
  int g = fx::Get(5, 10, "PRICE", 8, 'R');
  ObjectTable[g].Decimals = 2;
  fx::Show(5, 10);
  // Type N, then the width, Up to the valid field and PgDn to finish there.
  RunMore(fx::Cat({Keys({key::AltE, 'N'}), fx::Times(key::Enter, 6), Keys({"9", key::Up, key::PgDn})}));
  EXPECT_EQ(ObjectTable[g].DataType, 'N');
  EXPECT_EQ(ObjectTable[g].DisplayLength, 9);
  EXPECT_EQ(ObjectTable[g].Decimals, 2);
  EXPECT_EQ(fx::AllProblems(), "");
}
