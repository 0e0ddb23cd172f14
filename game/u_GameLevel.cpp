// Placeholder until this module is written.
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace TGame {
void StartPicture() {}
}  // namespace TGame
