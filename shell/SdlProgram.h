// The program on the real back ends: SDL's window, fonts and sound around the start-up.
#pragma once

class TSdlPlatform;

namespace SdlProgram {

// Installs Sdl with SDL's text and sound, runs the start-up beside the program file and puts
// everything back; the program's exit code (1 when SDL's fonts cannot start).
int Run(TSdlPlatform& sdl);

}  // namespace SdlProgram
