#include "shell/u_StartScreens.h"

#include <memory>

#include "platform/app/Forms.h"
#include "shell/SplashUnit.h"
#include "shell/WhileLoadingForm.h"

namespace StartScreens {

namespace {
TVeryFirstSplash* VeryFirstSplash = nullptr;
}  // namespace

void RunStartScreen() {
  // Made with no owner and freed as soon as its modal display ends, however it ended.
  auto splash = std::make_unique<TSplashForm>(nullptr);
  splash->ApplyLayout("", true);
  splash->ShowModal();
}

void ShowLoadingWindow() {
  VeryFirstSplash = new TVeryFirstSplash(Application);
  VeryFirstSplash->Show();
  // No messages run while the main window is built: paint now.
  VeryFirstSplash->Repaint();
}

void FreeLoadingWindow() {
  delete VeryFirstSplash;
  VeryFirstSplash = nullptr;
}

}  // namespace StartScreens
