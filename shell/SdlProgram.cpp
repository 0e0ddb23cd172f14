#include "shell/SdlProgram.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/app/Forms.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlText.h"
#include "platform/sound/SoundLib.h"
#include "platform/sys/System.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/SkinFrame.h"
#include "shell/u_Startup.h"

namespace SdlProgram {

int Run(TSdlPlatform& sdl) {
  try {
    SdlText::Install();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morva Lek cannot start: %s\n", e.what());
    return 1;
  }
  Platform::SetBackend(&sdl);
  const std::unique_ptr<TSoundBackend> sound = MakeSdlSoundBackend();
  SoundLib::SetBackend(sound.get());
  // Message boxes and the print dialog wait for the player's answer.
  Ui::SetModalRunner(Ui::RunOverMainForm);
  SkinFrame::Install();
  const int rc = Startup::RunProject1(Sys::ProgramFolder());
  Ui::SetModalRunner(nullptr);
  // The windows and the sound go before their back ends.
  Forms::ResetApplication();
  SkinFrame::Uninstall();
  SoundLib::SetBackend(nullptr);
  SdlText::Uninstall();
  Platform::SetBackend(nullptr);
  return rc;
}

}  // namespace SdlProgram
