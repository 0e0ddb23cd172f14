// The start screen's layout file, applied to a start screen with and without its picture.
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/SplashUnit.h"
#include "tests/fuzz/Fuzz.h"

namespace {
THeadlessScope* Scope = nullptr;
}

void FuzzSetup() {
  fuzz::UseGameData();
  Scope = new THeadlessScope;  // lives for the run
}

void FuzzInput(const uint8_t* data, size_t size) {
  TEncrypt::Vars.ScrambleBase = 0;
  TGlobal::Vars.Language = size > 0 ? data[0] & 1 : 0;
  fuzz::PutFile("Splash/Splash.crd", data, size);
  TSplashForm form;
  fuzz::Read([&] { form.ApplyLayout("", true); });
  fuzz::Read([&] { form.ApplyLayout("", false); });
}
