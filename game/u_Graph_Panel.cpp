// Placeholder until this module is written.
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace TGraphGr32 {
void RestoreRect(uint16_t, uint16_t, uint16_t, uint16_t) {}
void DrawLives(bool, bool) {}
void DrawNitros(bool, bool) {}
void DrawPictureNumber(uint16_t) {}
void DrawPercent(uint16_t) {}
void DrawTime(uint32_t, uint8_t) {}
void DrawTimeBar(bool) {}
void DrawFPS(bool) {}
}  // namespace TGraphGr32
