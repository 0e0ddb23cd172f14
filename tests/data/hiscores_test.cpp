/*
 * Checks the best-time table: placing a new time, showing the rows, and naming and storing the
 * file that holds them. The table is the global Vars.Hiscores, which Set fills before a call.
 * Output to the screen goes through TGlobal::Hooks, where tests put lambdas that record it. File
 * names carry a code computed from the set's name, and the contents are scrambled under TEncrypt's
 * base.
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
    // Packs both arguments into one number, which works while the place is a single digit: 83
    // seconds at place 2 become 832. The lambda holds this, so it must not be called once the
    // fixture is gone.
    TGlobal::Hooks.DrawTime = [this](int32_t s, uint8_t where) { clock.push_back(s * 10 + where); };
  }
  void Set(const Lines& lines) {
    Vars.Hiscores.Clear();
    for (const auto& l : lines) Vars.Hiscores.Add(l);
  }
  std::vector<int32_t> clock;  // seconds * 10 + place of every redraw
};

// A row goes behind equal or smaller times, or into the first free place, and the last row drops
// off. A tie with the last row, 300 against 05:00, gives -1 and no change. The result is the new
// row's index, except that a wholly empty table gives 1 while the row goes in at 0.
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
    // The clock is redrawn just when the row lands at index 0, and with the uncapped time: 6000
    // seconds are listed as 99:59 but recorded as 60002.
    EXPECT_EQ(clock, c.redraw ? std::vector<int32_t>{c.seconds * 10 + 2} : std::vector<int32_t>{});
  }
}

TEST_F(Hiscores, BadLinesRaiseAndLeaveTheList) {
  struct Case { Lines lines; rtl::ErrorKind kind; };
  const Case cases[] = {
      {{"01:00 - A", "02:00 - B", "", kEmpty, kEmpty}, rtl::ErrorKind::Range},
      {{"01:00 - A", "ab", kEmpty, kEmpty, kEmpty}, rtl::ErrorKind::Range},
      {{"01:00 - A", "xx:00 - B", kEmpty, kEmpty, kEmpty}, rtl::ErrorKind::Convert},
      {{"01:", kEmpty, kEmpty, kEmpty, kEmpty}, rtl::ErrorKind::Convert},
      {{"01:00 - A", kEmpty, kEmpty, kEmpty}, rtl::ErrorKind::ListIndex},
  };
  for (const Case& c : cases) {
    Set(c.lines);
    // Ten seconds would beat the first row, yet a bad row further down still raises: the rows are
    // read before the list is changed.
    EXPECT_EQ(KindOf([] { TGlobal::InsertHiscore(10, 0, 4); }), c.kind) << c.lines[1];
    EXPECT_EQ(Vars.Hiscores.Lines(), c.lines);
  }
  EXPECT_TRUE(clock.empty());
}

TEST_F(Hiscores, ShownNumberedWithCrLfAfterEachLine) {
  std::string caption = "unchanged";
  TGlobal::Hooks.SetLabel3Caption = [&](const std::string& s) { caption = s; };
  Set({"01:00 - A", kEmpty, "c", "d", "e"});
  TGlobal::ShowHiscores(0, 4);
  EXPECT_EQ(caption, "1: 01:00 - A\r\n2: - - -\r\n3: c\r\n4: d\r\n5: e\r\n");
  // Numbers count from the first row shown, not from the table's start.
  TGlobal::ShowHiscores(2, 3);
  EXPECT_EQ(caption, "1: c\r\n2: d\r\n");
  Vars.Hiscores.Delete(4);
  // With four rows left, index 4 raises before the caption is set, so no partial text appears.
  EXPECT_EQ(KindOf([] { TGlobal::ShowHiscores(0, 4); }), rtl::ErrorKind::ListIndex);
  EXPECT_EQ(caption, "1: c\r\n2: d\r\n");
}

TEST_F(Hiscores, NameCodeIsStableAndIgnoresAsciiCase) {
  rtl::Randomize(31337);
  const int32_t code = TGlobal::NameCode("Demo1", 9999);
  EXPECT_EQ(TGlobal::NameCode("DEMO1", 9999), code);
  EXPECT_EQ(TGlobal::NameCode("demo1", 9999), code);
  EXPECT_NE(TGlobal::NameCode("Demo2", 9999), code);  // these two happen to differ
  // S = 68 + 2*69 + 3*77 + 4*79 + 5*49 = 998; seed = 998 * factor + 5.
  const uint32_t next = uint32_t(998 * TGlobal::NameCodeFactor + 5) * 134775813u + 1u;
  // The high half of next * 10000 gives a code from 0 to 9999. The second argument is thus the
  // largest code, and 0 leaves nothing but 0.
  EXPECT_EQ(code, int32_t((uint64_t(next) * 10000u) >> 32));
  EXPECT_EQ(TGlobal::NameCode("", 0), 0);
  // The longest name stays in range; one more character overflows without moving the generator.
  EXPECT_GE(TGlobal::NameCode(std::string(255, '\xff'), 9999), 0);
  // The sum is 255 * 300 * 301 / 2 = 11,513,250, which still fits in 32 bits; it takes
  // NameCodeFactor to overflow.
  EXPECT_EQ(KindOf([] { TGlobal::NameCode(std::string(300, '\xff'), 9999); }), rtl::ErrorKind::Overflow);
  EXPECT_EQ(TGlobal::HiscoreFileName("Demo", 1), "Pics\\Demo\\Hiscore1_" + std::to_string(code) + ".txt");
  // The folder keeps the caller's spelling while the code ignores case.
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
  TGlobal::LoadHiscores(name);
  EXPECT_EQ(Vars.Hiscores.Lines(), (Lines{"01:00 - A", kEmpty, kEmpty, kEmpty, kEmpty}));
  TGlobal::LoadHiscores(TGlobal::HiscoreFileName("Demo", 3));  // missing: the list is left empty
  EXPECT_EQ(Vars.Hiscores.Count(), 0);
  Set({"x"});
  EXPECT_EQ(KindOf([] { TGlobal::SaveHiscores("Pics\\Gone\\Hiscore1_1.txt"); }), rtl::ErrorKind::FileCreate);
  EXPECT_EQ(Vars.Hiscores.Lines(), Lines{"x"});
}

}  // namespace
