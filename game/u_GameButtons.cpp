// Placeholder until this module is written.
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace TGraphGr32 {
void DrawButtons(uint8_t, uint8_t) {}
}  // namespace TGraphGr32
namespace TGlobal {
void UpdateSceneButtons() {}
}  // namespace TGlobal
