/*
 * Measures text by table lookup, one byte at a time. Printable ASCII has a table for each weight,
 * bytes 128 to 191 share one, and the accented letters above them borrow the width of their plain
 * letter unless they have one of their own. Widths are whole thousandths of the font size, so a
 * caller scales the sum once at the end.
 */
#include <cstddef>

#include "platform/sys/Helvetica.h"

namespace {

// Bytes 32..126.
constexpr int16_t Regular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p..~
// Laid out like Regular, from the space on, so one index serves both: '!' is entry 1, 278 wide
// there and 333 here.
constexpr int16_t Bold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
// Bytes 128..191, the same in both weights.
constexpr int16_t Symbols[64] = {
    556, 278, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 278, 611, 278,
    278, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 278, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611};
// Bytes 192..255 as the letter they accent (0 where the glyph has its own width).
constexpr char Base[64 + 1] =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";

// Covers the nine bytes whose entry in Base is 0. Just eth and thorn differ between the weights.
int32_t Own(uint8_t c, bool bold) {
  switch (c) {
    case 0xC6: return 1000;             // AE
    case 0xD0: return 722;              // Eth
    case 0xD7: return 584;              // multiply
    case 0xDE: return 667;              // Thorn
    case 0xDF: return 611;              // germandbls
    case 0xE6: return 889;              // ae
    case 0xF0: return bold ? 611 : 556; // eth
    case 0xF7: return 584;              // divide
    case 0xFE: return bold ? 611 : 556; // thorn
    default: return 556;
  }
}

}  // namespace

namespace Helvetica {

// Byte 0xE9 is entry 41 of Base, an 'e', and the second call reads Regular[69], which is 556. The
// recursion stops there, because the letters in Base are all plain ASCII. The exceptions have to
// be tested before that call, or they would get the plain letter's width.
int32_t Width(uint8_t c, bool bold) {
  if (c >= 32 && c <= 126) return (bold ? Bold : Regular)[c - 32];
  if (c >= 128 && c <= 191) return Symbols[c - 128];
  if (c >= 192) {
    const char base = Base[c - 192];
    if (base == 0) return Own(c, bold);
    // Accented i and o are wider than the plain letters in the regular face.
    if (!bold && (c >= 0xEC && c <= 0xEF)) return 278;
    // Applies to both weights: the bold 'o' is 611 as well, while the regular one is 556.
    if (c == 0xF8) return 611;
    return Width(uint8_t(base), bold);
  }
  // Control bytes and 127 take no room.
  return 0;
}

// Adds plain advances without kerning: "Ab" in regular is 667 + 556 = 1223, or 12.23 points at
// size 10. The cast matters where char is signed, since bytes from 128 up would otherwise be
// negative. An empty text gives 0.
int32_t TextWidth(const char* text, size_t length, bool bold) {
  int32_t w = 0;
  for (size_t i = 0; i < length; ++i) w += Width(uint8_t(text[i]), bold);
  return w;
}

}  // namespace Helvetica
