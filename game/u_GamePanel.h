// The steps of the panel background that level loading and the language change share.
// Each works on the bitmaps it is given, so a load can build them aside before it commits.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/Bitmap32.h"

namespace TGame::Panel {

// The glyph sheet of the language, or the shared one.
void LoadGlyphSheet(std::unique_ptr<TBitmap32>& sheet);
// Button cells cut from the panel of Back, masked, blended onto Sheet's rows 47 to 133.
void BuildButtonCells(const TBitmap32& back, TBitmap32& sheet);
// The normal cells of buttons 1 and 2 and the fixed label cell, from Sheet onto Dest.
void DrawButtonImages(const TBitmap32& sheet, TBitmap32& dest);
// The message strips of the picture, of the set or the shared ones, with alpha.
void LoadMessageStrips(std::unique_ptr<TBitmap32>& text);
// The best time of the list's first line, in seconds; 0 when it holds no time.
uint32_t BestTimeSeconds();

}  // namespace TGame::Panel
