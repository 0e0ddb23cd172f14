// The program's start-up, from the system facts and the data folder through the start screen
// to the main window and its message loop.
#pragma once
#include <string>

namespace Startup {

// Runs the whole start-up with the data folder ProgramFolder + "DATADMOR" (ProgramFolder ends
// in a separator) and returns the exit code: 0 on every orderly end, 1 when an error ended the
// start-up (after the standard report), the install check failed or the shut-down could not
// write the settings.
int RunProject1(const std::string& ProgramFolder);

}  // namespace Startup
