// A scrambled data file as stored: read as a stream and as a text list under the game's base.
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "tests/fuzz/Fuzz.h"

namespace {
const char* const kName = "Langs\\GAME.txt";  // the seeds are scrambled under this name
}

void FuzzSetup() { fuzz::UseDataFolder(); }

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
  fuzz::PutFile("Langs/GAME.txt", data, size);
  fuzz::Read([] { TEncrypt::LoadNewStream(kName, 1, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture); });
  fuzz::Read([] {
    rtl::TStringList list;
    TEncrypt::LoadStrings(kName, 1, list, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  });
  fuzz::Read([] {
    rtl::TMemoryStream stream;
    TEncrypt::LoadIntoStream(kName, 0, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  });
}
