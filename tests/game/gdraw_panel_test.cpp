/*
 * Checks what the side panel draws: lights, digits, clocks, the time bar and the frame rate text.
 * The helpers turn pixels back into short strings or lengths by looking up which sheet or
 * background block was copied to a place. Single draws are checked from tables, while the time bar
 * tests run several frames in a row, because its length, the time used and the warning sound carry
 * over from frame to frame. The frame rate test replaces the text engine with one that records its
 * calls, so no real font is involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/QixMovable.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "platform/text/Text.h"
#include "tests/game/gdraw_Fixture.h"

namespace {

using gdraw::BlockSource;
using gdraw::Nothing;

class Panel : public gdraw::SceneFixture {
 protected:
  // The digit (0 to 9) or the blank cell (10) copied to (X, Y), -1 for anything else.
  static int32_t DigitAt(const TBitmap32& bmp, int32_t x, int32_t y) {
    // Digit cells are 14 by 23 in the top row of the sheet, so X divided by 14 is the digit: 98
    // gives 7. The blank cell at 158 is off that grid and needs its own test.
    const TPoint s = BlockSource(bmp, x, y, 14, 23);
    if (s.Y != 0) return -1;
    if (s.X == 158) return 10;
    return s.X % 14 == 0 && s.X < 140 ? s.X / 14 : -1;
  }
  std::string Digits(const TBitmap32& bmp, const std::vector<TPoint>& at) {
    std::string out;
    for (const TPoint& p : at) {
      const int32_t d = DigitAt(bmp, p.X, p.Y);
      out += d < 0 ? '?' : d == 10 ? '_' : char('0' + d);
    }
    return out;
  }
  // '1' light on, '0' light off, '.' not drawn, for the three lights at Pos.
  std::string Lights(const TPoint (&pos)[3]) {
    std::string out;
    for (const TPoint& p : pos) {
      const TPoint s = BlockSource(SceneBmp(), p.X, p.Y, 10, 10);
      // Both lights are 10 by 10 blocks at X 148, on above off. An untouched corner gives '.', and
      // a copy from elsewhere gives '?'.
      out += s.X == 148 && s.Y == 0 ? '1' : s.X == 148 && s.Y == 10 ? '0' : SceneBmp().Pixel(p.X, p.Y) == Nothing ? '.' : '?';
    }
    return out;
  }
  // The length of the filled part shown at the bar's place, -1 for the empty bar, -2 for none.
  int32_t BarShown() {
    TBitmap32& s = SceneBmp();
    // The empty bar is matched as a whole, 112 by 7, because a bar with even one filled column no
    // longer comes from a single block.
    if (BlockSource(s, 625, 217, 112, 7) == TPoint{0, 30}) return -1;
    // Counts filled columns along the top pixel row. Column n must come from column n of the
    // filled bar, so a shifted copy ends the count.
    int32_t n = 0;
    while (n < 112 && gdraw::SourceOf(s.Pixel(625 + n, 217), gdraw::SheetFlag) == TPoint{n, 23}) ++n;
    return n == 0 && s.Pixel(625, 217) == Nothing ? -2 : n;
  }
  void ClearScene() { SceneBmp().Clear(Nothing); }
};

TEST_F(Panel, RestoreCopiesTheRectangleOfTheBackgroundRightAndBottomExclusive) {
  // Copies columns 10 to 14 and rows 20 to 22, a block of 5 by 3, to the same place it has in the
  // background.
  TGraphGr32::RestoreRect(10, 20, 15, 23);
  TBitmap32& s = SceneBmp();
  EXPECT_EQ(BlockSource(s, 10, 20, 5, 3, gdraw::BackFlag), (TPoint{10, 20}));
  EXPECT_EQ(s.Pixel(15, 20), Nothing);
  EXPECT_EQ(s.Pixel(10, 23), Nothing);
  EXPECT_EQ(s.Pixel(9, 20), Nothing);
  TGraphGr32::RestoreRect(0, 0, 800, 600);
  EXPECT_EQ(BlockSource(s, 0, 0, 800, 600, gdraw::BackFlag), (TPoint{0, 0}));
}

TEST_F(Panel, LightsForEveryCountAndChange) {
  constexpr TPoint lives[3] = {{708, 177}, {716, 190}, {723, 177}};
  constexpr TPoint nitros[3] = {{708, 137}, {716, 150}, {723, 137}};
  struct Case {
    // With all set, the three lights follow the count and gained is ignored. Otherwise a single
    // light changes: a gain lights the one numbered count, a loss puts out the one after it. A
    // loss that leaves 1 darkens light 2. A gain to 0 or a loss to 3 names no light, so nothing is
    // drawn.
    bool all, gained;
    uint8_t count;
    const char* shown;
  } cases[] = {
      {true, false, 0, "000"},  {true, false, 1, "100"},  {true, true, 2, "110"},   {true, false, 3, "111"},
      {false, true, 0, "..."},  {false, true, 1, "1.."},  {false, true, 2, ".1."},  {false, true, 3, "..1"},
      {false, false, 0, "0.."}, {false, false, 1, ".0."}, {false, false, 2, "..0"}, {false, false, 3, "..."},
  };
  for (const Case& c : cases) {
    ClearScene();
    TGame::Vars.GameStat.Lives = c.count;
    // The other counter gets the complement, which never equals count, so reading the wrong
    // counter shows up in the lights.
    TGame::Vars.GameStat.Nitros = uint8_t(3 - c.count);
    TGraphGr32::DrawLives(c.all, c.gained);
    EXPECT_EQ(Lights(lives), c.shown) << "lives " << int(c.count) << " all " << c.all << " gained " << c.gained;
    EXPECT_EQ(Lights(nitros), "...");
    ClearScene();
    TGame::Vars.GameStat.Lives = uint8_t(3 - c.count);
    TGame::Vars.GameStat.Nitros = c.count;
    TGraphGr32::DrawNitros(c.all, c.gained);
    EXPECT_EQ(Lights(nitros), c.shown) << "nitros " << int(c.count) << " all " << c.all << " gained " << c.gained;
    EXPECT_EQ(Lights(lives), "...");
  }
}

TEST_F(Panel, PercentDigitsWithLeadingZeroAndCap) {
  // The value is in tenths of a percent, and the wider step before the last digit sets the tenths
  // apart: 50 reads 05 and 0, so 5.0. Anything above 999 is held there, as three digits have no
  // room for 100.0.
  const std::vector<TPoint> at = {{626, 257}, {640, 257}, {662, 257}};
  struct Case {
    uint16_t tenths;
    const char* shown;
  } cases[] = {{753, "753"}, {50, "050"}, {7, "007"}, {0, "000"}, {999, "999"}, {1000, "999"}, {65535, "999"}};
  for (const Case& c : cases) {
    TGraphGr32::DrawPercent(c.tenths);
    EXPECT_EQ(Digits(SceneBmp(), at), c.shown) << c.tenths;
  }
}

TEST_F(Panel, RunningClockOnTheSceneRecordsItsSecond) {
  const std::vector<TPoint> at = {{667, 297}, {681, 297}, {703, 297}, {717, 297}};
  struct Case {
    uint32_t seconds;
    const char* shown;
    // The second is taken from the time after the cap: 3661 s would leave 1, but the clock shows
    // 59:59 and records 59. The closing 61 checks that the record can go down again.
    uint16_t clockSecond;
  } cases[] = {{0, "0000", 0},       {83, "0123", 23},    {605, "1005", 5},
               {3599, "5959", 59},   {3600, "5959", 59},  {3661, "5959", 59},
               {4294967295u, "5959", 59}, {61, "0101", 1}};
  for (const Case& c : cases) {
    TGraphGr32::DrawTime(c.seconds, 0);
    EXPECT_EQ(Digits(SceneBmp(), at), c.shown) << c.seconds;
    EXPECT_EQ(TGame::Vars.ClockSecond, c.clockSecond) << c.seconds;
  }
  EXPECT_EQ(Digits(*TGame::Vars.BackBmp, {{697, 537}}), "?") << "the background keeps its best time";
}

TEST_F(Panel, BestTimeOnTheBackgroundAndInModeTwoOnTheSceneToo) {
  const std::vector<TPoint> at = {{697, 537}, {711, 537}, {733, 537}, {747, 537}};
  // A time of 0 means there is no best time yet. The background then gets four blank cells, and
  // the scene stays untouched even in mode 2.
  struct Case {
    uint32_t seconds;
    uint8_t mode;
    const char* back;
    const char* scene;
  } cases[] = {{83, 1, "0123", "????"}, {605, 2, "1005", "1005"}, {0, 1, "____", "????"}, {0, 2, "____", "????"},
               {7200, 1, "5959", "????"}};
  for (const Case& c : cases) {
    // Both bitmaps are renewed for each case, or digits left from the case before could pass for
    // this one's.
    gdraw::FillNamed(*TGame::Vars.BackBmp, 800, 600, gdraw::BackFlag);
    ClearScene();
    TGraphGr32::DrawTime(c.seconds, c.mode);
    EXPECT_EQ(Digits(*TGame::Vars.BackBmp, at), c.back) << c.seconds << " mode " << int(c.mode);
    EXPECT_EQ(Digits(SceneBmp(), at), c.scene) << c.seconds << " mode " << int(c.mode);
    EXPECT_EQ(TGame::Vars.ClockSecond, 0) << "only the running clock records its second";
  }
}

TEST_F(Panel, PictureNumberTwoDigitsOnTheBackground) {
  const std::vector<TPoint> at = {{612, 537}, {626, 537}};
  for (auto [number, shown] : {std::pair<uint16_t, const char*>{7, "07"}, {10, "10"}, {0, "00"}, {99, "99"}}) {
    TGraphGr32::DrawPictureNumber(number);
    EXPECT_EQ(Digits(*TGame::Vars.BackBmp, at), shown) << number;
  }
  // The number goes to the background alone, so the same place on the scene stays as it was.
  EXPECT_EQ(SceneBmp().Pixel(612, 537), Nothing);
}

TEST_F(Panel, NothingIsDrawnBeforeTheSheetOrTheBackgroundExist) {
  // The bitmaps are taken away one after another, so each group of calls meets one more gap than
  // the group before.
  TGame::Vars.BackBmp.reset();
  TGraphGr32::RestoreRect(0, 0, 800, 600);
  TGraphGr32::DrawPictureNumber(3);
  TGraphGr32::DrawTime(83, 2);
  EXPECT_EQ(SceneBmp().Pixel(0, 0), Nothing);
  TGame::Vars.SheetBmp.reset();
  TGraphGr32::DrawLives(true, false);
  TGraphGr32::DrawPercent(500);
  TGraphGr32::DrawTime(83, 0);
  EXPECT_EQ(SceneBmp().Pixel(708, 177), Nothing);
  // Without a scene there is no pixel left to read; these calls only have to return.
  TGame::Vars.Scene = nullptr;
  TGraphGr32::DrawNitros(true, false);
  TGraphGr32::DrawFPS(true);
  TGraphGr32::DrawButtons(1, 3);
}

// The time bar over a sequence of frames.
class TimeBar : public Panel {
 protected:
  void SetUp() override {
    Panel::SetUp();
    // Time counts only with a board, and the Drawing flag of its player tells whether a cut is on.
    // The board is given the address of player_, a member of this fixture, so TearDown removes the
    // board while player_ still exists.
    TGame::Vars.Board = std::make_unique<TQixBoard>();
    ASSERT_EQ(TGame::Vars.Board->Setup(40, 40, 4, false), S_OK);
    TGame::Vars.Board->Player = &player_;
    TGlobal::Vars.GameState = TGame::gsPlaying;
  }
  void TearDown() override {
    TGame::Vars.Board.reset();
    Panel::TearDown();
  }

  // One frame as the frame step runs it: a cut clears the time used first.
  struct Frame {
    int32_t delta;
    bool cutting = false;
    bool full = false;
    uint8_t state = TGame::gsPlaying;
  };
  void Run(const Frame& f) {
    player_.Drawing = f.cutting;
    TGlobal::Vars.GameState = f.state;
    TGlobal::Vars.FrameDelta = f.delta;
    if (f.cutting) TGame::Vars.GameStat.TimeUsed = 0;
    TGraphGr32::DrawTimeBar(f.full);
  }

  TQixPlayer player_;
};

TEST_F(TimeBar, NoLimitDrawsNothingAndNeverKills) {
  // Zero and negative limits both mean no limit. The frame of 1000 s is longer than any limit an
  // int8_t can hold, so a limit wrongly applied would kill here.
  for (int8_t limit : {int8_t(0), int8_t(-5)}) {
    TGame::Vars.GameStat.TimeLimit = limit;
    Run({1000000, false, true});
    Run({1000000});
    EXPECT_EQ(BarShown(), -2);
    EXPECT_EQ(TGame::Vars.GameStat.TimeUsed, 0);
    EXPECT_EQ(TGame::Vars.GameStat.Dead, 0);
  }
}

TEST_F(TimeBar, GrowsOnClaimedGroundKillsPastTheLimitAndNeverShrinksOnScreen) {
  TGame::TGameStat& stat = TGame::Vars.GameStat;
  // 10 s are 10000 ms, so the length is the time used x 112 div 10000, rounded down: 7410 gives
  // 82.99 and thus 82, while 7420 gives 83.
  stat.TimeLimit = 10;
  stat.TimeWarn = 84;
  // The stored values and the picture part at the death: used and bar fall back to 0, but the 112
  // filled columns stay, since an ordinary frame does not clear what earlier ones filled.
  struct Step {
    Frame frame;
    int32_t used;
    uint8_t bar;
    uint8_t dead;
    int32_t shown;
    std::vector<int32_t> sounds;
  } steps[] = {
      {{16, false, true}, 0, 0, 0, -1, {}},        // level reset: the empty bar
      {{5000}, 5000, 56, 0, 56, {}},               // 5000 x 112 div 10000
      {{2410}, 7410, 82, 0, 82, {}},
      {{10}, 7420, 83, 0, 83, {}},
      {{170}, 7590, 85, 0, 85, {13}},              // up across 84: the warning starts
      {{500}, 8090, 90, 0, 90, {}},                // it loops, no second start
      {{16, false, false, TGame::gsDying}, 8090, 90, 0, 90, {}},  // no time counts while dying
      {{1910}, 10000, 112, 0, 112, {}},            // exactly the limit is allowed
      {{1}, 0, 0, 1, 112, {}},                     // one more ms: dead; the drawn bar stays
      {{16}, 16, 0, 1, 112, {}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    Run(s.frame);
    EXPECT_EQ(stat.TimeUsed, s.used) << "step " << i;
    EXPECT_EQ(stat.TimeBar, s.bar) << "step " << i;
    EXPECT_EQ(stat.LastTimeBar, s.bar) << "step " << i;
    EXPECT_EQ(stat.Dead, s.dead) << "step " << i;
    EXPECT_EQ(BarShown(), s.shown) << "step " << i;
    // Played returns what has started since the step before, so 13 appears in one row although it
    // goes on sounding.
    EXPECT_EQ(Played(), s.sounds) << "step " << i;
  }
}

TEST_F(TimeBar, ACutStopsTheWarningShowsTheEmptyBarAndCountsNothing) {
  TGame::TGameStat& stat = TGame::Vars.GameStat;
  stat.TimeLimit = 10;
  stat.TimeWarn = 84;
  // 8000 ms give a length of 89, so the bar jumps over the mark at 84 in one frame. That starts
  // the warning just as a small step across it does.
  Run({8000});
  ASSERT_EQ(Played(), std::vector<int32_t>{13});
  ASSERT_TRUE(Sounding(13));
  Run({16, true});  // the cut starts
  EXPECT_FALSE(Sounding(13));
  EXPECT_EQ(BarShown(), -1);
  EXPECT_EQ(stat.TimeBar, 89) << "the length is kept while cutting";
  EXPECT_EQ(stat.LastTimeBar, 89);
  // However long a frame of a cut begun with an empty bar (as the level reset leaves it), it
  // neither counts nor kills.
  stat.TimeBar = 0;
  Run({20000, true});
  EXPECT_EQ(stat.TimeUsed, 0);
  EXPECT_EQ(stat.Dead, 0);
  EXPECT_EQ(BarShown(), -1);
  // Back on claimed ground the bar counts from zero and the warning starts again on the way up.
  Run({16});
  EXPECT_EQ(stat.TimeBar, 0);
  // 7516 ms give 84.2, rounded down to 84, so reaching the mark is enough. The 16 ms frame before
  // it gave a length of 0, which makes this a new rise across the mark.
  Run({7500});
  EXPECT_EQ(stat.TimeBar, 84);
  EXPECT_EQ(Played(), std::vector<int32_t>{13});
  EXPECT_EQ(BarShown(), 84);
}

TEST_F(TimeBar, ARespawnRedrawsTheEmptyBarAndAnotherDeathKeepsTheTimeUsed) {
  TGame::TGameStat& stat = TGame::Vars.GameStat;
  stat.TimeLimit = 10;
  stat.TimeWarn = 200;  // never reached
  Run({3000});
  Run({16, false, false, TGame::gsDying});
  Run({16, false, true, TGame::gsDying});  // respawn: empty bar, length kept
  EXPECT_EQ(BarShown(), -1);
  EXPECT_EQ(stat.TimeUsed, 3000);
  EXPECT_EQ(stat.LastTimeBar, 33);
  // 3000 ms gave 33 and 4000 give 44: after a death the time goes on from where it was. The frame
  // has to fill all 44 columns, not just the 11 gained, because the respawn painted the bar empty.
  Run({1000});
  EXPECT_EQ(stat.TimeUsed, 4000);
  EXPECT_EQ(stat.TimeBar, 44);
  EXPECT_EQ(BarShown(), 44);
  EXPECT_TRUE(Played().empty());
}

TEST_F(TimeBar, AnyFrameLengthIsCountedWithoutOverflow) {
  TGame::TGameStat& stat = TGame::Vars.GameStat;
  stat.TimeLimit = 127;
  // Already dead by another cause, so the limit resets nothing: the bar shows the full length.
  stat.Dead = 1;
  // 20000000 x 112 is 2240000000, more than an int32_t can hold, so the product needs a wider type
  // before the length is held at 112. The next frame would carry the sum itself past the maximum,
  // and TimeUsed stops there instead.
  Run({20000000});
  EXPECT_EQ(stat.TimeUsed, 20000000);
  EXPECT_EQ(stat.TimeBar, 112);
  Run({std::numeric_limits<int32_t>::max()});
  EXPECT_EQ(stat.TimeUsed, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(stat.TimeBar, 112);
  // Alive, one long frame past the limit kills at once.
  stat.Dead = 0;
  stat.TimeUsed = 0;
  // The limit is 127000 ms, so this frame is a single millisecond over it. The death puts both the
  // time and the length back to 0.
  Run({127001});
  EXPECT_EQ(stat.Dead, 1);
  EXPECT_EQ(stat.TimeUsed, 0);
  EXPECT_EQ(stat.TimeBar, 0);
}

TEST_F(TimeBar, WithoutABoardNothingCounts) {
  TGame::Vars.GameStat.TimeLimit = 10;
  TGame::Vars.Board.reset();
  // Even a full redraw leaves the place untouched, which reads as -2 and not as the -1 of an empty
  // bar.
  Run({20000, false, true});
  Run({20000});
  EXPECT_EQ(TGame::Vars.GameStat.TimeUsed, 0);
  EXPECT_EQ(TGame::Vars.GameStat.Dead, 0);
  EXPECT_EQ(BarShown(), -2);
}

// A text engine that keeps what it is asked to draw.
class RecordingText : public TTextEngine {
 public:
  struct Call {
    int32_t x, y;
    TColor color;
    std::string text;
  };
  std::vector<Call> Calls;
  // Fixed sizes, 6 pixels a character and 13 a line, keep the result independent of installed
  // fonts.
  TTextSize Extent(const TFont&, const std::string& s) override { return {int32_t(s.size()) * 6, 13}; }
  int32_t LineSpacing(const TFont&) override { return 13; }
  void Draw(TBitmap32&, int32_t x, int32_t y, const TRect&, const TFont& font, const std::string& s) override {
    // The colour is copied at each call, because the shadow and the text are drawn in different
    // colours.
    Calls.push_back({x, y, font.Color, s});
  }
};

TEST_F(Panel, FrameRateTextFromTheTimersDelta) {
  RecordingText text;
  Text::SetEngine(&text);
  double delta = 0;
  // The hook reads delta by reference, so each case sets what the timer reports. Hook and engine
  // both refer to locals of this test, so neither may stay in the globals after it ends.
  TGame::Window.HiTimerDelta = [&] { return delta; };
  // The rate is 1 / delta, rounded and held at 999. 0.0010011 gives 998.9 and shows 999 by
  // rounding, 0.001 gives 1000 and shows 999 by the cap, and a delta of 0 also shows 999.
  struct Case {
    double delta;
    const char* shown;
  } cases[] = {{0.0005, "FPS: 999"}, {0.02, "FPS: 50"}, {0.001, "FPS: 999"}, {0.0010011, "FPS: 999"},
               {0.004, "FPS: 250"}, {0.0016, "FPS: 625"}, {0.3, "FPS: 3"}, {0.0, "FPS: 999"}};
  for (const Case& c : cases) {
    text.Calls.clear();
    ClearScene();
    delta = c.delta;
    TGraphGr32::DrawFPS(true);
    ASSERT_EQ(text.Calls.size(), 2u) << c.delta;
    EXPECT_EQ(text.Calls[0].text, c.shown) << c.delta;
    EXPECT_EQ(text.Calls[0].x, 2);
    EXPECT_EQ(text.Calls[0].y, 1);
    EXPECT_EQ(text.Calls[0].color, 0x000000u) << "black shadow first";
    EXPECT_EQ(text.Calls[1].text, c.shown);
    EXPECT_EQ(text.Calls[1].x, 1);
    EXPECT_EQ(text.Calls[1].y, 0);
    EXPECT_EQ(text.Calls[1].color, 0x0000FFu) << "then red";
  }
  // Off: only the area is restored from the background.
  text.Calls.clear();
  ClearScene();
  TGraphGr32::DrawFPS(false);
  EXPECT_TRUE(text.Calls.empty());
  EXPECT_EQ(BlockSource(SceneBmp(), 0, 0, 65, 13, gdraw::BackFlag), (TPoint{0, 0}));
  EXPECT_EQ(SceneBmp().Pixel(65, 0), Nothing);
  EXPECT_EQ(SceneBmp().Pixel(0, 13), Nothing);
  Text::SetEngine(nullptr);
  TGame::ResetWindowParts();
}

}  // namespace
