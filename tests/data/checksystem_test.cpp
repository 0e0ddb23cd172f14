/*
 * Checks the system facts, the install list and the switch between window and full screen. The
 * version and desktop tests compare results with tables or with values set in the headless back
 * end. The install tests write a list and files into a temporary data folder and look at which
 * name comes back, an empty one meaning complete. The display tests show a real form on the
 * headless back end and read its window record after each switch.
 */
#include <gtest/gtest.h>

#include "data/u_CheckSystem2D.h"
#include "data/u_GlobalDisplay.h"
#include "tests/data/DataFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

// The fields are platform, major, minor and the extra version text, and -1 stands for a release
// the table does not know. The text counts with its leading blank: " A" turns index 1 into 2,
// while "A" and " B" do not.
TEST(CheckSystem, VersionIndexByPlatformAndRelease) {
  const struct { TOSVersionInfo info; int8_t index; } cases[] = {
      {{1, 4, 0, ""}, 0},     {{1, 4, 10, ""}, 1},     {{1, 4, 10, " B"}, 1},
      {{1, 4, 10, " A"}, 2},  {{1, 4, 10, "A"}, 1},    {{1, 4, 90, ""}, 3},
      {{1, 5, 0, ""}, -1},    {{2, 3, 51, ""}, 4},     {{2, 4, 0, ""}, 4},
      {{2, 5, 0, ""}, 5},     {{2, 5, 1, ""}, 6},      {{2, 5, 2, ""}, -1},
      {{2, 6, 1, ""}, -1},    {{2, 10, 0, ""}, -1},    {{3, 5, 1, ""}, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(TCheckSystem2D::VersionIndex(c.info), c.index)
        << c.info.PlatformId << " " << c.info.Major << "." << c.info.Minor << " " << c.info.CSDVersion;
  EXPECT_EQ(TCheckSystem2D::GetWindowsVersion(), 6);
}

class InstallCheck : public DataFixture {
 protected:
  // The first line is the number of entries, the rest are the entries. The file is written with
  // the base in force at the call, so a test that changes ScrambleBase must do so first.
  void List(const std::vector<std::string>& lines) {
    rtl::TStringList list;
    for (const auto& l : lines) list.Add(l);
    TEncrypt::SaveStrings("FILELIST.TXT", 0, list, TEncrypt::Vars.ScrambleBase);
  }
};

TEST_F(InstallCheck, NamesTheFirstEntryMissingOrTheListItself) {
  TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
  dir.Put("Pics/Demo/Vals1.txt", "x");
  dir.Put("Langs/GAME-l0.txt", "x");
  dir.Put("Sounds/hit.k7v", "x");
  dir.Put("Music", "");  // not a folder: a file named like one
  std::filesystem::create_directories(dir.Path() / "Info");
  // The entries differ from the stored files in letter case and use backslashes, so the look-up
  // has to bridge both.
  const std::string a = "Pics\\Demo\\Vals1.txt", b = "LANGS\\game-l0.txt", c = "Sounds\\Hit.K7V";
  const std::string gone = "Pics\\Demo\\Vals2.txt", self = "FILELIST.TXT";
  const struct { std::vector<std::string> lines; std::string named; } cases[] = {
      {{"3", a, b, c}, ""},
      {{"3", a, gone, c}, gone},
      {{"3", a, gone, "Pics\\Demo\\Vals3.txt"}, gone},  // the first of two
      {{"4", a, b, c}, self},                             // cut short
      {{"2", a, b, c}, self},
      {{" 3", a, b, c}, ""},
      {{"three", a, b, c}, self},
      {{"0"}, ""},
      {{""}, self},
      {{"1", "Info"}, "Info"},                      // a folder is not a file
      {{"1", "..\\outside.txt"}, "..\\outside.txt"},  // nothing outside the data folder counts
      {{"1", ""}, self},                            // a blank entry: the list is damaged
  };
  // The number must match the lines that follow: 4 or 2 before three entries names the list
  // itself, and so does a blank number, while " 3" and a list of 0 entries pass.
  for (const auto& k : cases) {
    List(k.lines);
    EXPECT_EQ(TCheckSystem2D::CheckFileList(), k.named) << testing::PrintToString(k.lines);
  }
  // A list that is absent, empty or a folder is reported under its own name.
  std::filesystem::remove(dir.Path() / "FILELIST.TXT");
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), self);
  dir.Put("FILELIST.TXT", "");
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), self);
  // The file has to go first, as a folder cannot be made where a file has the same name.
  std::filesystem::remove(dir.Path() / "FILELIST.TXT");
  std::filesystem::create_directories(dir.Path() / "FILELIST.TXT");
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), self);
}

// A count that is not a number stands for 999999 entries; a list that long is refused by its
// size before it is read, so the list itself is named.
TEST_F(InstallCheck, AListThatIsNotANumberNeedsAMillionLinesWhichItsSizeRefuses) {
  // One number line and 999999 entries would satisfy the count, and the file x exists for each of
  // them, so just the size can refuse this list.
  std::vector<std::string> lines(1000000, "x");
  dir.Put("x", "");
  lines[0] = "many";
  List(lines);
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), "FILELIST.TXT");
  // Now the size is small, but 999 entries fall short of 999999, and the list is named for its
  // count.
  lines.resize(1000);
  List(lines);
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), "FILELIST.TXT");
}

TEST(CheckSystem, LanguageDepthAndDisplayModes) {
  THeadlessScope scope;
  auto& b = scope.backend;
  std::string text;
  for (const auto& [locale, want] : {std::pair{"de_DE.UTF-8", "1"}, {"en_GB", "0"}, {"C", "0"}}) {
    b.LocaleName = locale;
    TCheckSystem2D::GetUserLanguage(text);
    EXPECT_EQ(text, want) << locale;
  }
  b.Bpp = 24;
  EXPECT_EQ(TCheckSystem2D::GetScreenBitsPerPixel(), 24);
  // 256 is the first depth too large for a byte.
  b.Bpp = 256;
  EXPECT_THROW(TCheckSystem2D::GetScreenBitsPerPixel(), rtl::Error);
  b.Bpp = 32;
  b.Modes = {TDisplayMode{1024, 768, 16, 60}, TDisplayMode{640, 480, 32, 60}};
  b.Desktop = TPoint{1024, 768};
  // 800 x 600 is in no listed mode, yet it is accepted here and refused below on a 640 x 480
  // desktop, so the desktop's size decides for it.
  EXPECT_EQ(TCheckSystem2D::IsDisplayModeAvailable(800, 600), 1);
  EXPECT_EQ(TCheckSystem2D::IsDisplayModeAvailable(640, 480), 1);
  EXPECT_EQ(TCheckSystem2D::IsDisplayModeAvailable(1024, 768), 0);  // another depth
  b.Desktop = TPoint{640, 480};
  EXPECT_EQ(TCheckSystem2D::IsDisplayModeAvailable(800, 600), 0);
  // A depth that does not fit a byte is an error inside the check, which gives false.
  b.Desktop = TPoint{1024, 768};
  // The desktop is again the one that let 800 x 600 pass, and the mode is listed as well, so the
  // depth alone makes the answer 0.
  b.Bpp = 256;
  b.Modes = {TDisplayMode{800, 600, 256, 60}};
  EXPECT_EQ(TCheckSystem2D::IsDisplayModeAvailable(800, 600), 0);
}

class DisplayMode : public HeadlessApp {
 protected:
  DisplayMode() {
    TGlobal::ResetVars();
    // An 800 x 600 window centred on this desktop stands at (1280 - 800) / 2 = 240 and (1024 -
    // 600) / 2 = 212, the position the tests expect.
    backend.Desktop = TPoint{1280, 1024};
    main = Application->CreateForm<TForm>();
    main->SetClientWidth(800);
    main->SetClientHeight(600);
    main->SetPosition(TPosition::poScreenCenter);
    main->Show();
  }
  ~DisplayMode() override { TGlobal::ResetVars(); }
  const THeadlessPlatform::TWindow& Win() { return backend.Window(main->Handle()); }
  TForm* main = nullptr;
};

TEST_F(DisplayMode, TogglingGoesFullScreenAndBackToTheCentredFrame) {
  TGlobal::Vars.FullScreen = 0;
  TGlobal::Vars.WindowHasBorder = 1;
  // Size 0, 0 keeps the present 800 x 600. The last argument 1 flips FullScreen before it is
  // applied; 0 applies the flag as it stands.
  TGlobal::SetDisplayMode(0, 0, 1);
  EXPECT_EQ(TGlobal::Vars.FullScreen, 1);
  EXPECT_TRUE(Win().FullScreen);
  EXPECT_FALSE(Win().Framed);
  EXPECT_EQ(Win().Pos, (TPoint{0, 0}));
  EXPECT_EQ(Win().Width, 800);
  EXPECT_EQ(Win().Height, 600);

  TGlobal::SetDisplayMode(0, 0, 1);
  EXPECT_EQ(TGlobal::Vars.FullScreen, 0);
  EXPECT_FALSE(Win().FullScreen);
  EXPECT_TRUE(Win().Framed);
  EXPECT_EQ(Win().Pos, (TPoint{240, 212}));
  EXPECT_EQ(main->BorderStyle(), TBorderStyle::bsDialog);

  // Without a border the window stays frameless; a given size is taken.
  TGlobal::Vars.WindowHasBorder = 0;
  TGlobal::SetDisplayMode(640, 480, 0);
  EXPECT_FALSE(Win().Framed);
  EXPECT_EQ(Win().Width, 640);
  // Centred anew for the given size: (1280 - 640) / 2 = 320 and (1024 - 480) / 2 = 272.
  EXPECT_EQ(Win().Pos, (TPoint{320, 272}));
}

TEST_F(DisplayMode, ARefusedSwitchLeavesFullScreenClearAndTheWindowFramed) {
  backend.RefuseFullScreen = true;
  TGlobal::Vars.FullScreen = 1;  // the creation's switch, from the settings
  TGlobal::Vars.WindowHasBorder = 1;
  TGlobal::SetDisplayMode(0, 0, 0);
  EXPECT_EQ(TGlobal::Vars.FullScreen, 0);
  EXPECT_FALSE(Win().FullScreen);
  EXPECT_TRUE(Win().Framed);
  EXPECT_EQ(Win().Pos, (TPoint{240, 212}));
  // The refusal cleared the flag, so this flip asks for full screen once more, is refused again
  // and must leave the same state.
  TGlobal::SetDisplayMode(0, 0, 1);  // Alt+Enter
  EXPECT_EQ(TGlobal::Vars.FullScreen, 0);
  EXPECT_TRUE(Win().Framed);
}

}  // namespace
