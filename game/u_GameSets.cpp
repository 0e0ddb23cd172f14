// Placeholder until this module is written.
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace TGame {
void ScanPictureSets() {}
void LoadSetInfo(const std::string&, bool, bool, bool, uint8_t) {}
void NextPicture() {}
void MarkSetSolved() {}
}  // namespace TGame
