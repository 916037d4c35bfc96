#include <gtest/gtest.h>

#include "commands/box.h"
#include "commands/objdialogs.h"
#include "commands/place.h"
#include "design/model.h"
#include "fixture.h"
#include "design/history.h"
#include "harness.h"

namespace {
std::vector<uint8_t> LiteralSay(const std::string& text) {
  return Keys({key::AltS, 'S', key::Enter, text, key::Enter});
}
// The GET form's fields in order: type, name, picture, range, prefield, valid, width.
std::vector<uint8_t> NewGet(const std::string& name, int width, char type = 'N') {
  // The Enter after the name is followed by four more that leave picture, range, prefield and
  // valid empty. Type R would ask for decimals after the width, and C makes the width 1, so tests
  // of those types build their own keys.
  return Keys({key::AltG, type, key::Enter, name, key::Enter, key::Enter, key::Enter, key::Enter,
               key::Enter, std::to_string(width), key::Enter});
}
}  // namespace

TEST(PlaceSay, ALiteralTextOwnsItsCellsAndTheCursorEndsOnTheLast) {
  auto setup = [] { fx::StartAt(3, 10); };
  setup();
  RunMore(Keys({key::AltS}));
  EXPECT_EQ(ScreenRow(7).substr(2, 23), "(S)tring or (V)ariable:");
  EXPECT_EQ(CharAt(2, 6), Cp437("╔")[0]);
  EXPECT_EQ(AttrAt(3, 7), 19);
  setup();
  RunMore(Keys({key::AltS, 'S', key::Enter}));
  EXPECT_EQ(ScreenRow(9).substr(2, 13), "Enter String:");
  setup();
  RunMore(LiteralSay("hello"));
  ASSERT_TRUE(ObjectTable[1].InUse);
  EXPECT_EQ(ObjectTable[1].Kind, 'S');
  EXPECT_EQ(ObjectTable[1].SayKind, 'S');
  EXPECT_EQ(ObjectTable[1].Text, "hello");
  // The order is top, left, bottom, right: five characters from column 10 end on 10 + 5 - 1 = 14.
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{3, 10, 3, 14}));
  EXPECT_EQ(ScreenRow(3).substr(9, 6), "hello ");
  EXPECT_EQ(AttrAt(10, 3), 0x07);
  EXPECT_EQ(Design.CursorCol, 14);
  // The cursor's marker swaps the two colours of its cell, so the 0x07 of the text reads 0x70
  // here.
  EXPECT_EQ(AttrAt(14, 3), 0x70);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceSay, AVariableSayTakesTypeNameAndDisplayLength) {
  fx::StartAt(4, 20);
  // The small letters v and n must be stored as capitals.
  RunMore(Keys({key::AltS, 'v', key::Enter, 'n', key::Enter, "AMOUNT", key::Enter, "999.99",
                key::Enter, "8", key::Enter}));
  const ScreenObject& o = ObjectTable[1];
  ASSERT_TRUE(o.InUse) << ScreenDump();
  EXPECT_EQ(o.SayKind, 'V');
  EXPECT_EQ(o.DataType, 'N');
  EXPECT_EQ(o.VarName, "AMOUNT");
  EXPECT_EQ(o.Picture, "999.99");
  EXPECT_EQ(o.DisplayLength, 8);
  EXPECT_EQ(o.Decimals, 0);
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{4, 20, 4, 27}));
  // The name is filled up with underscores to the display length of 8, not to the length of the
  // picture, and the cell after it stays blank.
  EXPECT_EQ(ScreenRow(4).substr(19, 9), "AMOUNT__ ");
  EXPECT_EQ(GetOrder.NextPosition, 1);  // only GETs are ordered
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceSay, AnRTypeAsksForDecimalsOnTheSayFormsRow) {
  const auto toWidth = Keys({key::AltS, 'V', key::Enter, 'R', key::Enter, "RATE", key::Enter,
                             key::Enter, "7", key::Enter});
  fx::StartAt(4, 20);
  RunMore(toWidth);
  // The READ of the decimal places waits in the field beside its label.
  EXPECT_EQ(TextAt(3, 14, 15), "Decimal Places:");
  EXPECT_EQ(TextAt(19, 14, 2), " 0");
  EXPECT_EQ(WhereRow(), 14);
  EXPECT_EQ(WhereCol(), 19);
  // Row 17 is where the GET form asks for its decimals; the SAY form must leave it alone.
  EXPECT_EQ(ScreenRow(17), std::string(80, ' '));
  fx::StartAt(4, 20);
  RunMore(fx::Cat({toWidth, Keys({"3", key::Enter})}));
  ASSERT_TRUE(ObjectTable[1].InUse) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].DataType, 'R');
  EXPECT_EQ(ObjectTable[1].DisplayLength, 7);
  EXPECT_EQ(ObjectTable[1].Decimals, 3);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceSay, EscOnTheSecondPageGoesBackAndEscOnTheFirstCancels) {
  auto setup = [] { fx::StartAt(4, 20); };
  // Ends back on the first page, with the S chosen before still in the field and the second page
  // wiped.
  const auto back = Keys({key::AltS, 'S', key::Enter, "abc", key::Esc});
  setup();
  RunMore(back);
  EXPECT_EQ(ScreenRow(7).substr(2, 25), "(S)tring or (V)ariable: S");
  EXPECT_EQ(ScreenRow(9).substr(2, 13), std::string(13, ' '));
  setup();
  fx::Snapshot before = fx::Snap();
  // The first Esc only leaves the second page; this second one cancels the form and gives up the
  // slot.
  RunMore(fx::Cat({back, Keys({key::Esc})}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(fx::AllProblems(), "");
  // From the first page again, the other kind can be chosen.
  setup();
  // The V typed here replaces the S that the field still holds.
  RunMore(fx::Cat({back, Keys({'V', key::Enter, 'C', key::Enter, "FLAG", key::Enter, key::Enter,
                               "7", key::Enter})}));
  ASSERT_TRUE(ObjectTable[1].InUse);
  EXPECT_EQ(ObjectTable[1].SayKind, 'V');
  EXPECT_EQ(ObjectTable[1].DisplayLength, 1);  // a C or L type is one wide
  EXPECT_EQ(fx::AllProblems(), "");
}

// A variable SAY needs a name and a width as a GET does: the variable page
// comes back in the field it lacks, and Esc there still goes back to the kind.
TEST(PlaceSay, AVariableNeedsANameAndAWidth) {
  const auto noName = Keys({key::AltS, 'V', key::Enter, 'N', key::PgDn});
  const auto noWidth = fx::Cat({noName, Keys({' ', "AMT", key::PgDn})});
  EXPECT_TRUE(fx::StopsAtMessage([] { fx::StartAt(4, 20); }, noName, "A SAY needs a variable name"));
  EXPECT_TRUE(fx::StopsAtMessage([] { fx::StartAt(4, 20); }, noWidth, "A SAY needs a display length of at least 1"));
  fx::StartAt(4, 20);
  RunMore(fx::Cat({noWidth, Keys({' ', "6", key::PgDn})}));
  ASSERT_EQ(ObjectsInUse(), 1) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].VarName, "AMT");
  EXPECT_EQ(ObjectTable[1].DataType, 'N');
  EXPECT_EQ(ObjectTable[1].DisplayLength, 6);
  EXPECT_EQ(fx::AllProblems(), "");
  fx::StartAt(4, 20);
  RunMore(fx::Cat({noName, Keys({' ', key::Esc})}));
  EXPECT_EQ(ScreenRow(7).substr(2, 25), "(S)tring or (V)ariable: V") << ScreenDump();
  fx::StartAt(4, 20);
  RunMore(fx::Cat({noName, Keys({' ', key::Esc, key::Esc})}));
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceSay, AnInvalidKindOrTypeKeepsTheUserInTheField) {
  fx::StartAt(4, 20);
  // X and Q are refused and the field waits for another letter. Were either accepted, the keys
  // after it would land in the wrong fields and the checks below would fail.
  RunMore(Keys({key::AltS, 'X', key::Enter, 'V', key::Enter, 'Q', key::Enter, 'D', key::Enter,
                "DUE", key::Enter, key::Enter, "8", key::Enter}));
  ASSERT_TRUE(ObjectTable[1].InUse);
  EXPECT_EQ(ObjectTable[1].SayKind, 'V');
  EXPECT_EQ(ObjectTable[1].DataType, 'D');
  EXPECT_EQ(ObjectTable[1].VarName, "DUE");
  EXPECT_EQ(fx::AllProblems(), "");
}

// The blanks are trimmed to an empty text, so Right is one less than the start column. The cursor
// goes to Right, 9 for a start in column 10, but a start in column 1 would give 0 and is held at
// 1.
TEST(PlaceSay, ABlankTextOwnsNoCellAndTheCursorStaysOnTheScreen) {
  struct Case {
    int col, wantCol;
  } cases[] = {{10, 9}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    fx::StartAt(6, c.col);
    RunMore(LiteralSay("   "));
    ASSERT_TRUE(ObjectTable[1].InUse);
    EXPECT_EQ(ObjectTable[1].Text, "");
    EXPECT_EQ(ObjectTable[1].Right, c.col - 1);
    EXPECT_EQ(Design.CursorCol, c.wantCol);
    EXPECT_EQ(MarkerCount(), 1);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// A refused SAY asks for another place; Esc there gives the slot back.
TEST(PlaceSay, RefusalsGiveTheSlotBackOnEsc) {
  struct Case {
    const char* what;
    int row, col;
    std::string text;
    const char* message;
  } cases[] = {
      {"77 characters from column 5", 10, 5, std::string(77, 'x'), "String is too long"},
      {"over a box frame", 5, 5, "across", "String overlaps with another object"},
      {"too long and overlapping", 5, 8, std::string(74, 'y'), "String is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto setup = [&] {
      FreshEditor();
      fx::Box(3, 8, 7, 20);
      fx::Show(c.row, c.col);
    };
    fx::StopsAtMessage(setup, LiteralSay(c.text), c.message);
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(fx::Cat({LiteralSay(c.text), Keys({' '})}));
    EXPECT_TRUE(ShowsMessage("Move cursor to a free place for the string and hit enter")) << ScreenDump();
    setup();
    RunMore(fx::Cat({LiteralSay(c.text), Keys({' ', ' ', key::Esc})}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(Design.CursorCol, c.col);
    EXPECT_EQ(fx::AllProblems(), "");
  }
  // Clear of the frame, inside the box, it is accepted.
  FreshEditor();
  fx::Box(3, 8, 7, 20);
  fx::Show(5, 9);
  RunMore(LiteralSay("inside"));
  EXPECT_TRUE(ObjectTable[2].InUse);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The typed text outlives a refusal, and a variable SAY its whole form: the
// user moves to a free cell (one refusal more on the way) and it is placed
// there, as one step.
TEST(PlaceSay, ARefusedSayIsPlacedAgainWithItsText) {
  struct Case {
    const char* what;
    std::vector<uint8_t> say;
    std::string shown;  // the text, or the variable's name
  } cases[] = {
      {"literal", LiteralSay("across"), "across"},
      {"variable", Keys({key::AltS, 'V', key::Enter, 'S', key::Enter, "CITY", key::Enter,
                         key::Enter, "6", key::Enter}),
       "CITY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshEditor();
    fx::Box(3, 8, 7, 20);
    fx::Show(5, 5);
    ResetHistory();
    // Onto the frame, then (5, 3): still across it, then (10, 3): free.
    RunMore(fx::Cat({c.say, Keys({' ', ' ', key::Left, key::Left, key::Enter, ' ', ' '}),
                     fx::GoTo(10, 3), Keys({key::Enter})}));
    const int say = ObjectAt(10, 3);
    ASSERT_NE(say, 0) << ScreenDump();
    EXPECT_EQ(ObjectsInUse(), 2);
    const ScreenObject& o = ObjectTable[say];
    EXPECT_EQ(o.SayKind == 'S' ? o.Text : o.VarName, c.shown);
    EXPECT_EQ(o.Left, 3);
    EXPECT_EQ(o.Right, 8);
    EXPECT_EQ(Design.CursorCol, 8);
    EXPECT_EQ(UndoableSteps(), 1);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(PlaceGet, DrawsTheNameCrosswiseAndAppendsToTheOrder) {
  fx::StartAt(3, 10);
  RunMore(NewGet("NAME", 8, 'n'));
  const ScreenObject& o = ObjectTable[1];
  ASSERT_TRUE(o.InUse) << ScreenDump();
  EXPECT_EQ(o.Kind, 'G');
  EXPECT_EQ(o.DataType, 'N');
  EXPECT_EQ(o.VarName, "NAME");
  EXPECT_EQ(o.DisplayLength, 8);
  EXPECT_EQ(o.Picture, "");
  EXPECT_EQ(o.Range, "");
  EXPECT_EQ(o.Prefield, "");
  EXPECT_EQ(o.Valid, "");
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{3, 10, 3, 17}));
  // Eight wide from column 10 ends on 17: four letters, four underscores, then a blank cell that
  // is not part of the GET.
  EXPECT_EQ(ScreenRow(3).substr(9, 9), "NAME____ ");
  EXPECT_EQ(o.Foreground, 0);
  EXPECT_EQ(o.Background, 7);
  EXPECT_EQ(AttrAt(10, 3), 0x70);
  EXPECT_EQ(Design.CursorCol, 17);
  EXPECT_EQ(AttrAt(17, 3), 0x07);  // the marker swaps the GET's colours
  EXPECT_EQ(o.OrderPosition, 1);
  // The three GETs come one after the other in the same editor, so slots and order positions both
  // run 1, 2, 3.
  RunMore(fx::Cat({fx::GoTo(4, 10), NewGet("B", 3), fx::GoTo(5, 10), NewGet("C", 3)}));
  EXPECT_EQ(ObjectTable[2].OrderPosition, 2);
  EXPECT_EQ(ObjectTable[3].OrderPosition, 3);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The last column is start + width - 1: 73 gives 80, the edge of the screen, and 74 gives 81.
TEST(PlaceGet, EightWideFitsFromColumn73ButNot74) {
  fx::StartAt(3, 73);
  RunMore(NewGet("X", 8));
  EXPECT_TRUE(ObjectTable[1].InUse);
  EXPECT_EQ(ObjectTable[1].Right, 80);
  EXPECT_EQ(fx::AllProblems(), "");

  auto setup = [] { fx::StartAt(3, 74); };
  fx::StopsAtMessage(setup, NewGet("X", 8), "String is too long");
  setup();
  fx::Snapshot before = fx::Snap();
  RunMore(fx::Cat({NewGet("X", 8), Keys({' '})}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  // NextPosition is still 1: a refused GET must not use up a place in the order.
  EXPECT_EQ(GetOrder.NextPosition, 1);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceGet, AnOverlappingGetTakesNoPosition) {
  // From column 15 a width of 6 reaches column 20, the first letter of "word", while a width of 5
  // ends on 19 and fits.
  auto setup = [] {
    FreshEditor();
    fx::Get(3, 10, "A", 5);
    fx::Say(4, 20, "word");
    fx::Show(4, 15);
  };
  fx::StopsAtMessage(setup, NewGet("B", 6), "Variable overlaps with another object");
  setup();
  fx::Snapshot before = fx::Snap();
  RunMore(fx::Cat({NewGet("B", 6), Keys({' '})}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  RunMore(NewGet("C", 5));
  // The SAY holds slot 2 but no order position, so the GET in slot 3 comes second. A position lost
  // to the refused B would make it third.
  EXPECT_EQ(ObjectTable[3].OrderPosition, 2);
  EXPECT_EQ(GetOrder.NextPosition, 3);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceGet, EscCancelsAtOnce) {
  fx::StartAt(3, 10);
  fx::Snapshot before = fx::Snap();
  // One Esc is enough here, even with fields filled in; the SAY form needs two from its second
  // page.
  RunMore(Keys({key::AltG, 'N', key::Enter, "NAME", key::Esc}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceGet, EndingTheFormEarlyKeepsTheWidthCAndLSet) {
  // PgDn ends the READ before the display length is seen: leaving the type
  // field with C or L set the width to 1.
  struct Case {
    std::vector<uint8_t> keys;
    int col;
  } cases[] = {
      {Keys({key::AltG, 'C', key::Enter, "NAME", key::PgDn}), 10},
      {Keys({key::AltG, 'l', key::Enter, "FLAG", key::PgDn}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    fx::StartAt(3, c.col);
    RunMore(c.keys);
    const ScreenObject& o = ObjectTable[1];
    ASSERT_TRUE(o.InUse);
    EXPECT_EQ(o.DisplayLength, 1);
    EXPECT_EQ(o.Right, c.col);
    EXPECT_EQ(o.OrderPosition, 1);
    EXPECT_EQ(Design.CursorCol, c.col);
    EXPECT_EQ(AttrAt(c.col, 3), 0x07);  // the marker swaps the GET's 0 on 7
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(PlaceGet, AGetNeedsANameAndAWidthAndKeepsWhatWasTyped) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    const char* message;
  } cases[] = {
      {"no name", Keys({key::AltG, 'N', key::PgDn}), "A GET needs a variable name"},
      {"blanks for a name", Keys({key::AltG, 'N', key::Enter, "   ", key::PgDn}), "A GET needs a variable name"},
      {"no width", Keys({key::AltG, 'N', key::Enter, "QTY", key::PgDn}), "A GET needs a display length of at least 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto setup = [] { fx::StartAt(3, 10); };
    fx::StopsAtMessage(setup, c.keys, c.message);
    // After the message the form is back with what was typed; Esc gives up.
    setup();
    RunMore(fx::Cat({c.keys, Keys({' '})}));
    EXPECT_TRUE(ShowsAnywhere("Enter variable/fieldname:")) << ScreenDump();
    setup();
    RunMore(fx::Cat({c.keys, Keys({' ', key::Esc})}));
    EXPECT_EQ(ObjectsInUse(), 0);
    EXPECT_EQ(fx::AllProblems(), "");
  }
  // The name and the type stay in the form: only the width is still needed,
  // and the form comes back in it.
  fx::StartAt(3, 10);
  RunMore(Keys({key::AltG, 'N', key::Enter, "QTY", key::PgDn, ' ', "6", key::Enter}));
  ASSERT_EQ(ObjectsInUse(), 1) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].VarName, "QTY");
  EXPECT_EQ(ObjectTable[1].DataType, 'N');
  EXPECT_EQ(ObjectTable[1].DisplayLength, 6);
  EXPECT_EQ(fx::AllProblems(), "");
}

// A refused form comes back in the field it lacks, so what is typed at once
// goes there: the name first, then the width.
TEST(PlaceGet, ARefusedFormComesBackInTheFieldItLacks) {
  fx::StartAt(3, 10);
  const std::vector<uint8_t> toWidth = Keys({key::AltG, 'N', key::PgDn, ' ', "QTY", key::PgDn});
  EXPECT_TRUE(fx::StopsAtMessage([] { fx::StartAt(3, 10); }, toWidth,
                                 "A GET needs a display length of at least 1"));
  fx::StartAt(3, 10);
  RunMore(fx::Cat({toWidth, Keys({' ', "6", key::PgDn})}));
  ASSERT_EQ(ObjectsInUse(), 1) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].VarName, "QTY");
  EXPECT_EQ(ObjectTable[1].DataType, 'N');
  EXPECT_EQ(ObjectTable[1].DisplayLength, 6);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceGet, TextFieldsAreTrimmedAndTheRangeCutToTen) {
  fx::StartAt(3, 10);
  // Fifteen letters are typed for the range, and only the first ten, A to J, may be kept.
  RunMore(Keys({key::AltG, 'C', key::Enter, "CODE", key::Enter, "!!!", key::Enter,
                "ABCDEFGHIJKLMNO", key::Enter, "DoBefore()", key::Enter, "IsGood()", key::Enter,
                "5", key::Enter}));
  const ScreenObject& o = ObjectTable[1];
  ASSERT_TRUE(o.InUse);
  EXPECT_EQ(o.Picture, "!!!");
  EXPECT_EQ(o.Range, "ABCDEFGHIJ");
  EXPECT_EQ(o.Prefield, "DoBefore()");
  EXPECT_EQ(o.Valid, "IsGood()");
  EXPECT_EQ(o.DisplayLength, 1);  // C is one wide whatever was typed
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(PlaceGet, AnRTypeAsksForDecimalsAndEscOrUpThereGoesBackToTheWidth) {
  // Stops in the decimals field, which the form opens for type R after the width.
  auto toWidth = Keys({key::AltG, 'r', key::Enter, "PRICE", key::Enter, key::Enter, key::Enter,
                       key::Enter, key::Enter, "9", key::Enter});
  fx::StartAt(3, 10);
  RunMore(toWidth);
  EXPECT_EQ(TextAt(19, 17, 2), " 0");  // the decimals field waits on screen row 17
  fx::StartAt(3, 10);
  // Esc drops back to the width, where 10 replaces 9; the Enter after it opens the decimals again,
  // and the 2 typed there counts, not the earlier 3.
  RunMore(fx::Cat({toWidth, Keys({"3", key::Esc, "10", key::Enter, "2", key::Enter})}));
  const ScreenObject& o = ObjectTable[1];
  ASSERT_TRUE(o.InUse) << ScreenDump();
  EXPECT_EQ(o.DataType, 'R');
  EXPECT_EQ(o.DisplayLength, 10);
  EXPECT_EQ(o.Decimals, 2);
  EXPECT_EQ(fx::AllProblems(), "");
  // Up in the decimal places goes back to the display length as well.
  fx::StartAt(3, 10);
  RunMore(fx::Cat({toWidth, Keys({"3", key::Up, "12", key::Enter, "4", key::Enter})}));
  ASSERT_TRUE(ObjectTable[1].InUse) << ScreenDump();
  EXPECT_EQ(ObjectTable[1].DisplayLength, 12);
  EXPECT_EQ(ObjectTable[1].Decimals, 4);
  // Any other type clears the decimals.
  RunMore(fx::Cat({fx::GoTo(5, 10),
                   Keys({key::AltG, 'N', key::Enter, "QTY", key::Enter, key::Enter, key::Enter,
                         key::Enter, key::Enter, "4", key::Enter})}));
  // The GET before this one had 4 decimals, so a value carried over from it would show here.
  EXPECT_EQ(ObjectTable[2].Decimals, 0);
}

TEST(PlaceGet, TheImportFormKeepsNameWidthDecimalsAndType) {
  fx::StartAt(8, 10);
  // The import form expects its caller to have taken the slot and filled in name, width and
  // decimals; the type comes in through DataTypeAnswer.
  ASSERT_TRUE(AllocateSlot());
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  o.VarName = "BALANCE";
  o.DisplayLength = 12;
  o.Decimals = 2;
  DataTypeAnswer = "N";
  // PgDn accepts the form at once, so what is stored must come from the loaded values and not from
  // typing.
  RunCall([] { PlaceGet(true); }, Keys({key::PgDn}));
  EXPECT_TRUE(o.InUse);
  EXPECT_EQ(o.VarName, "BALANCE");
  EXPECT_EQ(o.DataType, 'N');
  EXPECT_EQ(o.DisplayLength, 12);
  // A GET of type N placed with Alt-G ends with 0 decimals, while the import form keeps the 2 it
  // was given.
  EXPECT_EQ(o.Decimals, 2);
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{8, 10, 8, 21}));
  EXPECT_EQ(ScreenRow(8).substr(9, 12), "BALANCE_____");
  EXPECT_EQ(o.OrderPosition, 1);
  EXPECT_EQ(fx::AllProblems(), "");
  // Esc gives back the slot the import took.
  ASSERT_TRUE(AllocateSlot());
  // The number is kept in a variable of its own, so the check after Esc looks at this slot
  // whatever CurrentSlot holds by then.
  int slot = Design.CurrentSlot;
  ObjectTable[slot].VarName = "OTHER";
  RunCall([] { PlaceGet(true); }, Keys({key::Esc}));
  EXPECT_FALSE(ObjectTable[slot].InUse);
  EXPECT_EQ(fx::AllProblems(), "");
}

// A number's picture wider than the display length is read only as far as
// the GET's cells go, and the form says so; one that fits, or a text's
// picture (cut as always), says nothing.
TEST(PlaceGet, ANumberPictureWiderThanTheGetIsNoticed) {
  const std::string notice = "The picture is wider than the GET: only its first 4 positions are read";
  auto get = [](char type, const std::string& picture, const std::string& width) {
    fx::StartAt(5, 10);
    return Keys({key::AltG, type, key::Enter, "QTY", key::Enter, picture, key::Enter, key::Enter,
                 key::Enter, key::Enter, width, key::Enter});
  };
  fx::StopsAtMessage([] {}, get('N', "@Z 9999", "4"), notice);
  fx::StopsAtMessage([] {}, get('I', "99999", "4"), notice);
  for (const auto& keys : {get('N', "@Z 9999", "5"), get('N', "9999", "4"), get('S', "XXXXXXX", "4")}) {
    fx::StartAt(5, 10);
    RunMore(keys);
    EXPECT_FALSE(ShowsAnywhere("The picture is wider")) << ScreenDump();
    EXPECT_TRUE(ObjectTable[1].InUse);
  }
}
