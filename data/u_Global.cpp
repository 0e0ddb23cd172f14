#include "data/u_Global.h"

namespace TGlobal {

TGlobalVars Vars;

void ResetVars() { Vars = TGlobalVars{}; }

}  // namespace TGlobal
