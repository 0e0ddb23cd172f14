// Virtual-key codes the game tests, the shift state of key events and the polled key state.
#pragma once
#include <cstdint>

using TShiftState = uint8_t;  // a set of the flags below
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                   VK_MENU = 18, VK_PAUSE = 19, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
                   VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                   VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112,
                   VK_F12 = 123;
// Keys whose code depends on the layout; named by the German keys they carry.
constexpr uint16_t VK_OEM_1 = 186,      // US ";"   German "Ü"
    VK_OEM_PLUS = 187,                  // US "="   German "+"
    VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
    VK_OEM_2 = 191,                     // US "/"   German "#"
    VK_OEM_3 = 192,                     // US "`"   German "Ö"
    VK_OEM_4 = 219,                     // US "["   German "ß"
    VK_OEM_5 = 220,                     // US "\"   German "^"
    VK_OEM_6 = 221,                     // US "]"   German "´"
    VK_OEM_7 = 222,                     // US "'"   German "Ä"
    VK_OEM_102 = 226;                   // German "<"

namespace Sys {

// True while the key is held, as the back end saw it after its last event pump, and also when
// it was pressed since the last frame (a tap shorter than a frame still counts once).
// Answers for the arrows, Ctrl, Shift and Alt; false for every other key.
bool GetAsyncKeyState(uint16_t vk);
// The loop notes each key press it hands out, and forgets them once a frame has run.
void LatchKeyPress(uint16_t vk);
void ClearKeyLatches();

}  // namespace Sys
