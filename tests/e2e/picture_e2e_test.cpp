// talvor show --format=svg|html in a real browser: headless Chromium renders
// the picture, and the centre of every cell of the screenshot shows the colour
// the design gives it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "design/model.h"
#include "design/paint.h"
#include "design/picture.h"
#include "files/screencodec.h"
#include "harness.h"

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The text screen's 16 colours, as the picture must show them.
Rgb Colour(int c) {
  static const Rgb kPalette[16] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},    {0, 170, 170},
                                   {170, 0, 0},     {170, 0, 170},   {170, 85, 0},   {170, 170, 170},
                                   {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
                                   {255, 85, 85},   {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  return kPalette[c & 15];
}

bool Near(int a, int b) { return std::abs(a - b) <= 2; }
bool Same(Rgb a, Rgb b) { return Near(a.r, b.r) && Near(a.g, b.g) && Near(a.b, b.b); }
// Antialiased ink: each channel between the background's and the foreground's.
bool Between(Rgb p, Rgb a, Rgb b) {
  auto in = [](int v, int x, int y) { return v >= std::min(x, y) - 2 && v <= std::max(x, y) + 2; };
  return in(p.r, a.r, b.r) && in(p.g, a.g, b.g) && in(p.b, a.b, b.b);
}

// Every colour as a foreground (full blocks) and as a background (blanks), a
// frame of each kind, text with ink at the centres and a GET.
void TestDesign(DesignModel& d) {
  ResetDesignModel(d);
  d.State.ScreenForeground = 7, d.State.ScreenBackground = 1;
  int slot = 0;
  auto add = [&](char kind, int top, int left, int bottom, int right, int fg, int bg) -> ScreenObject& {
    ScreenObject& o = d.Objects[++slot];
    o = ScreenObject{};
    o.InUse = true, o.Kind = kind, o.Top = static_cast<uint8_t>(top), o.Left = static_cast<uint8_t>(left);
    o.Bottom = static_cast<uint8_t>(bottom), o.Right = static_cast<uint8_t>(right);
    o.Foreground = static_cast<uint8_t>(fg), o.Background = static_cast<uint8_t>(bg);
    return o;
  };
  for (int c = 0; c < 16; ++c) {
    ScreenObject& o = add('S', c + 2, 3, c + 2, 10, c, 15 - c);
    o.SayKind = 'S', o.Text = "\xDB\xDB  H+g\xDB";
  }
  add('B', 1, 1, 19, 40, 14, 1).DoubleFrame = true;
  add('B', 2, 12, 8, 38, 10, 4).DoubleFrame = false;
  ScreenObject& text = add('S', 10, 12, 10, 38, 15, 5);
  text.SayKind = 'S', text.Text = "A&<> caf\x82 \x01\x03 \xB0\xB1\xB2\xDC\xDD\xDE\xDF \xC5\xCE\xD8";
  ScreenObject& get = add('G', 12, 12, 12, 21, 0, 7);
  get.DataType = 'C', get.VarName = "cName", get.DisplayLength = 10;
  for (int s = 1; s <= slot; ++s) ASSERT_TRUE(RegisterObject(d, s)) << s;
  AppendGet(d, slot);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Chromium's screenshot of `page` at 800 x 500; "" on failure.
std::string Screenshot(const std::string& dir, const std::string& page) {
  const std::string profile = dir + "/profile-" + std::filesystem::path(page).filename().string();
  std::filesystem::create_directory(profile);
  const std::string png = page + ".png";
  std::string cmd = "cd " + Quoted(dir) + " && timeout 60 chromium --headless --disable-gpu --disable-quic "
                    "--no-first-run --disable-background-networking --disable-component-update "
                    "--disable-sync --hide-scrollbars --force-device-scale-factor=1 --window-size=800,500 " +
                    std::string(geteuid() == 0 ? "--no-sandbox " : "") + "--user-data-dir=" + Quoted(profile) +
                    " --screenshot=" + Quoted(png) + " " + Quoted("file://" + page) + " >chromium.log 2>&1";
  if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(png)) return "";
  return png;
}

}  // namespace

TEST(PictureInABrowser, EveryCellShowsTheDesignsColours) {
  ASSERT_EQ(std::system("command -v chromium >/dev/null"), 0)
      << "chromium is missing: tests/ensure-deps installs it";
  ScopedWorkDir work;
  const std::string dir = work.path;
  const auto d = std::make_unique<DesignModel>();
  TestDesign(*d);
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(*d, 2, bytes));
  WriteFileBytes(dir + "/colours.dat", bytes);

  // What each cell holds, from the same painter the picture uses.
  InitConsole();
  PaintDesign(*d);
  Cell cells[kScreenRows + 1][kScreenCols + 1];
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) cells[row][col] = CellAt(col, row);

  for (const char* format : {"svg", "html"}) {
    SCOPED_TRACE(format);
    const std::string page = dir + "/colours." + format;
    const std::string show = std::string("\"") + TALVOR_BINARY + "\" show " + Quoted(dir + "/colours.dat") +
                             " --format=" + format + " > " + Quoted(page);
    ASSERT_EQ(std::system(show.c_str()), 0);
    const std::string png = Screenshot(dir, page);
    ASSERT_FALSE(png.empty()) << ReadFileBytes(dir + "/chromium.log");

    std::string points;
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col)
        points += std::to_string((col - 1) * kPictureCellWidth + kPictureCellWidth / 2) + " " +
                  std::to_string((row - 1) * kPictureCellHeight + kPictureCellHeight / 2) + "\n";
    WriteFileBytes(dir + "/points.txt", points);
    const std::string read = "python3 " + Quoted(std::string(TALVOR_SOURCE_DIR) + "/tests/e2e/png_pixels.py") +
                             " " + Quoted(png) + " < " + Quoted(dir + "/points.txt") + " > " +
                             Quoted(dir + "/pixels.txt");
    ASSERT_EQ(std::system(read.c_str()), 0);
    std::istringstream pixels(ReadFileBytes(dir + "/pixels.txt"));
    std::string word;
    int w = 0, h = 0;
    pixels >> word >> w >> h;
    ASSERT_EQ(word, "size");
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 500);
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col) {
        Rgb p;
        ASSERT_TRUE(pixels >> p.r >> p.g >> p.b);
        const Cell c = cells[row][col];
        const Rgb fg = Colour(c.attr & 15), bg = Colour((c.attr >> 4) & 15);
        const bool blank = c.ch == ' ' || c.ch == 0 || c.ch == 0xFF;
        const std::string at = "column " + std::to_string(col) + ", row " + std::to_string(row);
        // Blanks and a double frame's straight lines (between its two
        // strokes) show the background; a block and a single line the ink.
        if (blank || c.ch == 0xBA || c.ch == 0xCD) {
          EXPECT_TRUE(Same(p, bg)) << at << ": " << p.r << "," << p.g << "," << p.b;
        } else if (c.ch == 0xDB || c.ch == 0xB3 || c.ch == 0xC4) {
          EXPECT_TRUE(Same(p, fg)) << at << ": " << p.r << "," << p.g << "," << p.b;
        } else {
          EXPECT_TRUE(Between(p, fg, bg)) << at << " (glyph " << int(c.ch) << "): " << p.r << "," << p.g << ","
                                          << p.b;
          // A '+' is drawn centred on its cell: its upright stroke crosses the centre.
          if (c.ch == '+') {
            EXPECT_FALSE(Same(p, bg)) << at << ": no ink on the '+'";
          }
        }
      }
  }
}
