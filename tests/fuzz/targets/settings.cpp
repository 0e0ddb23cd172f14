// The same bytes as both settings files, plain.
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalSettings.h"
#include "data/u_PicSet.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {
  fuzz::UseDataFolder();
  fuzz::MakeFolder("Pics/Demo");
  fuzz::MakeFolder("Pics/Other");
}

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = 0;
  // Globals and the picture set outlive a single input, so both are reset here. Otherwise what one
  // input loaded would carry over and change how the next one runs.
  TGlobal::ResetVars();
  TGame::ResetPicSet();
  fuzz::PutFile("FIRSTINT.CFG", data, size);
  fuzz::PutFile("GAME.CFG", data, size);
  fuzz::Read([] { TGlobal::LoadFirstIntCfg(); });
  fuzz::Read([] { TGlobal::LoadGameConfig(); });
}
