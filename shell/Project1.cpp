// The program: the real back ends (SDL2 window, fonts and sound), then the start-up.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/sdl/SdlPlatform.h"
#include "shell/SdlProgram.h"

int main() {
  std::unique_ptr<TSdlPlatform> sdl;
  try {
    sdl = std::make_unique<TSdlPlatform>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morva Lek cannot start: %s\n", e.what());
    return 1;
  }
  return SdlProgram::Run(*sdl);
}
