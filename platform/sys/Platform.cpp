#include "platform/sys/Platform.h"

#include "platform/headless/HeadlessPlatform.h"

namespace Platform {
namespace {
TPlatformBackend* current = nullptr;
}

void SetBackend(TPlatformBackend* backend) { current = backend; }

TPlatformBackend& Backend() {
  if (!current) {
    static THeadlessPlatform builtIn;
    return builtIn;
  }
  return *current;
}

}  // namespace Platform

namespace Sys {

bool GetAsyncKeyState(uint16_t vk) {
  switch (vk) {
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_CONTROL: case VK_SHIFT: case VK_MENU:
      return Platform::Backend().KeyHeld(vk);
    default:
      return false;
  }
}

}  // namespace Sys
