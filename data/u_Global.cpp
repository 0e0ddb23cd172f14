/*
 * Holds the shared game state and the hooks, resetting each separately.
 */
#include "data/u_Global.h"

#include "data/u_GlobalHooks.h"

namespace TGlobal {

TGlobalVars Vars;

void ResetVars() { Vars = TGlobalVars{}; }

TGlobalHooks Hooks;

void ResetHooks() { Hooks = TGlobalHooks{}; }

}  // namespace TGlobal
