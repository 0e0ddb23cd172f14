// A level file of the demo set, loaded into the running game, its board made and played for a
// few frames.
#include "data/u_PicSet.h"
#include "tests/fuzz/targets/GameWindow.h"

void FuzzSetup() { fuzz::GameWindow(); }

void FuzzInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Pics/Demo/Vals1.txt", data, size);
  TGame::PicSet.SetName = "Demo";
  TGame::PicSet.Selected = 1;
  fuzz::Read([] { TGame::StartPicture(); });
  fuzz::Read([&] { fuzz::PlayFrames(size > 0 ? data[size - 1] : 0); });
}
