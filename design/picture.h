// A design as a picture for documents and reviews: its 80 x 25 cells on a
// grid of 10 x 20 pixels, in the 16 colours of the text screen, with the
// glyphs of code page 437 (frames and blocks drawn as shapes, so they join
// from cell to cell whatever the font). Without the design cursor.
#pragma once
#include <string>

#include "design/model.h"

constexpr int kPictureCellWidth = 10, kPictureCellHeight = 20;

// The red, green and blue of a console colour 0..15, as "#rrggbb".
std::string PictureColour(int colour);

// A standalone SVG image.
std::string DesignSvg(const DesignModel& design);
// An HTML page that shows the same image, titled `title` (UTF-8).
std::string DesignHtml(const DesignModel& design, const std::string& title);
