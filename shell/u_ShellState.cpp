/*
 * Defines the shared shell state; resetting assigns a default-constructed value.
 */
#include "shell/u_ShellState.h"

namespace Shell {

TShellVars Vars;

void ResetVars() { Vars = TShellVars{}; }

}  // namespace Shell
