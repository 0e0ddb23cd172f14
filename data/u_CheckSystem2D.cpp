#include "data/u_CheckSystem2D.h"

namespace TCheckSystem2D {

TCheckSystemVars Vars;

void ResetVars() { Vars = TCheckSystemVars{}; }

}  // namespace TCheckSystem2D
