// A best-time list, plain: loaded, a time entered into it and its text made.
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() { fuzz::UseDataFolder(); }

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = 0;
  TGlobal::ResetVars();
  TGlobal::Vars.PlayerName = "Fuzz";
  fuzz::PutFile("Pics/Demo/Hiscore1.txt", data, size);
  fuzz::Read([] { TGlobal::LoadHiscores("Pics\\Demo\\Hiscore1.txt"); });
  fuzz::Read([] { TGlobal::InsertHiscore(75, 0, 4); });
  fuzz::Read([] { TGlobal::HiscoreText(0, 4); });
}
