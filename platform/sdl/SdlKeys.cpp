#include "platform/sdl/SdlKeys.h"

#include <SDL.h>

#include "platform/sys/Keys.h"

namespace SdlKeys {

uint16_t VirtualKeyOf(int32_t sym, int32_t scancode) {
  if (sym >= 'a' && sym <= 'z') return uint16_t(sym - 'a' + 'A');
  if (sym >= '0' && sym <= '9') return uint16_t(sym);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return uint16_t(VK_F1 + (sym - SDLK_F1));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return uint16_t(97 + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return 96;
    // Punctuation by what the layout produces. The codes of the umlaut and sharp-s keys come
    // only from those letters, so ; ' [ and ` of other layouts type nothing into a name.
    case '=': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    // German layout (SDL gives the Latin-1 code of the key's letter).
    case 0xFC: return VK_OEM_1;    // ü
    case '+': return VK_OEM_PLUS;
    case '#': return VK_OEM_2;
    case 0xF6: return VK_OEM_3;    // ö
    case 0xDF: return VK_OEM_4;    // ß
    case '^': return VK_OEM_5;
    case 0xB4: return VK_OEM_6;    // ´
    case 0xE4: return VK_OEM_7;    // ä
    case '<': return VK_OEM_102;
    default: break;
  }
  // Layouts without Latin letters: the letter and digit keys by their place.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return uint16_t('A' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return uint16_t('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace SdlKeys
