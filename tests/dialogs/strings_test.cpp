/*
 * Checks the string helpers and the error message table on their own, then runs ReportLibraryError
 * through RunCall, which tells a plain return from a program exit. The reporter takes its input
 * from the globals LibraryErrorCode and FailedRoutine, so these are set after FreshLibrary and
 * before the call.
 */
#include <gtest/gtest.h>

#include "dialogs_support.h"

TEST(Strings, Helpers) {
  // Lengths are capped at 255, so 300 yields 255 blanks; a negative length counts as zero.
  EXPECT_EQ(Spaces(300), std::string(255, ' '));
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-3), "");
  EXPECT_EQ(RepeatChar('X', 40), std::string(40, 'X'));
  EXPECT_EQ(RepeatChar('X', 0), "");
  EXPECT_EQ(TrimRight("    "), "");
  EXPECT_EQ(TrimRight("  ab c  "), "  ab c");
  EXPECT_EQ(TrimRight("ab\t"), "ab\t");  // blanks only
  EXPECT_EQ(TrimLeft("  ab c  "), "ab c  ");
  EXPECT_EQ(TrimLeft("   "), "");
  EXPECT_EQ(TrimLeft(""), "");
}

TEST(Strings, MessageTable) {
  EXPECT_EQ(LibraryErrorMessage(0), "");
  EXPECT_EQ(LibraryErrorMessage(-1), " Operation Failed ");
  EXPECT_EQ(LibraryErrorMessage(514), " Memory Allocation Error ");
  EXPECT_EQ(LibraryErrorMessage(2), " File Not Found ");
  EXPECT_EQ(LibraryErrorMessage(548), " Maximum number of indexes open ");
  // Codes 1 and 999 share one fallback text, which ends in two blanks.
  EXPECT_EQ(LibraryErrorMessage(1), " DOS error  ");
  EXPECT_EQ(LibraryErrorMessage(999), " DOS error  ");
}

TEST(ReportLibraryError, CodeZeroIsSilent) {
  FreshLibrary();
  PaintBackground();
  GotoCell(7, 8);
  SavedScreen before;
  SaveScreen(before);
  // A routine name alone must not trigger the report; the error code decides.
  FailedRoutine = "qz_PopColors";
  Outcome o = RunCall([] { ReportLibraryError(); });
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_TRUE(ScreenIs(before));
  EXPECT_EQ(WhereCol(), 7);
}

TEST(ReportLibraryError, FatalScreen) {
  struct Case {
    int16_t code;
    const char* routine;
    const char* line12;
    // The name is centred on column 40, starting at 40 minus half its length rounded down: 13
    // characters give 40 - 6 = 34, 30 give 25.
    int routineCol;
  } cases[] = {
      {514, "", "514  Memory Allocation Error ", 40},
      {-1, "qz_PushColors", " -1  Operation Failed ", 34},
      {5, "x", "  5  File Access Denied ", 40},
      {1234, "a routine of thirty characters", "1234  DOS error  ", 25},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    PaintBackground();
    LibraryErrorCode = c.code;
    FailedRoutine = c.routine;
    Outcome o = RunCall([] { ReportLibraryError(); });
    EXPECT_EQ(o.kind, Outcome::Exited);
    // Even the fatal path ends with exit code 0.
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(TextAt(32, 10, 11), "FATAL ERROR");
    EXPECT_EQ(TextAt(32, 12, static_cast<int>(std::string(c.line12).size())), c.line12);
    EXPECT_EQ(TextAt(c.routineCol, 14, static_cast<int>(std::string(c.routine).size())),
              c.routine);
    EXPECT_EQ(CellAt(1, 1), (Cell{' ', 63}));
    EXPECT_EQ(WhereRow(), 24);
  }
}
