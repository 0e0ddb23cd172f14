/*
 * Reads the scrambled text files for the chosen language and passes the info text and the manual
 * to the form through hooks, which are skipped when unset. LoadLanguageTexts fills the shared list
 * that LanguageText reads, so it must run first, and with splash false before InfoText, which
 * takes game text 6.
 */
#include "data/u_GlobalTexts.h"

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace TGlobal {

namespace {

// Stem + language number + ext when that file exists, else stem + ext.
std::string LanguageFile(const std::string& stem, uint8_t lang, const char* ext) {
  // Stem "Langs\GAME" with language 2 gives "Langs\GAME2.txt", or "Langs\GAME.txt" when that is
  // missing.
  std::string name = stem + rtl::IntToStr(lang) + ext;
  return rtl::DataFolder::FileExists(name) ? name : stem + ext;
}

// The file LanguageTexts was read from, for the errors of its lines.
std::string TextsFile;

}  // namespace

void LoadLanguageTexts(uint8_t lang, bool splash) {
  if (!Vars.LanguageTexts) Vars.LanguageTexts = std::make_unique<rtl::TStringList>();
  // The list is reused, so a reference returned earlier by LanguageText does not outlive this
  // call.
  Vars.LanguageTexts->Clear();
  TextsFile = LanguageFile(splash ? "Langs\\SPLASH" : "Langs\\GAME", lang, ".txt");
  TEncrypt::LoadStrings(TextsFile, 1, *Vars.LanguageTexts, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
}

const std::string& LanguageText(int i) {
  // Before the first load there is no list, which raises the same kind of error as a missing line.
  if (!Vars.LanguageTexts) rtl::RaiseListIndex(i);
  const rtl::TStringList& texts = *Vars.LanguageTexts;
  return rtl::InLines(TextsFile, texts, [&]() -> const std::string& { return texts[i]; });
}

std::string InfoText() {
  rtl::TStringList info;
  TEncrypt::LoadStrings(LanguageFile("Info\\info", Vars.Language, ".txt"), 1, info, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  info.Add("");
  info.Add(LanguageText(6));
  info[0] += "Version 1.18";
  std::string text = info[0];
  for (int i = 1; i < info.Count(); ++i) text += "\r\n" + info[i];
  return text;
}

void ShowInfoText() {
  std::string text = InfoText();
  if (Hooks.SetLabel1Caption) Hooks.SetLabel1Caption(text);
}

std::vector<std::string> ManualCreditLines() {
  // Names only, so the line reads the same in every language.
  return {"", "Sound System:", "SDL_mixer 2 \xA9 Sam Lantinga, www.libsdl.org"};
}

void LoadManual(const std::string& fileName) {
  auto stream = TEncrypt::LoadNewStream(fileName, 1, TEncrypt::Vars.ScrambleBase, TFileLimits::Manual);
  if (Hooks.LoadRichEdit1) Hooks.LoadRichEdit1(*stream);
  if (Hooks.AddRichEdit1Line)
    for (const std::string& line : ManualCreditLines()) Hooks.AddRichEdit1Line(line);
}

}  // namespace TGlobal
