#include "shell/u_Startup.h"

#include <string>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalSettings.h"
#include "data/u_GlobalTexts.h"
#include "platform/app/Forms.h"
#include "platform/sys/Clock.h"
#include "platform/sys/System.h"
#include "rtl/DataFolder.h"
#include "rtl/Random.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"
#include "shell/u_ShellState.h"
#include "shell/u_StartScreens.h"

namespace Startup {
namespace {

std::string BoxCaption() { return Application->Title.empty() ? "Error" : Application->Title; }

int Body(const std::string& programFolder) {
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  g.WindowsVersion = uint8_t(TCheckSystem2D::GetWindowsVersion());
  g.ScreenBitsPerPixel = TCheckSystem2D::GetScreenBitsPerPixel();
  g.Language = 0;
  g.FullScreen = 1;
  g.WindowHasBorder = 1;
  rtl::Randomize(Sys::TimeOfDayMs());
  TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
  Sys::ChDir(programFolder + "DATADMOR");
  // Saves a kill interrupted left their temporaries behind.
  rtl::DataFolder::RemoveStaleTemporaries();
  if (rtl::DataFolder::FileExists("FIRSTINT.CFG")) {
    // A bad line keeps its default: the error is shown and the start goes on.
    std::string bad;
    try {
      TGlobal::LoadFirstIntCfg();
    } catch (const std::exception& e) {
      bad = e.what();
    }
    // Only English and German have texts, pages and menus, whatever else the file held.
    if (g.Language > 1) {
      g.Language = 0;
      bad = "FIRSTINT.CFG, line 0: Range check error" + (bad.empty() ? "" : "\r\n" + bad);
    }
    if (!bad.empty()) Sys::ErrorBox(BoxCaption(), bad);
  } else {
    std::string language;
    TCheckSystem2D::GetUserLanguage(language);
    g.Language = uint8_t(rtl::StrToInt(language));
  }
  TGlobal::LoadLanguageTexts(g.Language, true);
  // An incomplete install names what it lacks first and ends as a failed start.
  const std::string missing = TCheckSystem2D::CheckFileList();
  if (!missing.empty()) {
    Sys::ErrorBox(BoxCaption(),
                  TGlobal::LanguageText(0) + "\r\n" + TGlobal::LanguageText(1) + "\r\n\r\n" + missing);
    return 1;
  }
  Shell::Vars.QuitAfterSplash = 1;
  StartScreens::RunStartScreen();
  if (Shell::Vars.QuitAfterSplash != 0) return 0;
  {
    struct TFreeLoading {
      ~TFreeLoading() { StartScreens::FreeLoadingWindow(); }
    } freeLoading;
    StartScreens::ShowLoadingWindow();
    Application->Initialize();
    Application->Title = "Morva Lek";
    Application->CreateForm<TMainForm>();
  }
  Application->Run();
  return MainForm != nullptr && MainForm->QuitError() ? 1 : 0;
}

}  // namespace

int RunProject1(const std::string& ProgramFolder) {
  int rc = 0;
  const int report = Application->RunProgram([&] { rc = Body(ProgramFolder); });
  return report != 0 ? report : rc;
}

}  // namespace Startup
