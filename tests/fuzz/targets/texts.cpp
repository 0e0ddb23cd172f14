// The same bytes as a language file, the info file and the manual, plain.
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalTexts.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() { fuzz::UseDataFolder(); }

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = 0;
  TGlobal::ResetVars();
  for (const char* path : {"Langs/GAME.txt", "Langs/SPLASH1.txt", "Info/info.txt", "Info/manual.rtf"})
    fuzz::PutFile(path, data, size);
  fuzz::Read([] { TGlobal::LoadLanguageTexts(0, false); });
  fuzz::Read([] { TGlobal::InfoText(); });
  fuzz::Read([] { TGlobal::LoadLanguageTexts(1, true); });
  fuzz::Read([] { TGlobal::InfoText(); });
  fuzz::Read([] { TGlobal::LoadManual("Info\\manual.rtf"); });
}
