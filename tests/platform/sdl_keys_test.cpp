#include <gtest/gtest.h>

#include "platform/sdl/SdlKeys.h"
#include "platform/sys/Keys.h"

namespace {

// SDL's values: scancodes are USB usage numbers; keys without a character carry the scancode
// with bit 30 set; printable keys carry their character (Latin-1 on a German layout).
constexpr int32_t K(int32_t scancode) { return scancode | (1 << 30); }

struct Row { const char* what; int32_t sym, scancode; uint16_t vk; };

void Check(const char* layout, std::initializer_list<Row> rows) {
  for (const Row& r : rows)
    EXPECT_EQ(SdlKeys::VirtualKeyOf(r.sym, r.scancode), r.vk) << layout << " " << r.what;
}

TEST(SdlKeys, UsLayout) {
  Check("US", {{"A", 'a', 4, 65},           {"Z", 'z', 29, 90},         {"Y", 'y', 28, 89},
               {"1", '1', 30, 49},          {"0", '0', 39, 48},         {"Return", 13, 40, VK_RETURN},
               {"keypad Enter", K(88), 88, VK_RETURN},                  {"Backspace", 8, 42, VK_BACK},
               {"Escape", 27, 41, VK_ESCAPE}, {"Space", ' ', 44, VK_SPACE},
               {"Left", K(80), 80, 37},     {"Up", K(82), 82, 38},      {"Right", K(79), 79, 39},
               {"Down", K(81), 81, 40},     {"left Ctrl", K(224), 224, 17},
               {"right Ctrl", K(228), 228, 17}, {"Shift", K(225), 225, 16}, {"Alt", K(226), 226, 18},
               {"F1", K(58), 58, 112},      {"-", '-', 45, 189},        {"=", '=', 46, 187},
               {"Caps Lock", K(57), 57, 0}});
  // The keys on the places of the German umlauts and sharp s have no code here, so a name
  // such as "Kim O'Hara" never takes an umlaut for the apostrophe.
  Check("US", {{";", ';', 51, 0}, {"'", '\'', 52, 0}, {"[", '[', 47, 0}, {"`", '`', 53, 0}});
}

TEST(SdlKeys, GermanLayout) {
  Check("DE", {{"Z on the US Y place", 'z', 28, 90}, {"Y on the US Z place", 'y', 29, 89},
               {"\xfc", 0xFC, 47, VK_OEM_1},   {"\xf6", 0xF6, 51, VK_OEM_3},
               {"\xe4", 0xE4, 52, VK_OEM_7},   {"\xdf", 0xDF, 45, VK_OEM_4},
               {"-", '-', 56, VK_OEM_MINUS},   {"+", '+', 48, VK_OEM_PLUS},
               {"#", '#', 50, VK_OEM_2},       {"<", '<', 100, VK_OEM_102},
               {"^", '^', 53, VK_OEM_5},       {"Return", 13, 40, VK_RETURN}});
  // A layout without Latin letters still gives the letter by its place.
  Check("RU", {{"\xf4 on A", 0x444, 4, 'A'}, {"digit 5", '5', 34, '5'}});
}

}  // namespace
