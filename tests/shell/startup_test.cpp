// The program's start-up: the data folder, the first settings, the install check, the main
// window and the end of the message loop.
#include <unistd.h>

#include <filesystem>

#include "data/u_Encrypt.h"
#include "shell/u_Startup.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Runs Startup::RunProject1 on a temporary root whose data folder the tests fill, and judges it by
// the exit code, the error boxes and the files left behind. A run touches process-wide state,
// namely the working folder, the Application and the module variables, so the fixture puts these
// back at the end.
class StartupRun : public HeadlessApp {
 protected:
  StartupRun() : cwd_(std::filesystem::current_path()) {
    ResetShellModules();
    TEncrypt::ResetVars();
    root_ = dir.Path().string() + "/";
  }
  ~StartupRun() override {
    // Leave the temporary folder first: dir is a member and goes after this body, and the process
    // should not stay in a folder that is deleted.
    std::filesystem::current_path(cwd_);
    Forms::ResetApplication();
    ResetShellModules();
    TEncrypt::ResetVars();
  }

  // A data file scrambled with the game's base, as the packer stores it.
  void PutScrambled(const std::string& name, const std::string& plain) {
    rtl::TMemoryStream st(std::vector<uint8_t>(plain.begin(), plain.end()));
    // The key comes from the name with backslashes, as the file list spells it, and is taken
    // before the name becomes a path on disk. A file stored under another name would be read with
    // another key.
    TEncrypt::CodeStream(st, 0, TEncrypt::KeyFromName(name, TEncrypt::ScrambleBaseConst));
    std::string path = "DATADMOR/" + name;
    for (char& c : path)
      if (c == '\\') c = '/';
    dir.Put(path, std::string(st.Bytes().begin(), st.Bytes().end()));
  }
  // The install list holds a count and then that many names. Tests overwrite it to make the check
  // fail, and SPLASH.txt then supplies the opening lines of the message.
  void PutPlayable() {
    PutScrambled("Langs\\SPLASH.txt", "Files are missing.\r\nPlease install again.\r\n");
    PutScrambled("Langs\\GAME.txt", "Volume: \r\noff\r\n");
    PutScrambled("FILELIST.TXT", "1\r\nLangs\\GAME.txt\r\n");
    dir.Put("DATADMOR/Pics/Demo/Vals1.txt", "");
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so sorting is what makes two lists comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder dir;
  std::string root_;

 private:
  std::filesystem::path cwd_;
};

TEST_F(StartupRun, WithoutTheDataFolderItEndsWithCodeOneAndWritesNothing) {
  EXPECT_EQ(Startup::RunProject1(root_), 1);
  ASSERT_EQ(backend.ErrorBoxes.size(), 1u);
  // The language files live in the missing folder, so the test looks for the folder's name and not
  // for one of their texts.
  EXPECT_NE(backend.ErrorBoxes[0].second.find("DATADMOR"), std::string::npos);
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Application->MainForm, nullptr);
}

TEST_F(StartupRun, AFailingInstallCheckNamesWhatIsMissingAndEndsWithCodeOne) {
  PutPlayable();
  // In the first case two files are missing, but the exact comparison below allows the first
  // alone. In the others the list itself is short, empty or absent, and so it is the file named.
  const struct { const char* list; const char* named; } cases[] = {
      {"3\r\nLangs\\GAME.txt\r\nMissing.K7G\r\nGone.K7G\r\n", "Missing.K7G"},
      {"3\r\nLangs\\GAME.txt\r\n", "FILELIST.TXT"},  // cut short
      {"", "FILELIST.TXT"},
      {nullptr, "FILELIST.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    // The back end lives through all rounds, and an old box would spoil the count of one.
    backend.ErrorBoxes.clear();
    std::filesystem::current_path(dir.Path());
    // Without this the nullptr case would still find the list of the round before.
    std::filesystem::remove(dir.Path() / "DATADMOR/FILELIST.TXT");
    if (c.list != nullptr) PutScrambled("FILELIST.TXT", c.list);
    // Taken after the list is written, so a difference can come from the run alone.
    const std::vector<std::string> before = Files();
    EXPECT_EQ(Startup::RunProject1(root_), 1);
    ASSERT_EQ(backend.ErrorBoxes.size(), 1u);
    EXPECT_EQ(backend.ErrorBoxes[0].second, std::string("Files are missing.\r\nPlease install again.\r\n\r\n") + c.named);
    EXPECT_EQ(Files(), before) << "no file written";
    EXPECT_EQ(Application->MainForm, nullptr);
    EXPECT_TRUE(backend.Windows.empty()) << "no window shown";
  }
}

TEST_F(StartupRun, TheStartRemovesTheTemporariesOfKilledSaves) {
  PutPlayable();
  PutScrambled("FILELIST.TXT", "1\r\nMissing.K7G\r\n");  // stop right after the texts
  dir.Put("DATADMOR/.GAME.CFG.tmp-Ab12Cd", "partial");
  dir.Put("DATADMOR/Pics/Demo/.Hiscore1_6720.txt.tmp-XyZ789", "");
  dir.Put("DATADMOR/Pics/Demo/.keep", "");
  // Code 1 is the failed install check, so the leftovers are cleared even in a start that goes no
  // further. The .keep file has the leading dot but no .tmp- part and stays.
  EXPECT_EQ(Startup::RunProject1(root_), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{".keep", "FILELIST.TXT", "GAME.txt", "SPLASH.txt", "Vals1.txt"}));
}

TEST_F(StartupRun, TheLanguageComesFromFirstIntOrFromTheLocale) {
  struct Case {
    const char* firstInt;  // nullptr: none
    const char* locale;
    uint8_t language, fullScreen;
  };
  for (const Case& c : {Case{nullptr, "de_DE.UTF-8", 1, 1}, Case{nullptr, "en_GB.UTF-8", 0, 1},
                        Case{"0\r\n0\r\n", "de_DE.UTF-8", 0, 0}, Case{"1\r\n-1\r\n", "fr_FR", 1, 1}}) {
    SCOPED_TRACE(std::string(c.locale) + (c.firstInt ? " with FIRSTINT" : ""));
    // Step out before the data folder is deleted; a process left inside a deleted folder can no
    // longer resolve relative paths.
    std::filesystem::current_path(dir.Path());
    std::filesystem::remove_all(dir.Path() / "DATADMOR");
    ResetShellModules();
    backend.LocaleName = c.locale;
    backend.ErrorBoxes.clear();
    PutPlayable();
    PutScrambled("Langs\\SPLASH1.txt", "Es fehlen Dateien.\r\nBitte neu installieren.\r\n");
    PutScrambled("FILELIST.TXT", "1\r\nMissing.K7G\r\n");  // stop right after the texts
    if (c.firstInt) PutScrambled("FIRSTINT.CFG", c.firstInt);
    EXPECT_EQ(Startup::RunProject1(root_), 1);
    EXPECT_EQ(TGlobal::Vars.Language, c.language);
    EXPECT_EQ(TGlobal::Vars.FullScreen, c.fullScreen);
    ASSERT_EQ(backend.ErrorBoxes.size(), 1u);
    // The first letters tell which text was read: SPLASH1.txt for language 1, SPLASH.txt for 0.
    EXPECT_EQ(backend.ErrorBoxes[0].second.substr(0, 3), c.language ? "Es " : "Fil");
  }
}

TEST_F(StartupRun, ABadFirstIntShowsItsErrorAndTheStartGoesOn) {
  struct Case {
    const char* firstInt;
    const char* message;
    uint8_t language, fullScreen;
  };
  // The two lines are judged apart: a bad one keeps its default, the locale's language or full
  // screen on, while the other still counts. So "300, 0" turns full screen off and "1, maybe" sets
  // language 1. Two bad lines share one box. The 7 would fit a byte and is refused all the same.
  for (const Case& c : {Case{"", "FIRSTINT.CFG, line 0: List index out of bounds (0)", 0, 1},
                        Case{"300\r\n0\r\n", "FIRSTINT.CFG, line 0: Range check error", 0, 0},
                        Case{"7\r\n0\r\n", "FIRSTINT.CFG, line 0: Range check error", 0, 0},
                        Case{"7\r\nmaybe\r\n", "FIRSTINT.CFG, line 0: Range check error\r\nFIRSTINT.CFG, line 1: ", 0, 1},
                        Case{"1\r\nmaybe\r\n", "FIRSTINT.CFG, line 1: ", 1, 1}}) {
    SCOPED_TRACE(c.firstInt);
    std::filesystem::current_path(dir.Path());
    std::filesystem::remove_all(dir.Path() / "DATADMOR");
    ResetShellModules();
    backend.LocaleName = "en_GB.UTF-8";
    backend.ErrorBoxes.clear();
    PutPlayable();
    PutScrambled("Langs\\SPLASH1.txt", "Es fehlen Dateien.\r\nBitte neu installieren.\r\n");
    PutScrambled("FILELIST.TXT", "1\r\nMissing.K7G\r\n");  // stop right after the texts
    PutScrambled("FIRSTINT.CFG", c.firstInt);
    EXPECT_EQ(Startup::RunProject1(root_), 1);
    EXPECT_EQ(TGlobal::Vars.Language, c.language);
    EXPECT_EQ(TGlobal::Vars.FullScreen, c.fullScreen);
    ASSERT_EQ(backend.ErrorBoxes.size(), 2u) << "the settings error, then the install check";
    EXPECT_EQ(backend.ErrorBoxes[0].second.rfind(c.message, 0), 0u) << backend.ErrorBoxes[0].second;
    EXPECT_EQ(backend.ErrorBoxes[1].second.substr(0, 3), c.language ? "Es " : "Fil");
  }
}

TEST_F(StartupRun, AFullRunStartsTheMainWindowAndQuitWritesTheSettings) {
  // The game's own data folder, without settings or best times a play left there.
  namespace fs = std::filesystem;
  LinkOrCopyTree(std::string(MORVA_BUILD_DIR) + "/DATADMOR", dir.Path() / "DATADMOR");
  for (const auto& e : fs::recursive_directory_iterator(dir.Path() / "DATADMOR")) {
    const std::string n = e.path().filename().string();
    // Settings left from an earlier play would make the existence checks after the run prove
    // nothing.
    if (n == "FIRSTINT.CFG" || n == "GAME.CFG" || n.rfind("Hiscore", 0) == 0 || n.rfind("Solved_", 0) == 0 ||
        n[0] == '.')
      fs::remove(e.path());
  }
  backend.OnWait = [] {};
  // The start screen is the first window: its start button, then the window's close command.
  for (TEventKind k : {TEventKind::MouseMove, TEventKind::MouseDown, TEventKind::MouseUp}) {
    // The events are queued before the run because RunProject1 returns only when the message loop
    // has ended. The window number must therefore be known in advance: 1 for the first window.
    TPlatformEvent click;
    click.Kind = k;
    click.Window = 1;
    click.X = 90;
    click.Y = 348;
    backend.Events.push_back(click);
  }
  TPlatformEvent quit;
  quit.Kind = TEventKind::Quit;
  // Last in the queue, so the start screen has had its click before the loop is told to end.
  backend.Events.push_back(quit);
  EXPECT_EQ(Startup::RunProject1(root_), 0);
  EXPECT_TRUE(backend.ErrorBoxes.empty()) << backend.ErrorBoxes[0].second;
  EXPECT_TRUE(fs::exists(dir.Path() / "DATADMOR" / "FIRSTINT.CFG"));
  EXPECT_TRUE(fs::exists(dir.Path() / "DATADMOR" / "GAME.CFG"));
  // The start screen's window is gone by now and the main window is the one left.
  ASSERT_EQ(backend.Windows.size(), 1u);
  EXPECT_EQ(backend.Windows.begin()->second.Caption, "Morva Lek");
}

}  // namespace
