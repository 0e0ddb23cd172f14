// Advance widths of the standard PDF fonts Helvetica and Helvetica-Bold for the bytes of
// WinAnsi (CP1252), in thousandths of the font size. The oblique faces share them.
#pragma once
#include <cstdint>

namespace Helvetica {

int32_t Width(uint8_t c, bool bold);
// Sum over the text.
int32_t TextWidth(const char* text, size_t length, bool bold);

}  // namespace Helvetica
