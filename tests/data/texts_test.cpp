/*
 * Checks the texts the game shows: language files, the info caption and the manual. Loading fills
 * the shared list Vars.LanguageTexts, from which LanguageText and ShowInfoText then take their
 * lines, so a test loads a language file before using either. Output goes through functions in
 * TGlobal::Hooks, which the tests replace to catch what would reach the controls.
 */
#include "data/u_GlobalTexts.h"
#include "tests/data/DataFixture.h"

namespace {

using TGlobal::Vars;

class Texts : public DataFixture {
 protected:
  std::vector<std::string> Lines() const { return Vars.LanguageTexts->Lines(); }
  // Game texts whose every line names the file and its line number.
  void PutLang(const std::string& file, int count = 9) {
    std::string text;
    for (int i = 0; i < count; ++i) text += file + " " + std::to_string(i) + "\r\n";
    dir.Put("Langs/" + file, text);
  }
};

TEST_F(Texts, LanguageFilesFallBackToTheNeutralOne) {
  // Language 1 prefers the file with a 1 in its name and falls back to the one without a number;
  // language 0 takes the latter at once. File names match in any case. Splash texts stay with
  // their own files: GAME1.txt is no substitute for a missing SPLASH1.txt.
  struct Case { std::vector<const char*> files; uint8_t lang; bool splash; const char* from; };
  const Case cases[] = {
      {{"GAME.txt"}, 1, false, "GAME.txt"},
      {{"GAME.txt", "GAME1.txt"}, 1, false, "GAME1.txt"},
      {{"GAME.txt", "GAME1.txt"}, 0, false, "GAME.txt"},
      {{"game.TXT", "Game1.txt"}, 1, false, "Game1.txt"},
      {{"SPLASH.txt", "SPLASH1.txt", "GAME1.txt"}, 1, true, "SPLASH1.txt"},
      {{"SPLASH.txt", "GAME1.txt"}, 1, true, "SPLASH.txt"},
  };
  for (const Case& c : cases) {
    // A numbered file left from an earlier case would be preferred and hide the fallback.
    std::filesystem::remove_all(dir.Path() / "Langs");
    for (const char* f : c.files) PutLang(f);
    TGlobal::LoadLanguageTexts(c.lang, c.splash);
    EXPECT_EQ((*Vars.LanguageTexts)[2], std::string(c.from) + " 2") << c.from;
  }
}

TEST_F(Texts, AMissingTextNamesItsFileAndLine) {
  // Three lines end at number 2, so asking for 8 must fail and name the file that was really
  // loaded, here the numbered one.
  PutLang("GAME1.txt", 3);
  TGlobal::LoadLanguageTexts(1, false);
  EXPECT_EQ(TGlobal::LanguageText(2), "GAME1.txt 2");
  try {
    TGlobal::LanguageText(8);
    ADD_FAILURE() << "no error";
  } catch (const rtl::Error& e) {
    EXPECT_EQ(e.Kind(), rtl::ErrorKind::ListIndex);
    EXPECT_STREQ(e.what(), "Langs\\GAME1.txt, line 8: List index out of bounds (8)");
  }
}

TEST_F(Texts, ALaterLoadReplacesEveryLine) {
  PutLang("SPLASH.txt", 12);
  PutLang("GAME.txt", 3);
  TGlobal::LoadLanguageTexts(0, true);
  TGlobal::LoadLanguageTexts(0, false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"GAME.txt 0", "GAME.txt 1", "GAME.txt 2"}));
  // Now neither GAME1.txt nor GAME.txt exists, so the fallback fails as well.
  std::filesystem::remove(dir.Path() / "Langs/GAME.txt");
  EXPECT_EQ(KindOf([] { TGlobal::LoadLanguageTexts(1, false); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(Vars.LanguageTexts->Count(), 0);  // left empty
}

TEST_F(Texts, InfoTextJoinsTheLinesWithTheVersionAndGameText6) {
  PutLang("GAME.txt");
  TGlobal::LoadLanguageTexts(0, false);
  std::string caption = "unchanged";
  TGlobal::Hooks.SetLabel1Caption = [&](const std::string& s) { caption = s; };
  struct Case { const char* file; const char* info; const char* want; };
  // The version is joined straight to the first line, so the space after A comes from the file. A
  // blank line separates the text from game text 6, except when the info file is empty.
  const Case cases[] = {
      {"info.txt", "A \r\nB", "A Version 1.18\r\nB\r\n\r\nGAME.txt 6"},
      {"info.txt", "\r\nB\r\n", "Version 1.18\r\nB\r\n\r\nGAME.txt 6"},
      {"info.txt", "", "Version 1.18\r\nGAME.txt 6"},
  };
  for (const Case& c : cases) {
    dir.Put(std::string("Info/") + c.file, c.info);
    TGlobal::ShowInfoText();
    EXPECT_EQ(caption, c.want) << testing::PrintToString(std::string(c.info));
  }
  // Only the info file follows the new language; the language texts loaded before stay in use.
  Vars.Language = 1;
  dir.Put("Info/info1.txt", "Deutsch");
  TGlobal::ShowInfoText();
  EXPECT_EQ(caption, "DeutschVersion 1.18\r\n\r\nGAME.txt 6");
}

TEST_F(Texts, InfoTextErrorsLeaveTheCaption) {
  std::string caption = "unchanged";
  TGlobal::Hooks.SetLabel1Caption = [&](const std::string& s) { caption = s; };
  PutLang("GAME.txt", 6);  // no line 6
  TGlobal::LoadLanguageTexts(0, false);
  EXPECT_EQ(KindOf([] { TGlobal::ShowInfoText(); }), rtl::ErrorKind::FileOpen);  // no info file
  dir.Put("Info/info.txt", "A");
  EXPECT_EQ(KindOf([] { TGlobal::ShowInfoText(); }), rtl::ErrorKind::ListIndex);
  EXPECT_EQ(caption, "unchanged");
}

TEST_F(Texts, ManualGoesToTheRichEditWithTheCreditLines) {
  TEncrypt::Vars.ScrambleBase = 12345678;
  std::vector<std::string> control = {"old"};
  // The hook replaces the whole content, as loading into a control does, so "old" survives only if
  // the load fails before reaching it.
  TGlobal::Hooks.LoadRichEdit1 = [&](rtl::TMemoryStream& s) {
    control = {std::string(s.Bytes().begin(), s.Bytes().end())};
  };
  TGlobal::Hooks.AddRichEdit1Line = [&](const std::string& l) { control.push_back(l); };
  EXPECT_EQ(KindOf([] { TGlobal::LoadManual("Info\\manual.rtf"); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(control, std::vector<std::string>{"old"});
  // Stored scrambled under its own name.
  rtl::TMemoryStream rtf({'{', '\\', 'r', 't', 'f', '1', '}'});
  // The key depends on the file name as well as the base, so the name used here must be the one
  // passed to LoadManual, or the text would come out garbled.
  TEncrypt::CodeStream(rtf, 0, TEncrypt::KeyFromName("Info\\manual1.rtf", 12345678));
  dir.Put("Info/manual1.rtf", std::string(rtf.Bytes().begin(), rtf.Bytes().end()));
  TGlobal::LoadManual("Info\\manual1.rtf");
  // One entry is the decoded manual; the other three are lines added after it, starting with a
  // blank one.
  ASSERT_EQ(control.size(), 4u);
  EXPECT_EQ(control[0], "{\\rtf1}");
  EXPECT_EQ(control[1], "");
  EXPECT_EQ(control[2], "Sound System:");
  EXPECT_FALSE(control[3].empty());
}

}  // namespace
