// SDL key events to the virtual-key codes the game tests.
#pragma once
#include <cstdint>

namespace SdlKeys {

// The virtual-key code of a key: by its symbol on the current layout (letters, digits, the
// punctuation keys of the US and German layouts, ä ö ü ß among them), else by its place for
// letters and digits; 0 for keys the game has no code for, among them the US keys that share
// their place with ä ö ü ß. Sym and Scancode are SDL's values.
uint16_t VirtualKeyOf(int32_t sym, int32_t scancode);

}  // namespace SdlKeys
