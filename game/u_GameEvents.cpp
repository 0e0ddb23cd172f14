// Placeholder until this module is written.
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace TGame {
void BoardCell(TRect&, uint8_t) {}
void BoardPercent(float) {}
void BoardEvent(uint8_t, void*) {}
void EndOfRound() {}
void AutoHideCursor() {}
}  // namespace TGame
