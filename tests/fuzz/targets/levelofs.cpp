// A sprite geometry file (.Ofs): the first byte picks the opponents' or the bonuses' file, the
// rest is its text; a valid level then loads over it and is played for a few frames.
#include "data/u_PicSet.h"
#include "tests/fuzz/targets/GameWindow.h"

void FuzzSetup() { fuzz::GameWindow(); }

void FuzzInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static const char* const files[2] = {"Pics/PlayerOpps.Ofs", "Pics/Bonus.Ofs"};
  const char* file = files[data[0] & 1];
  fuzz::PutFile(file, data + 1, size - 1);
  TGame::PicSet.SetName = "Demo";
  TGame::PicSet.Selected = 1;
  TGame::Vars.LoadedOppsSet = -1;  // the opponents' file is read again
  fuzz::Read([] { TGame::StartPicture(); });
  fuzz::Read([&] { fuzz::PlayFrames(data[0]); });
}
