// The install list, plain, against a data folder holding the files it usually names.
#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {
  fuzz::UseDataFolder();
  for (const char* path : {"Langs/SPLASH.txt", "Langs/GAME.txt", "Info/info.txt"}) fuzz::PutFile(path, "x");
}

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = 0;
  fuzz::PutFile("FILELIST.TXT", data, size);
  fuzz::Read([] { TCheckSystem2D::CheckFileList(); });
}
