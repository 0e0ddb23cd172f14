// The SDL2_ttf font engine: Liberation Sans regular, bold and their italics at 96 dpi.
// Needs no display, so headless tests may install it too.
#pragma once

namespace SdlText {

// Makes the TrueType engine the one Text uses; the file-open error when a font is missing.
void Install();
// Goes back to the fixed-metric stand-in and closes the fonts.
void Uninstall();

}  // namespace SdlText
