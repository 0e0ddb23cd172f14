// The data folder the build makes beside the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "rtl/DataFolder.h"
#include "rtl/Strings.h"

namespace {

// The data folder root is one setting for the whole process, so the constructor points it at the
// built folder and the destructor puts it back to "." for whatever test runs next.
class BuiltDataFolder : public testing::Test {
 protected:
  BuiltDataFolder() { rtl::DataFolder::SetRoot(std::string(MORVA_BUILD_DIR) + "/DATADMOR"); }
  ~BuiltDataFolder() override { rtl::DataFolder::SetRoot("."); }
  // Returns the decoded bytes with their line ends, which the string list from Lines no longer
  // shows.
  static std::string Raw(const std::string& name) {
    auto s = TEncrypt::LoadNewStream(name, 1, TEncrypt::ScrambleBaseConst, TFileLimits::Picture);
    return std::string(s->Bytes().begin(), s->Bytes().end());
  }
  static rtl::TStringList Lines(const std::string& name) {
    rtl::TStringList list;
    TEncrypt::LoadStrings(name, 1, list, TEncrypt::ScrambleBaseConst, TFileLimits::Text);
    return list;
  }
};

TEST_F(BuiltDataFolder, InstallListIsCompleteAndTrue) {
  rtl::TStringList list = Lines("FILELIST.TXT");
  ASSERT_GE(list.Count(), 1);
  // The first line counts the names after it: a list of 4 lines must start with "3".
  EXPECT_EQ(rtl::StrToInt(list[0]), list.Count() - 1);
  for (int i = 1; i < list.Count(); ++i) EXPECT_TRUE(rtl::DataFolder::FileExists(list[i])) << list[i];
  for (const char* name : {"Langs\\GAME.txt", "Langs\\SPLASH.txt", "Info\\info.txt"})
    EXPECT_NE(list.IndexOf(name), -1) << name;
}

TEST_F(BuiltDataFolder, TextsHoldEveryLineTheGameReadsInCp1252WithCrLf) {
  // lines is a minimum, so a text may grow without a change here.
  struct File { const char* name; int lines; };
  const File files[] = {{"Langs\\GAME.txt", 9}, {"Langs\\GAME1.txt", 9}, {"Langs\\SPLASH.txt", 2},
                        {"Langs\\SPLASH1.txt", 2}, {"Info\\info.txt", 1}, {"Info\\info1.txt", 1},
                        {"Info\\manual.rtf", 1}, {"Info\\manual1.rtf", 1}};
  for (const File& f : files) {
    const std::string raw = Raw(f.name);
    // UTF-8 starts the letters U+00C0 to U+00FF with byte C3: "ä" is C3 A4 there, but the single
    // byte E4 in CP1252.
    EXPECT_EQ(raw.find("\xc3"), std::string::npos) << f.name << " looks like UTF-8";
    for (size_t i = raw.find('\n'); i != std::string::npos; i = raw.find('\n', i + 1))
      EXPECT_TRUE(i > 0 && raw[i - 1] == '\r') << f.name << " has a bare LF at " << i;
    EXPECT_GE(Lines(f.name).Count(), f.lines) << f.name;
  }
  for (const char* game : {"Langs\\GAME.txt", "Langs\\GAME1.txt"}) {
    // The third line needs at least three characters, and the third may not be a colon: "abc:"
    // passes, "ab:c" fails.
    const std::string placeholder = Lines(game)[2];
    EXPECT_GE(placeholder.size(), 3u) << game;
    EXPECT_NE(placeholder[2], ':') << game;
  }
  EXPECT_NE(Raw("Langs\\GAME1.txt").find('\xe4'), std::string::npos);  // "ä" in CP1252
  // With position 0, rfind can match only at the very start, so this is a prefix test.
  EXPECT_EQ(Raw("Info\\manual1.rtf").rfind("{\\rtf1", 0), 0u);
}

// The gallery shows "Picture: " or "Bild: " followed by a level file's credit line, so the line
// holds only names: the picture's title in quotes and its maker in brackets, no prose.
TEST_F(BuiltDataFolder, CreditLinesHoldOnlyTheTitleAndTheMaker) {
  // "Title" (Maker)
  auto namesOnly = [](const std::string& s) {
    // Index of the closing quote, or npos when the line has no opening one. For "Dawn" (Ann) it is
    // 5; a value below 2 would mean an empty title.
    const size_t close = s.size() > 1 && s[0] == '"' ? s.find('"', 1) : std::string::npos;
    if (close == std::string::npos || close < 2 || s.compare(close, 3, "\" (") != 0 || s.back() != ')') return false;
    // The checks above leave at least four characters from close on, so the length cannot wrap. In
    // the 12-character example it is 12 - 5 - 4 = 3, from index 8: Ann.
    const std::string maker = s.substr(close + 3, s.size() - close - 4);
    return !maker.empty() && maker.find_first_of("()") == std::string::npos;
  };
  int files = 0;
  for (const auto& set : std::filesystem::directory_iterator(std::string(MORVA_BUILD_DIR) + "/DATADMOR/Pics")) {
    if (!set.is_directory()) continue;
    const std::string name = set.path().filename().string();
    // A set may hold fewer than ten levels; missing numbers are skipped.
    for (int n = 1; n <= 10; ++n) {
      const std::string level = "Pics\\" + name + "\\Vals" + std::to_string(n) + ".txt";
      if (!rtl::DataFolder::FileExists(level)) continue;
      ++files;
      const std::string credit = Lines(level)[10];
      EXPECT_TRUE(namesOnly(credit)) << level << ": " << credit;
    }
  }
  // An exact count, so that skipped or unfound levels cannot let the test pass unseen. It changes
  // whenever a level is added or removed.
  EXPECT_EQ(files, 21);
}

// The panel's buttons carry their words in the glyph sheets: restart, menu and next picture.
// No button of the menu's main page may read like one of them in the same language.
TEST_F(BuiltDataFolder, MainMenuWordsDifferFromThePanelButtons) {
  struct Lang { const char* page; std::set<std::string> panel; };
  const Lang langs[] = {{"Menu\\1.txt", {"Restart", "Menu", "Next"}},
                        {"Menu\\1-L1.txt", {"Neustart", "Men\xFC", "Weiter"}}};
  for (const Lang& l : langs) {
    const rtl::TStringList page = Lines(l.page);
    int buttons = 0;
    // A button's words stand two lines below its "[BUTTON" line, and the bound keeps that line
    // inside the page. The comparison is by exact bytes, so case matters.
    for (int i = 0; i + 2 < page.Count(); ++i) {
      if (page[i].rfind("[BUTTON", 0) != 0) continue;
      ++buttons;
      EXPECT_EQ(l.panel.count(page[i + 2]), 0u) << l.page << ": " << page[i + 2];
    }
    EXPECT_GE(buttons, 5) << l.page;
  }
}

// Each file the build ships is read under its kind's limit, with room for a few times its size.
TEST_F(BuiltDataFolder, EveryShippedFileFitsItsKindsLimitWithRoom) {
  namespace fs = std::filesystem;
  const fs::path root = rtl::DataFolder::Root();
  // The order of the cases matters: extensions come first, so Menu/Back1.K7G counts as a picture
  // and only the other files under Menu as pages. Vals1.txt in a set's folder gets the level
  // limit, while values.txt has no "/VALS" in its path and falls through to the text limit.
  auto limitOf = [](const std::string& rel) -> const rtl::DataFolder::TSizeLimit& {
    const std::string upper = rtl::UpperCase(rel);
    auto ends = [&](const char* ext) { return upper.size() > 4 && upper.compare(upper.size() - 4, 4, ext) == 0; };
    if (ends(".K7B") || ends(".K7G")) return TFileLimits::Picture;
    if (ends(".K7V")) return TFileLimits::Sound;
    if (ends(".OGG")) return TFileLimits::Music;
    if (ends(".RTF")) return TFileLimits::Manual;
    if (upper.rfind("MENU/", 0) == 0) return TFileLimits::Page;
    if (upper.find("/VALS") != std::string::npos) return TFileLimits::Level;
    return TFileLimits::Text;
  };
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), root).generic_string();
    const auto& limit = limitOf(rel);
    // A file may fill at most a third of its limit: 100 bytes under a limit of 300.
    EXPECT_LE(e.file_size() * 3, limit.Bytes) << rel << " is close to the " << limit.Kind << " limit";
    ++files;
  }
  // Fails if the walk found next to nothing, when the loop would have checked little.
  EXPECT_GT(files, 100);
}

}  // namespace
