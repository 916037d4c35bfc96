// Alt-O (reading order of the GETs), Alt-H (home cell), Alt-Z (start coordinates).
#include <gtest/gtest.h>

#include <vector>

#include "commands/getorder.h"
#include "fixture.h"

namespace {

// SetUp runs once per test, so a test that plays several scripts calls FreshEditor itself before
// each one that must not see what the last one left.
struct GetOrderCmd : ::testing::Test {
  void SetUp() override { FreshEditor(); }
};

// The GETs stand one below the other from row 2 in columns 60 to 64, right of the pick window
// (columns 27 to 51), so the window never covers them.
void Gets(std::initializer_list<const char*> names) {
  int row = 2;
  for (const char* n : names) fx::Get(row++, 60, n, 5);
  fx::Show(1, 1);
}

// The names of the GETs by position.
std::string Order() {
  std::string s;
  // Positions count from 1 and NextPosition is one past the last, so the space is added after each
  // name but the last one.
  for (int p = 1; p < GetOrder.NextPosition; ++p) s += GetOrderItemText(p) + (p + 1 < GetOrder.NextPosition ? " " : "");
  return s;
}

// Keys that choose item `src` in the first list and item `dst` in the second,
// whose bar starts on `src`.
std::vector<uint8_t> Move(int src, int dst) {
  // The first list opens on item 1, so reaching `src` takes src - 1 Downs. Move(4, 1) gives three
  // Downs, Enter, three Ups, Enter; Move(3, 3) gives two Downs and two Enters. `src` must be at
  // least 1, or the cast turns a negative count into a huge one.
  std::vector<uint8_t> k(static_cast<size_t>(src - 1), key::Down);
  k.push_back(key::Enter);
  for (int i = src; i < dst; ++i) k.push_back(key::Down);
  for (int i = dst; i < src; ++i) k.push_back(key::Up);
  k.push_back(key::Enter);
  return k;
}

// Takes the first byte after conversion, so the argument should be a single character.
uint8_t Glyph(const char* utf8) { return static_cast<uint8_t>(Cp437(utf8)[0]); }

std::vector<uint8_t> Script(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Numbers in a move are positions at that moment, not fixed GETs. The last case goes A B C D, then
// B C D A, then B D C A, and the last move puts A behind D: B D A C.
TEST_F(GetOrderCmd, TheMovedGetGoesBehindTheOneChosenSecond) {
  const struct {
    std::vector<std::pair<int, int>> moves;
    const char* order;
  } cases[] = {
      {{{4, 1}}, "A D B C"},
      {{{1, 3}}, "B C A D"},
      {{{2, 1}}, "A B C D"},  // behind the one before it: no change
      {{{3, 3}}, "A B C D"},  // behind itself: no change
      {{{4, 1}, {4, 1}}, "A C D B"},  // the lists open again on the new order
      {{{1, 4}, {3, 1}, {4, 2}}, "B D A C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    FreshEditor();
    Gets({"A", "B", "C", "D"});
    std::vector<uint8_t> keys = {key::AltO};
    // Alt-O is sent once for all moves, because after each move the first list opens again with
    // its bar on item 1.
    for (auto [src, dst] : c.moves) keys = Script({keys, Move(src, dst)});
    // Esc leaves the first list, and the script must then run dry in an editor that is still
    // running.
    keys.push_back(key::Esc);
    EXPECT_EQ(RunMore(keys).kind, Outcome::ScriptDry);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST_F(GetOrderCmd, EscInTheSecondListKeepsTheMovesMade) {
  Gets({"A", "B", "C", "D"});
  // The last Enter picks item 1 in the reopened first list, so Esc arrives in the second list,
  // with a move half chosen.
  RunMore(Script({{key::AltO}, Move(4, 1), {key::Enter, key::Esc}}));
  EXPECT_EQ(Order(), "A D B C");
  EXPECT_EQ(fx::AllProblems(), "");
}

// CellAt counts columns from 1, while substr on a ScreenRow counts from 0. So substr(27, ...)
// starts at column 28, the first one inside the frame at column 27.
TEST_F(GetOrderCmd, ThePickWindowFitsTheNumberOfGets) {
  const auto corner = [](int col, int row) { return CellAt(col, row).ch; };
  const uint8_t tl = Glyph("╔"), br = Glyph("╝");
  // Each run stops while a list waits for a key.
  Gets({"A", "B", "C"});
  RunMore({key::AltO});  // the first list waits
  EXPECT_EQ(corner(27, 10), tl) << ScreenDump();
  EXPECT_EQ(corner(51, 15), br);
  EXPECT_EQ(corner(27, 9), ' ');
  EXPECT_NE(ScreenRow(10).find(" Item: "), std::string::npos);
  EXPECT_EQ(ScreenRow(11).substr(27, 3), " A ");
  EXPECT_EQ(ScreenRow(13).substr(27, 3), " C ");
  FreshEditor();
  Gets({"A", "B", "C"});
  RunMore({key::AltO, key::Down, key::Enter});  // the second list, titled with the position
  EXPECT_NE(ScreenRow(10).find("Item:   2"), std::string::npos) << ScreenDump();

  FreshEditor();
  Gets({"G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08", "G09", "G10", "G11", "G12"});
  RunMore({key::AltO});
  // Twelve GETs are more than the window takes: the frame on rows 6 and 18 leaves rows 7 to 17,
  // eleven lines, so G12 shows only after scrolling.
  EXPECT_EQ(corner(27, 6), tl) << ScreenDump();
  EXPECT_EQ(corner(51, 18), br);
  EXPECT_EQ(ScreenRow(17).substr(27, 4), " G11");
  EXPECT_EQ(ScreenRow(17).find("G12"), std::string::npos);
  FreshEditor();
  Gets({"G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08", "G09", "G10", "G11", "G12"});
  RunMore({key::AltO, key::End});  // the list scrolls to the last GET
  EXPECT_EQ(ScreenRow(17).substr(27, 4), " G12") << ScreenDump();
}

TEST_F(GetOrderCmd, OneGetShowsOneLineAndStaysWhereItIs) {
  Gets({"ONLY"});
  RunMore({key::AltO});
  EXPECT_EQ(ScreenRow(12).substr(27, 5), " ONLY") << ScreenDump();
  EXPECT_EQ(CellAt(27, 14).ch, Glyph("╚"));
  FreshEditor();
  Gets({"ONLY"});
  // Four Enters make two full rounds, each putting the only GET behind itself.
  RunMore({key::AltO, key::Enter, key::Enter, key::Enter, key::Enter, key::Esc});
  EXPECT_EQ(Order(), "ONLY");
  EXPECT_EQ(fx::AllProblems(), "");
}

// A SAY and a box are placed so that the design is not empty; neither of them counts as a GET.
void NoGets() {
  FreshEditor();
  fx::Say(3, 3, "no gets here");
  fx::Box(5, 5, 8, 20);
  fx::Show(1, 1);
}

TEST_F(GetOrderCmd, WithoutGetsThereIsNothingToOrder) {
  NoGets();
  RunMore({key::AltO});
  EXPECT_TRUE(ShowsMessage("Not enought GETs to change order")) << ScreenDump();
  NoGets();
  const fx::Snapshot before = fx::Snap();
  // The space answers the message, after which the design must be as it was.
  RunMore({key::AltO, ' '});
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST_F(GetOrderCmd, HomeIsThePickedCellUnlessEscEndsThePick) {
  fx::Show(2, 3);
  RunMore({key::AltH});
  EXPECT_TRUE(ShowsMessage("Move cursor to new home location")) << ScreenDump();
  fx::StartAt(2, 3);
  // The space answers the message, then the pick moves from (2, 3) one row down and two columns
  // right to (3, 5).
  RunMore({key::AltH, ' ', key::Down, key::Right, key::Right, key::Enter});
  EXPECT_EQ(Design.HomeRow, 3);
  EXPECT_EQ(Design.HomeCol, 5);
  EXPECT_EQ(fx::AllProblems(), "");
  // This run goes on from (3, 5) without a fresh editor, so Down leads to row 4 while the home
  // cell keeps the values of the first pick.
  RunMore({key::AltH, ' ', key::Down, key::Esc});
  EXPECT_EQ(Design.HomeRow, 3);
  EXPECT_EQ(Design.HomeCol, 5);
  EXPECT_EQ(Design.CursorRow, 4);  // the cursor stays where the pick left it
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST_F(GetOrderCmd, StartDialogShowsTheOldValuesAndAnswerN) {
  Design.StartRow = 4;
  Design.StartCol = 17;
  RunMore({key::AltZ});
  EXPECT_EQ(ScreenRow(12).substr(33, 14), "New First Row:") << ScreenDump();
  EXPECT_EQ(ScreenRow(13).substr(33, 14), "New First Col:");
  EXPECT_EQ(ScreenRow(15).substr(33, 14), "Save (Y or N):");
  // Both numbers stand right-aligned in a field two wide, so 4 is shown with a blank before it.
  EXPECT_EQ(ScreenRow(12).substr(48, 2), " 4");
  EXPECT_EQ(ScreenRow(13).substr(48, 2), "17");
  EXPECT_EQ(CharAt(49, 15), 'N');
  EXPECT_EQ(CellAt(33, 11).ch, Glyph("╔"));
  EXPECT_EQ(CellAt(51, 16).ch, Glyph("╝"));
}

// Three plain Enters save nothing because the answer starts as N. The last case shows that 0 and
// 99 are taken as typed, though no screen cell has them.
TEST_F(GetOrderCmd, StartCoordinatesChangeOnlyOnYes) {
  const struct {
    std::vector<uint8_t> keys;
    int row, col;
  } cases[] = {
      {Keys({key::AltZ, key::Enter, key::Enter, key::Enter}), 4, 17},
      {Keys({key::AltZ, "12", key::Enter, "34", key::Enter, "Y", key::Enter}), 12, 34},
      {Keys({key::AltZ, "12", key::Enter, "34", key::Enter, "y", key::Enter}), 12, 34},
      {Keys({key::AltZ, "12", key::Enter, "34", key::Enter, "N", key::Enter}), 4, 17},
      {Keys({key::AltZ, "12", key::Enter, "34", key::Enter, key::Esc}), 4, 17},
      {Keys({key::AltZ, "0", key::Enter, "99", key::Enter, "Y", key::Enter}), 0, 99},
  };
  for (const auto& c : cases) {
    FreshEditor();
    Design.StartRow = 4;
    Design.StartCol = 17;
    fx::Show(1, 1);
    const fx::Snapshot before = fx::Snap();
    RunMore(c.keys);
    EXPECT_EQ(Design.StartRow, c.row);
    EXPECT_EQ(Design.StartCol, c.col);
    // This holds in the cases that save new values too, so the comparison does not cover the start
    // coordinates; the two checks above are what test them.
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

}  // namespace
