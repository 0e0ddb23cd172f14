// The demo set's description: read with its best times and solved pictures, then a picture of
// it loaded over the layout it gives and played for a few frames.
#include "data/u_PicSet.h"
#include "tests/fuzz/targets/GameWindow.h"

void FuzzSetup() { fuzz::GameWindow(); }

void FuzzInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Pics/Demo/values.txt", data, size);
  TGame::PicSet.SetName = "Demo";
  TGame::PicSet.Selected = size > 0 ? uint8_t(1 + data[0] % 10) : 1;
  bool loaded = false;
  fuzz::Read([&] {
    TGame::LoadSetInfo("Demo", true, true, size > 1 && (data[1] & 1), size > 2 ? data[2] % 3 : 0);
    loaded = true;
  });
  if (!loaded) return;
  fuzz::Read([] { TGame::StartPicture(); });
  fuzz::Read([&] { fuzz::PlayFrames(size > 0 ? data[size - 1] : 0); });
}
