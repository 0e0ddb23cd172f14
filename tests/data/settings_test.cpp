/*
 * Checks how GAME.CFG and FIRSTINT.CFG are read into, and written from, the shared globals Vars
 * and PicSet. A test plants values in those globals, puts a file in the fixture's folder, calls a
 * load or save, and compares the globals or the file's bytes. A load with bad lines reads on to
 * the end and then throws one rtl::Error, so the tests look at both the message and the values
 * left behind. The globals outlive a single load, so a loop over cases must plant its starting
 * values again each time round. With ScrambleBase at 0 the files are plain text; a nonzero base
 * scrambles them.
 */
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSettings.h"
#include "rtl/Strings.h"
#include "tests/data/DataFixture.h"

namespace {

using rtl::ErrorKind;
using TGame::PicSet;
using TGlobal::Vars;

class Settings : public DataFixture {
 protected:
  // Takes the wording from StrToBool itself, so the expected text follows the library instead of
  // being copied here. Text that does convert gives an empty string.
  static std::string ConvertMessage(const std::string& text) {
    try {
      rtl::StrToBool(text);
    } catch (const rtl::Error& e) {
      return e.what();
    }
    return "";
  }
  // A plain GAME.CFG from its nine or ten lines.
  void PutGameCfg(const std::vector<std::string>& lines) {
    // The index in the vector is the line number used in error messages, counted from 0: name,
    // volume, music, sound, cursor mode, set, picture, picture won, set won. The tenth line may be
    // left out.
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.Put("GAME.CFG", text);
  }
  void PutHiscoreFile(const std::string& set, int picture) {
    std::string name = TGlobal::HiscoreFileName(set, picture);
    // HiscoreFileName builds a path with backslashes, which outside Windows would be ordinary
    // characters of one long file name instead of folder separators.
    std::replace(name.begin(), name.end(), '\\', '/');
    dir.Put(name, "01:00 - A\r\n");
  }
};

TEST_F(Settings, FirstIntCfgRoundTripsAndReadsFlagsAnyWay) {
  TEncrypt::Vars.ScrambleBase = 12345678;
  Vars.Language = 1;
  Vars.FullScreen = 0;
  TGlobal::SaveFirstIntCfg();
  // Both values are flipped between save and load, so the checks can pass only if the load brings
  // them back from the file.
  Vars.Language = 0;
  Vars.FullScreen = 1;
  TGlobal::LoadFirstIntCfg();
  EXPECT_EQ(Vars.Language, 1);
  EXPECT_EQ(Vars.FullScreen, 0);
  TEncrypt::Vars.ScrambleBase = 0;
  // Bare line feeds, a flag spelled as a word and a surplus third line must all be accepted.
  dir.Put("FIRSTINT.CFG", "0\nTrue\nanything");
  TGlobal::LoadFirstIntCfg();
  EXPECT_EQ(Vars.Language, 0);
  EXPECT_EQ(Vars.FullScreen, 1);
}

// A line that does not read keeps its default, the next line is still read, and the error names
// the file and the line; a bad file never stops the start.
TEST_F(Settings, FirstIntCfgBadLinesKeepTheirDefaults) {
  struct Case { const char* text; ErrorKind kind; uint8_t language, fullScreen; const char* message; };
  const Case cases[] = {
      {"", ErrorKind::ListIndex, 7, 9, "FIRSTINT.CFG, line 0: List index out of bounds (0)"},
      {"1\r\n", ErrorKind::ListIndex, 1, 9, "FIRSTINT.CFG, line 1: List index out of bounds (1)"},
      {"1\r\nyes\r\n", ErrorKind::Convert, 1, 9, "FIRSTINT.CFG, line 1: "},
      {"256\r\n0\r\n", ErrorKind::Range, 7, 0, "FIRSTINT.CFG, line 0: Range check error"},
      {"300\r\n0\r\n", ErrorKind::Range, 7, 0, "FIRSTINT.CFG, line 0: Range check error"},
      {"one\r\n0\r\n", ErrorKind::Convert, 7, 0, "FIRSTINT.CFG, line 0: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No line in the table yields 7 or 9, so a kept default cannot be mistaken for a value that
    // was read.
    Vars.Language = 7;
    Vars.FullScreen = 9;
    dir.Put("FIRSTINT.CFG", c.text);
    try {
      TGlobal::LoadFirstIntCfg();
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind);
      // Searching backwards from position 0 can match only at the start, which makes this a
      // starts-with test.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find("line", 20), std::string::npos) << "one line named: " << e.what();
    }
    EXPECT_EQ(Vars.Language, c.language);
    EXPECT_EQ(Vars.FullScreen, c.fullScreen);
  }
}

// A missing file is not an error, unlike an empty one: the load returns normally and the planted
// picture and volume survive.
TEST_F(Settings, MissingGameCfgChoosesDemoAndChangesNothingElse) {
  PicSet.Selected = 1;
  Vars.Volume = 99;
  TGlobal::LoadGameConfig();
  EXPECT_EQ(PicSet.SetName, "Demo");
  EXPECT_EQ(PicSet.Selected, 1);
  EXPECT_EQ(Vars.Volume, 99);
  EXPECT_EQ(Vars.PlayerName, "");
}

TEST_F(Settings, ReadsEveryLine) {
  // Without its folder the set would be replaced by Demo, and the check of the set name would
  // fail.
  std::filesystem::create_directories(dir.Path() / "Pics/Dogs");
  // The name is 300 characters long to show that it is cut to 255 without an error.
  PutGameCfg({std::string(300, 'n'), "77", "Theme", "0", "1", "Dogs", "1", "0", "0"});  // no line 9
  TGlobal::LoadGameConfig();
  EXPECT_EQ(Vars.PlayerName, std::string(255, 'n'));
  EXPECT_EQ(Vars.Volume, 77);
  EXPECT_EQ(Vars.MusicName, "Theme");
  EXPECT_EQ(Vars.SoundOn, 0);
  EXPECT_EQ(PicSet.SetName, "Dogs");
  EXPECT_EQ(PicSet.Selected, 1);
}

TEST_F(Settings, ResumesAfterAWonPictureOrFallsBackToDemo) {
  struct Case {
    const char* won; const char* setWon; const char* selected; bool folder; int hiscoreOf;
    const char* wantSet; int wantSelected;
  };
  // A picture won in an unfinished set moves the selection on by one. The result must lie in 1 to
  // 10, and above 1 the picture before it needs a hiscore file. So 3 won becomes 4 and needs the
  // file of 3; with only the file of 2 the load falls back to picture 1 of Demo. Likewise 10 won
  // becomes 11 and falls back.
  const Case cases[] = {
      {"-1", "0", "3", true, 3, "Cats", 4},       // resume at the picture after the won one
      {"-1", "0", "3", true, 2, "Demo", 1},       // picture 3 was never won
      {"TRUE", "false", "1", true, 1, "Cats", 2},
      {"-1", "-1", "10", true, 9, "Cats", 10},    // a won set does not advance
      {"0", "0", "3", true, 2, "Cats", 3},
      {"0", "0", "1", true, 0, "Cats", 1},
      {"0", "0", "1", false, 0, "Demo", 1},       // the set's folder is gone
      {"0", "0", "0", true, 0, "Demo", 1},        // no picture 0
      {"0", "0", "11", true, 10, "Demo", 1},      // no picture 11
      {"-1", "0", "10", true, 10, "Demo", 1},
  };
  for (const Case& c : cases) {
    // A folder left from an earlier case would let the case without one find its set and stay on
    // Cats.
    std::filesystem::remove_all(dir.Path() / "Pics");
    // The folder is spelled differently from the "Cats" in the file: the lookup must ignore case,
    // while SetName keeps the spelling of the file.
    if (c.folder) std::filesystem::create_directories(dir.Path() / "Pics/cats");
    if (c.hiscoreOf) PutHiscoreFile("cats", c.hiscoreOf);  // the folder's own spelling
    PutGameCfg({"Ann", "153", "x", "-1", "2", "Cats", c.selected, c.won, c.setWon, "0"});
    TGlobal::LoadGameConfig();
    SCOPED_TRACE(std::string(c.won) + "/" + c.setWon + " picture " + c.selected);
    EXPECT_EQ(PicSet.SetName, c.wantSet);
    EXPECT_EQ(PicSet.Selected, c.wantSelected);
    // Both flags are used up by the load, even when it falls back. A flag left set would be saved
    // again and advance the picture a second time.
    EXPECT_EQ(Vars.PictureWon, 0);
    EXPECT_EQ(Vars.SetWon, 0);
  }
}

TEST_F(Settings, CursorModeFollowsTheSystem) {
  struct System { int8_t version; uint16_t bits; bool modern; };
  // -1 is an unknown version; a depth above 255 still counts as one of at least 16 bits.
  const System systems[] = {{6, 16, true}, {6, 32, true}, {5, 32, false}, {-1, 32, false}, {6, 8, false}, {6, 256, true}};
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  for (const System& s : systems) {
    // Any stored mode but 0 is chosen anew from the system: 1, 2 and the unknown 7 all become 2 on
    // a modern system and 1 elsewhere, without an error.
    for (const char* stored : {"0", "1", "2", "7"}) {
      Vars.WindowsVersion = s.version;
      Vars.ScreenBitsPerPixel = s.bits;
      PutGameCfg({"Ann", "153", "x", "-1", stored, "Demo", "1", "0", "0", "0"});
      TGlobal::LoadGameConfig();
      // The system cursor (0) stays chosen.
      int want = std::string(stored) == "0" ? 0 : s.modern ? 2 : 1;
      EXPECT_EQ(Vars.CursorMode, want) << int(s.version) << "/" << int(s.bits) << " stored " << stored;
    }
  }
}

TEST_F(Settings, ABadGameCfgLineKeepsItsDefaultAndTheRestStillReads) {
  struct Case { int line; const char* value; ErrorKind kind; };
  // Text that is no 32-bit integer gives Convert, and a number outside the field's range gives
  // Range. That is why 2147483648, one above the largest 32-bit integer, is a Convert error while
  // 256 is a Range error.
  const Case cases[] = {
      {1, "256", ErrorKind::Range},   {1, "999", ErrorKind::Range},      {1, "-1", ErrorKind::Range},
      {3, "yes", ErrorKind::Convert}, {4, "two", ErrorKind::Convert},    {4, "256", ErrorKind::Range},
      {6, "abc", ErrorKind::Convert}, {6, "-1", ErrorKind::Range},       {6, "2147483648", ErrorKind::Convert},
      {8, "maybe", ErrorKind::Convert},
  };
  std::filesystem::create_directories(dir.Path() / "Pics/Birds");
  // Picture 2 needs the file of picture 1, and picture 3 that of picture 2. Both must exist, or
  // the expected selections would end in the Demo fallback.
  PutHiscoreFile("Birds", 1);
  PutHiscoreFile("Birds", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + c.value);
    // The previous case has changed the globals. The defaults planted here (153, 1, 1) differ from
    // the file's values (100, 0, 2), so the checks can tell a kept default from a line that was
    // read.
    TGlobal::ResetVars();
    TGame::ResetPicSet();
    Vars.Volume = 153;
    Vars.SoundOn = 1;
    PicSet.Selected = 1;
    std::vector<std::string> lines = {"Ann", "100", "Song", "0", "1", "Birds", "2", "-1", "0"};
    lines[static_cast<size_t>(c.line)] = c.value;
    PutGameCfg(lines);
    try {
      TGlobal::LoadGameConfig();
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind);
      EXPECT_EQ(std::string(e.what()).rfind("GAME.CFG, line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
    EXPECT_EQ(Vars.PlayerName, "Ann");
    EXPECT_EQ(Vars.Volume, c.line == 1 ? 153 : 100);
    EXPECT_EQ(Vars.MusicName, "Song");
    EXPECT_EQ(Vars.SoundOn, c.line == 3 ? 1 : 0);
    EXPECT_EQ(PicSet.SetName, "Birds");
    // Picture 2 won resumes at 3; a bad picture line keeps picture 1 and advances to 2.
    EXPECT_EQ(PicSet.Selected, c.line == 6 ? 2 : 3);
    EXPECT_EQ(Vars.PictureWon, 0);
  }
}

TEST_F(Settings, AnEmptyOrShortGameCfgNamesItsFirstMissingLineOnceAndWritesBackWhole) {
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  for (const char* text : {"", "Ann\r\n100\r\n"}) {
    SCOPED_TRACE(text);
    TGlobal::ResetVars();
    TGame::ResetPicSet();
    Vars.Volume = 153;
    Vars.CursorMode = 2;
    PicSet.Selected = 1;
    dir.Put("GAME.CFG", text);
    const std::string first = std::string(text).empty() ? "0" : "2";
    try {
      TGlobal::LoadGameConfig();
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::ListIndex);
      // The whole message is compared, so the further missing lines must not add entries of their
      // own.
      EXPECT_EQ(std::string(e.what()), "GAME.CFG, line " + first + ": List index out of bounds (" + first + ")");
    }
    EXPECT_EQ(PicSet.SetName, "Demo");
    EXPECT_EQ(PicSet.Selected, 1);
    // Saving after a failed load must give a complete file of ten lines, built from what was read
    // and the defaults for the rest. The empty player name becomes John Doe on the way.
    TGlobal::SaveGameConfig();
    const std::string name = std::string(text).empty() ? "John Doe" : "Ann";
    const std::string volume = std::string(text).empty() ? "153" : "100";
    EXPECT_EQ(dir.Get("GAME.CFG"), name + "\r\n" + volume + "\r\n\r\n0\r\n2\r\nDemo\r\n1\r\n0\r\n0\r\n0\r\n");
  }
}

TEST_F(Settings, EveryBadLineIsNamedInOneError) {
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  PutGameCfg({"Ann", "999", "Song", "yes", "1", "Demo", "-1", "0", "0"});
  try {
    TGlobal::LoadGameConfig();
    ADD_FAILURE() << "no error";
  } catch (const rtl::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "GAME.CFG, line 1: Range check error\r\nGAME.CFG, line 3: " + ConvertMessage("yes") +
                  "\r\nGAME.CFG, line 6: Range check error");
  }
  // 255 still fits the field, so the line itself is valid. The step to the next picture must
  // neither raise an error nor wrap to 0.
  PutGameCfg({"Ann", "100", "Song", "-1", "1", "Demo", "255", "-1", "0"});
  EXPECT_NO_THROW(TGlobal::LoadGameConfig()) << "picture 255 has no next one and falls back";
  EXPECT_EQ(PicSet.Selected, 1);
}

TEST_F(Settings, SavesEveryValueAndNamesABlankPlayerJohnDoe) {
  // The name is trimmed for the file, but in Vars it is replaced only when blank: "  Ann Lee " is
  // saved as "Ann Lee" and keeps its spaces in memory.
  struct Case { const char* name; const char* saved; const char* after; };
  const Case cases[] = {{"   ", "John Doe", "John Doe"}, {"", "John Doe", "John Doe"},
                        {"  Ann Lee ", "Ann Lee", "  Ann Lee "}};
  for (const Case& c : cases) {
    Vars.PlayerName = c.name;
    Vars.Volume = 0;
    Vars.MusicName = "Theme";
    Vars.SoundOn = 1;
    Vars.CursorMode = 2;
    PicSet.SetName = "Demo";
    PicSet.Selected = 4;
    Vars.PictureWon = 1;
    Vars.SetWon = 0;
    TGlobal::SaveGameConfig();
    // Flags are written as -1 for true and 0 for false, so SoundOn 1 appears as -1.
    EXPECT_EQ(dir.Get("GAME.CFG"), std::string(c.saved) + "\r\n0\r\nTheme\r\n-1\r\n2\r\nDemo\r\n4\r\n-1\r\n0\r\n0\r\n");
    EXPECT_EQ(Vars.PlayerName, c.after);
  }
}

TEST_F(Settings, GameCfgRoundTripsScrambled) {
  Vars.CursorMode = 0;
  TEncrypt::Vars.ScrambleBase = 12345678;
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  // Picture 3 is accepted on loading only if picture 2 has a hiscore file.
  PutHiscoreFile("Demo", 2);
  Vars.PlayerName = "Eva";
  Vars.Volume = 200;
  Vars.SoundOn = 0;
  PicSet.SetName = "Demo";
  PicSet.Selected = 3;
  TGlobal::SaveGameConfig();
  // A plain file would begin with the player's name, so this shows that the scrambling took place.
  EXPECT_NE(dir.Get("GAME.CFG").substr(0, 3), "Eva");
  // Clears what the save left in memory, so the values checked below must come from the file.
  TGlobal::ResetVars();
  TGame::ResetPicSet();
  // On this system a nonzero cursor mode would be turned into 2, which makes the surviving 0
  // meaningful.
  Vars.WindowsVersion = 6;
  Vars.ScreenBitsPerPixel = 32;
  TGlobal::LoadGameConfig();
  EXPECT_EQ(Vars.PlayerName, "Eva");
  EXPECT_EQ(Vars.Volume, 200);
  EXPECT_EQ(Vars.SoundOn, 0);
  EXPECT_EQ(Vars.CursorMode, 0);  // the system cursor stays chosen
  EXPECT_EQ(PicSet.Selected, 3);
}

}  // namespace
