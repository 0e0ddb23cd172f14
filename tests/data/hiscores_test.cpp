/*
 * Checks the list of five best times from text line to file: reading a time out of a line,
 * inserting a new one, showing the places, deriving the file names, and saving and loading. All of
 * it works on one shared list of strings, so each test sets the list first and compares it
 * afterwards. A line that does not read as a time is a free place, a rule that inserting and
 * loading both follow. A reload has to come before the insert when another copy may have saved
 * meanwhile.
 */
#include "data/u_GlobalHiscores.h"
#include "tests/data/DataFixture.h"

namespace {

using TGlobal::Vars;
using Lines = std::vector<std::string>;

const char* const kEmpty = "- - -";

class Hiscores : public DataFixture {
 protected:
  Hiscores() {
    Vars.PlayerName = "Ann";
    Vars.LanguageTexts = std::make_unique<rtl::TStringList>();
    // The empty-place text is taken from index 2 of the language texts, so two fillers come first.
    for (const char* t : {"t0", "t1", kEmpty}) Vars.LanguageTexts->Add(t);
    // Packs both arguments into one number: 83 seconds at place 2 is logged as 832.
    TGlobal::Hooks.DrawTime = [this](int32_t s, uint8_t where) { clock.push_back(s * 10 + where); };
  }
  void Set(const Lines& lines) {
    Vars.Hiscores.Clear();
    for (const auto& l : lines) Vars.Hiscores.Add(l);
  }
  std::vector<int32_t> clock;  // seconds * 10 + place of every redraw
};

// The result is not simply the index taken. Beating the leader returns 0 and entering at index 2
// returns 2, but entering a free first place returns 1, the same as entering second. A tie goes
// below the equal time already there, so 300 seconds does not enter a full list ending in 05:00.
// The insert shifts later lines down and the last one drops out.
TEST_F(Hiscores, InsertTable) {
  const Lines five = {"01:00 - A", "02:00 - B", "03:00 - C", "04:00 - D", "05:00 - E"};
  const Lines empty(5, kEmpty);
  struct Case { Lines before; int32_t seconds; int8_t result; Lines after; bool redraw; };
  const Case cases[] = {
      {empty, 83, 1, {"01:23 - Ann", kEmpty, kEmpty, kEmpty, kEmpty}, true},
      {five, 120, 2, {"01:00 - A", "02:00 - B", "02:00 - Ann", "03:00 - C", "04:00 - D"}, false},
      {five, 59, 0, {"00:59 - Ann", "01:00 - A", "02:00 - B", "03:00 - C", "04:00 - D"}, true},
      {five, 60, 1, {"01:00 - A", "01:00 - Ann", "02:00 - B", "03:00 - C", "04:00 - D"}, false},
      {five, 300, -1, five, false},
      {five, 301, -1, five, false},
      {{"01:00 - A", "02:00 - B", "03:00 - C", kEmpty, kEmpty}, 500, 3,
       {"01:00 - A", "02:00 - B", "03:00 - C", "08:20 - Ann", kEmpty}, false},
      {{"01:00 - A", kEmpty, "03:00 - C", kEmpty, kEmpty}, 200, 1,  // the lowest free place wins
       {"01:00 - A", "03:20 - Ann", kEmpty, "03:00 - C", kEmpty}, false},
      {empty, 600, 1, {"10:00 - Ann", kEmpty, kEmpty, kEmpty, kEmpty}, true},
      {empty, 545, 1, {"09:05 - Ann", kEmpty, kEmpty, kEmpty, kEmpty}, true},
      {empty, 6000, 1, {"99:59 - Ann", kEmpty, kEmpty, kEmpty, kEmpty}, true},
      {{"99:59 - A", kEmpty, kEmpty, kEmpty, kEmpty}, 7000, 1,  // a capped time stays a time
       {"99:59 - A", "99:59 - Ann", kEmpty, kEmpty, kEmpty}, false},
  };
  for (const Case& c : cases) {
    Set(c.before);
    clock.clear();
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TGlobal::InsertHiscore(c.seconds, 0, 4), c.result);
    EXPECT_EQ(Vars.Hiscores.Lines(), c.after);
    // A redraw is expected only when the new time lands first, and it gets the uncapped seconds:
    // 6000 is listed as 99:59 but logged as 60002.
    EXPECT_EQ(clock, c.redraw ? std::vector<int32_t>{c.seconds * 10 + 2} : std::vector<int32_t>{});
  }
}

TEST_F(Hiscores, OnlyWholeTimesReadAsTimes) {
  // After mm:ss a line must end or go on with the separator: 12:34 is 12 * 60 + 34 = 754, while
  // 01:23garbage is -1. Zero is a valid time, so failure has to be told by -1.
  const struct { const char* line; int32_t seconds; } cases[] = {
      {"01:23 - Ann", 83}, {"00:00 - ", 0}, {"99:59 - A", 5999}, {"12:34", 754},
      {"99:99 - x", -1},   {"01:60 - A", -1}, {"::", -1},        {"ab", -1},
      {"", -1},            {"01:2", -1},     {"0x:23 - A", -1},  {"01:2x - A", -1},
      {"01:23garbage", -1}, {"--.-- - nobody yet", -1}, {"\x01\xff garbage", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TGlobal::TimeOfLine(c.line), c.seconds) << c.line;
    EXPECT_EQ(TGlobal::IsTimeLine(c.line), c.seconds >= 0) << c.line;
  }
}

TEST_F(Hiscores, LinesThatDoNotReadAndMissingLinesAreEmptyPlaces) {
  struct Case { Lines before; int8_t result; Lines after; };
  // Unreadable lines are pushed down, not overwritten. With 99:99 in front the first place counts
  // as free and the result is 1, while beating a real 01:00 gives 0. Short lists are filled up to
  // five.
  const Case cases[] = {
      {{"00:01 - A", "00:02 - B", "", kEmpty, kEmpty}, 2, {"00:01 - A", "00:02 - B", "00:10 - Ann", "", kEmpty}},
      {{"99:99 - x", kEmpty, kEmpty, kEmpty, kEmpty}, 1, {"00:10 - Ann", "99:99 - x", kEmpty, kEmpty, kEmpty}},
      {{"01:00 - A", "ab", kEmpty, kEmpty, kEmpty}, 0, {"00:10 - Ann", "01:00 - A", "ab", kEmpty, kEmpty}},
      {{"00:05 - A"}, 1, {"00:05 - A", "00:10 - Ann", kEmpty, kEmpty, kEmpty}},
      {{}, 1, {"00:10 - Ann", kEmpty, kEmpty, kEmpty, kEmpty}},
  };
  for (const Case& c : cases) {
    Set(c.before);
    EXPECT_EQ(TGlobal::InsertHiscore(10, 0, 4), c.result) << testing::PrintToString(c.before);
    EXPECT_EQ(Vars.Hiscores.Lines(), c.after);
  }
  // A full list of faster times takes nothing, however short it is of places elsewhere.
  Set({"00:01 - A", "00:02 - B", "00:03 - C", "00:04 - D", "00:05 - E"});
  EXPECT_EQ(TGlobal::InsertHiscore(10, 0, 4), -1);
  EXPECT_EQ(Vars.Hiscores.Count(), 5);
}

TEST_F(Hiscores, ShownNumberedWithCrLfAfterEachLine) {
  std::string caption = "unchanged";
  TGlobal::Hooks.SetLabel3Caption = [&](const std::string& s) { caption = s; };
  Set({"01:00 - A", kEmpty, "c", "d", "e"});
  TGlobal::ShowHiscores(0, 4);
  EXPECT_EQ(caption, "1: 01:00 - A\r\n2: - - -\r\n3: c\r\n4: d\r\n5: e\r\n");
  // Numbers count from the start of the shown range, not of the list: index 2 is shown as 1.
  TGlobal::ShowHiscores(2, 3);
  EXPECT_EQ(caption, "1: c\r\n2: d\r\n");
  Vars.Hiscores.Delete(4);
  TGlobal::ShowHiscores(0, 4);  // a missing line is an empty place
  EXPECT_EQ(caption, "1: 01:00 - A\r\n2: - - -\r\n3: c\r\n4: d\r\n5: - - -\r\n");
  Vars.LanguageTexts.reset();  // no texts: the places still show
  Set({});
  TGlobal::ShowHiscores(0, 0);
  EXPECT_EQ(caption, "1: --.--\r\n");
}

TEST_F(Hiscores, NameCodeIsStableAndIgnoresAsciiCase) {
  rtl::Randomize(31337);
  const int32_t code = TGlobal::NameCode("Demo1", 9999);
  EXPECT_EQ(TGlobal::NameCode("DEMO1", 9999), code);
  EXPECT_EQ(TGlobal::NameCode("demo1", 9999), code);
  EXPECT_NE(TGlobal::NameCode("Demo2", 9999), code);  // these two happen to differ
  // S = 68 + 2*69 + 3*77 + 4*79 + 5*49 = 998; seed = 998 * factor + 5.
  const uint32_t next = uint32_t(998 * TGlobal::NameCodeFactor + 5) * 134775813u + 1u;
  // The upper half of the 64-bit product scales the step to 0 up to 9999, so the second argument
  // is an inclusive limit. A step of 2^31 would give 5000.
  EXPECT_EQ(code, int32_t((uint64_t(next) * 10000u) >> 32));
  EXPECT_EQ(TGlobal::NameCode("", 0), 0);
  // The longest name stays in range; one more character overflows without moving the generator.
  EXPECT_GE(TGlobal::NameCode(std::string(255, '\xff'), 9999), 0);
  EXPECT_EQ(KindOf([] { TGlobal::NameCode(std::string(300, '\xff'), 9999); }), rtl::ErrorKind::Overflow);
  // The code covers the set name with the number appended, so Demo and 1 share the code of Demo1;
  // the solved file's code uses the set name alone.
  EXPECT_EQ(TGlobal::HiscoreFileName("Demo", 1), "Pics\\Demo\\Hiscore1_" + std::to_string(code) + ".txt");
  EXPECT_EQ(TGlobal::SolvedFileName("demo"),
            "Pics\\demo\\Solved_" + std::to_string(TGlobal::NameCode("Demo", 9999)) + ".txt");
}

TEST_F(Hiscores, SaveAndLoadScrambled) {
  TEncrypt::Vars.ScrambleBase = 12345678;
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  const std::string name = TGlobal::HiscoreFileName("Demo", 2);
  Set({"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty});
  TGlobal::SaveHiscores(name);
  Set({"junk"});
  EXPECT_EQ(TGlobal::LoadHiscores(name), "");
  EXPECT_EQ(Vars.Hiscores.Lines(), (Lines{"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty}));
  EXPECT_EQ(TGlobal::LoadHiscores(TGlobal::HiscoreFileName("Demo", 3)), "");  // missing: five empty places
  EXPECT_EQ(Vars.Hiscores.Lines(), Lines(5, kEmpty));
  Set({"x"});
  EXPECT_EQ(KindOf([] { TGlobal::SaveHiscores("Pics\\Gone\\Hiscore1_1.txt"); }), rtl::ErrorKind::FileCreate);
  EXPECT_EQ(Vars.Hiscores.Lines(), Lines{"x"});
}

// A damaged file: whatever does not read is an empty place, and the file is named once a run.
TEST_F(Hiscores, ADamagedFileLoadsItsGoodTimesAndIsNamedOnce) {
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  const std::string name = "Pics\\Demo\\Hiscore1_1.txt";
  struct Case { const char* text; Lines places; const char* problem; };
  const Case cases[] = {
      {"", Lines(5, kEmpty), ", line 0: the list ends here"},
      {"\x01\xff garbage\r\n", Lines(5, kEmpty), ", line 0: not a best time"},
      {"01:00 - A\r\n99:99 - x\r\n02:00 - B\r\n", {"01:00 - A", kEmpty, "02:00 - B", kEmpty, kEmpty},
       ", line 1: not a best time"},
      {"01:00 - A\r\n--.-- - x\r\n::\r\n", {"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty}, ", line 2: not a best time"},
      {"01:00 - A\r\nab\r\n", {"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty}, ", line 1: not a best time"},
      {"01:00 - A\r\n02:00 - B\r\n", {"01:00 - A", "02:00 - B", kEmpty, kEmpty, kEmpty}, ", line 2: the list ends here"},
      // Whole files: a placeholder of another language is an empty place too.
      {"01:00 - A\r\n--.-- - noch niemand\r\n--.-- - x\r\n--.-- - x\r\n--.-- - x\r\n",
       {"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty}, nullptr},
      {"01:00 - A\r\n02:00 - B\r\n03:00 - C\r\n04:00 - D\r\n05:00 - E\r\nextra\r\n",
       {"01:00 - A", "02:00 - B", "03:00 - C", "04:00 - D", "05:00 - E"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // The cases share one file name, and a name already reported would return an empty message.
    Vars.HiscoreFilesNamed.clear();
    dir.Put("Pics/Demo/Hiscore1_1.txt", c.text);
    const std::string problem = TGlobal::LoadHiscores(name);
    EXPECT_EQ(Vars.Hiscores.Lines(), c.places);
    if (c.problem == nullptr) {
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_EQ(problem.rfind(name + c.problem, 0), 0u) << problem;
    // A spelling that differs only in letter case counts as the same file: no second message, but
    // the list still loads.
    EXPECT_EQ(TGlobal::LoadHiscores("PICS\\demo\\hiscore1_1.TXT"), "") << "named once";
    EXPECT_EQ(Vars.Hiscores.Lines(), c.places);
  }
}

// Two copies of the game on one folder: the list read again before the time enters.
TEST_F(Hiscores, AReloadKeepsTheTimesSavedSinceTheLoad) {
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  const std::string name = "Pics\\Demo\\Hiscore1_1.txt";
  TGlobal::LoadHiscores(name);  // this copy: no file yet
  // One process plays both copies on the shared list, so it is overwritten by hand: here with the
  // other copy's win, below with this copy's old empty places.
  Set({"00:20 - Bob", kEmpty, kEmpty, kEmpty, kEmpty});
  TGlobal::SaveHiscores(name);  // the other copy's win
  Set(Lines(5, kEmpty));
  // Without this step the insert would see an empty list and put Ann first, and a later save would
  // wipe out the 00:20.
  TGlobal::ReloadHiscores(name);
  EXPECT_EQ(TGlobal::InsertHiscore(30, 0, 4), 1);
  EXPECT_EQ(Vars.Hiscores.Lines(), (Lines{"00:20 - Bob", "00:30 - Ann", kEmpty, kEmpty, kEmpty}));
  std::filesystem::remove(dir.Path() / "Pics/Demo/Hiscore1_1.txt");
  TGlobal::ReloadHiscores(name);  // gone meanwhile: five empty places
  EXPECT_EQ(Vars.Hiscores.Lines(), Lines(5, kEmpty));
}

}  // namespace
