/*
 * Fills in the colour dialog for three commands: Alt-I sets the pair for new objects, Alt-A the
 * pair of the screen, Alt-K the pair of the object under the cursor. An attribute is background *
 * 16 + foreground, so 14 on 1 reads 0x1E. Creating a GET swaps the pair, while Alt-K stores it as
 * typed, which is why the GET checks differ between the tests.
 */
#include <gtest/gtest.h>

#include "commands/colors.h"
#include "design/model.h"
#include "fixture.h"
#include "harness.h"

namespace {
// The colour dialog filled in: foreground, background, save answer.
std::vector<uint8_t> Colours(uint8_t command, const std::string& fg, const std::string& bg,
                             char save) {
  return Keys({command, fg, key::Enter, bg, key::Enter, save, key::Enter});
}
}  // namespace

TEST(ColorDialog, ShowsThePaletteAndTheSampleInTheChosenPair) {
  fx::StartAt(1, 1);
  // The script runs out with the dialog open, so the screen can be examined.
  RunMore(Keys({key::AltI}));
  EXPECT_EQ(TextAt(34, 11, 5), "Color");
  EXPECT_EQ(AttrAt(34, 11), 0x07);
  EXPECT_EQ(TextAt(32, 12, 11), "Foreground:");
  EXPECT_EQ(TextAt(32, 14, 15), "Save (Y or N)?:");
  EXPECT_EQ(TextAt(47, 14, 1), "N");
  EXPECT_EQ(CharAt(31, 10), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(19, 19), Cp437("┌")[0]);
  EXPECT_EQ(TextAt(20, 20, 10), "Foreground");
  // Colour 4: a block of it with its number in black, and XX in it on black.
  EXPECT_EQ(AttrAt(39, 20), 0x40);
  EXPECT_EQ(TextAt(39, 21, 2), " 4");
  EXPECT_EQ(TextAt(39, 23, 2), "XX");
  EXPECT_EQ(AttrAt(39, 23), 0x04);
  // Leaving the foreground field with 12 redraws the sample at once.
  fx::StartAt(1, 1);
  RunMore(Keys({key::AltI, "12", key::Enter}));
  EXPECT_EQ(TextAt(34, 11, 5), "Color");
  // Foreground 12 on the unchanged background 0, although nothing has been saved yet.
  EXPECT_EQ(AttrAt(34, 11), 0x0C);
}

TEST(SetNewObjectColors, NewObjectsTakeThemAndAGetTakesThemCrosswise) {
  FreshEditor();
  int old = fx::Say(2, 2, "old");
  fx::Show(5, 10);
  RunMore(Colours(key::AltI, "14", "1", 'Y'));
  EXPECT_EQ(Design.NewForeground, 14);
  EXPECT_EQ(Design.NewBackground, 1);
  EXPECT_EQ(TextAttr, 0x1E);
  // Objects made before keep their colours; the new pair is for later ones.
  EXPECT_EQ(ObjectTable[old].Foreground, 7);
  EXPECT_EQ(AttrAt(2, 2), 0x07);
  RunMore(Keys({key::AltS, 'S', key::Enter, "say", key::Enter}));
  // The four Enters pass over the fields between the name and the width, which is 3.
  RunMore(fx::Cat({fx::GoTo(7, 10), Keys({key::AltG, 'N', key::Enter, "G", key::Enter}),
                   fx::Times(key::Enter, 4), Keys({"3", key::Enter})}));
  RunMore(fx::Cat({fx::GoTo(9, 10), Keys({key::AltB, ' ', key::Right, key::Enter, 'N'})}));
  ASSERT_TRUE(ObjectTable[2].InUse && ObjectTable[3].InUse && ObjectTable[4].InUse) << ScreenDump();
  EXPECT_EQ(AttrAt(10, 5), 0x1E);  // SAY yellow on blue
  EXPECT_EQ(ObjectTable[3].Foreground, 1);
  EXPECT_EQ(ObjectTable[3].Background, 14);
  EXPECT_EQ(AttrAt(10, 7), 0x61);  // GET blue on yellow, shown on background 14 mod 8
  EXPECT_EQ(AttrAt(10, 9), 0x1E);  // box
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(SetScreenColors, RedrawsEverythingOnTheNewScreenColours) {
  FreshEditor();
  fx::Say(2, 2, "word");
  fx::Get(4, 2, "NAME", 6);
  fx::Show(10, 40);
  RunMore(Colours(key::AltA, "7", "1", 'Y'));
  EXPECT_EQ(Design.ScreenForeground, 7);
  EXPECT_EQ(Design.ScreenBackground, 1);
  // A free cell takes 7 on 1. The SAY keeps 7 on 0 and the GET 0 on 7, since object colours are
  // separate from the screen's.
  EXPECT_EQ(AttrAt(70, 20), 0x17);
  EXPECT_EQ(AttrAt(2, 2), 0x07);
  EXPECT_EQ(AttrAt(2, 4), 0x70);
  EXPECT_EQ(AttrAt(40, 10), 0x71);  // the marker
  EXPECT_EQ(fx::AllProblems(), "");
  // Cells freed later are blanked in the screen colours.
  RunMore(fx::Cat({fx::GoTo(2, 2), Keys({key::AltD, 'Y'})}));
  EXPECT_EQ(AttrAt(4, 2), 0x17);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(SetObjectColors, ChangesOnlyTheObjectUnderTheCursor) {
  FreshEditor();
  int box = fx::Box(3, 10, 8, 20);
  int inside = fx::Say(5, 12, "inside");
  fx::Show(3, 15);
  RunMore(Colours(key::AltK, "10", "4", 'y'));
  EXPECT_EQ(ObjectTable[box].Foreground, 10);
  EXPECT_EQ(ObjectTable[box].Background, 4);
  // The bottom left corner: 4 * 16 + 10 = 0x4A. The SAY within the frame keeps its own pair.
  EXPECT_EQ(AttrAt(10, 8), 0x4A);
  EXPECT_EQ(ObjectTable[inside].Foreground, 7);
  EXPECT_EQ(AttrAt(12, 5), 0x07);
  EXPECT_EQ(fx::AllProblems(), "");
  // A GET takes the pair as it is drawn, not crosswise.
  int get = fx::Get(12, 30, "CODE", 4);
  fx::Show(12, 31);
  RunMore(Colours(key::AltK, "14", "1", 'Y'));
  EXPECT_EQ(ObjectTable[get].Foreground, 14);
  EXPECT_EQ(ObjectTable[get].Background, 1);
  EXPECT_EQ(AttrAt(30, 12), 0x1E);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The save answer starts as N, so Enter through the fields changes nothing. A Y counts once Enter
// confirms it: Esc right after it drops the pair. In the last case 20 and 99 are stored as typed.
TEST(ColorDialog, OnlyAConfirmedYChangesThePair) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int fg, bg;
  } cases[] = {
      {"Enter through every field", Keys({key::AltI, key::Enter, key::Enter, key::Enter}), 7, 0},
      {"answer N", Colours(key::AltI, "12", "3", 'N'), 7, 0},
      {"Esc", Keys({key::AltI, "12", key::Enter, "3", key::Enter, 'Y', key::Esc}), 7, 0},
      {"Y", Colours(key::AltI, "12", "3", 'Y'), 12, 3},
      {"past the palette", Colours(key::AltI, "20", "99", 'Y'), 20, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::StartAt(1, 1);
    RunMore(c.keys);
    EXPECT_EQ(Design.NewForeground, c.fg);
    EXPECT_EQ(Design.NewBackground, c.bg);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}
