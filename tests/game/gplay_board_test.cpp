// Board creation, the level reset and restart, the board's events, the percentage and the win.
#include "tests/game/gplay_Fixture.h"

#include <cmath>
#include <filesystem>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_GlobalHiscores.h"
#include "engine/QixMath.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"

namespace {

using TGame::Vars;
TGlobal::TGlobalVars& G() { return TGlobal::Vars; }

using GplayBoard = GplayLevel;

// The lattice cells and headings the generator gives from Seed: per field enemy its start cell
// (X, then Y, both drawn again on a clash), then its heading.
struct TDrawn {
  std::vector<TPoint> Cells;
  std::vector<TQixVector> Headings;
  // Set when a drawn cell was already taken, which lets a test search for a seed that exercises
  // the redraw.
  bool Clashed = false;
};
// Replays the draws without a board, so a test can predict what CreateBoard takes from the same
// seed. It reseeds the shared generator and leaves it just after the last heading; callers either
// reseed before creating a board or read on from that point.
TDrawn DrawFromSeed(uint32_t seed, int enemies) {
  rtl::Randomize(seed);
  TDrawn d;
  // Random(13) gives 0 to 12, so a coordinate is one of 7, 17, ... 127.
  auto coord = [] { return rtl::Random(13) * 10 + 7; };
  for (int i = 0; i < enemies; ++i) {
    // The braces matter: they evaluate left to right, so X is drawn before Y. Function-call
    // parentheses would leave that order open and the prediction could swap the two.
    TPoint c{coord(), coord()};
    while (std::find(d.Cells.begin(), d.Cells.end(), c) != d.Cells.end()) {
      d.Clashed = true;
      c = TPoint{coord(), coord()};
    }
    d.Cells.push_back(c);
    // RandomReal is stretched from 0..1 to -1..1 for each axis. The two declarators run in order,
    // so X again takes the earlier draw.
    const float x = float(rtl::RandomReal() * 2 - 1), y = float(rtl::RandomReal() * 2 - 1);
    d.Headings.push_back(VecNormalize(Vector(x, y)));
  }
  return d;
}

// Compares a real board with the replayed draws, which pins the order of the random calls: cell,
// redraws on a clash, heading, then the next enemy. Another draw slipped in between would shift
// the values that follow.
TEST_F(GplayBoard, FieldEnemiesStartOnDistinctLatticeCellsDrawnBeforeTheirHeadings) {
  Enemies(8, 50);
  Vars.GameStat.HunterCount = 3;
  for (int j = 1; j <= 3; ++j) Vars.HunterStart[size_t(j)] = TPoint{0, 10 * j};
  // A plain seed and one whose draws clash, where both coordinates are drawn again.
  uint32_t clashSeed = 0;
  // Looks for the first seed whose eight cells clash; the loop stops as soon as one is found. If
  // none below 1000 did, clashSeed would stay 0 and the assertion would end the test rather than
  // run it without a clash.
  for (uint32_t s = 1; s < 1000 && clashSeed == 0; ++s)
    if (DrawFromSeed(s, 8).Clashed) clashSeed = s;
  ASSERT_NE(clashSeed, 0u);
  for (uint32_t seed : {7u, clashSeed}) {
    SCOPED_TRACE(seed);
    const TDrawn want = DrawFromSeed(seed, 8);
    // The prediction has used up draws, so the generator is seeded again to let CreateBoard start
    // from the same state.
    rtl::Randomize(seed);
    TGame::CreateBoard();
    for (int i = 1; i <= 8; ++i) {
      const TQixMovable& e = *Vars.Movables[size_t(i)];
      EXPECT_EQ(Vars.EnemyStart[size_t(i)], want.Cells[size_t(i - 1)]) << i;
      EXPECT_EQ(e.StartCell, want.Cells[size_t(i - 1)]) << i;
      // Tags run one ahead of the creation order: the player has 1, the eight field enemies 2 to 9
      // and the three hunters 10 to 12.
      EXPECT_EQ(e.Tag, i + 1);
      EXPECT_EQ(e.Cell.X % 10, 7);
      EXPECT_EQ(e.Cell.Y % 10, 7);
      EXPECT_LE(e.Cell.X, 127);
      // The radius is half the geometry size: 10 gives 5 for a field enemy, and 8 gives 4 for the
      // player below.
      EXPECT_FLOAT_EQ(e.Radius, 5.0f);
    }
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(Vars.Movables[size_t(8 + j)]->Tag, 8 + j + 1);
      EXPECT_EQ(Vars.Movables[size_t(8 + j)]->StartCell, (TPoint{0, 10 * j}));
    }
    EXPECT_EQ(Vars.Movables[0], Vars.Board->Player);
    EXPECT_EQ(Vars.Movables[0]->Tag, 1);
    EXPECT_FLOAT_EQ(Vars.Movables[0]->Radius, 4.0f);
    // One player, eight field enemies and three hunters.
    EXPECT_EQ(Vars.Board->ObjectCount(), 12);
  }
  // The reset's restart draws the next heading of each field enemy in list order.
  Vars.GameStat.HunterCount = 0;
  rtl::Randomize(clashSeed);
  TGame::CreateBoard();
  // The result is dropped on purpose. The call moves the generator past the cells and headings of
  // the creation, so the loop reads the draws that the restart inside the reset used. The board
  // already holds its headings, so reseeding now does not disturb them.
  DrawFromSeed(clashSeed, 8);
  for (int i = 1; i <= 8; ++i) {
    const float x = float(rtl::RandomReal() * 2 - 1), y = float(rtl::RandomReal() * 2 - 1);
    const TQixVector h = VecNormalize(Vector(x, y));
    EXPECT_FLOAT_EQ(Vars.Movables[size_t(i)]->Heading.X, h.X) << i;
    EXPECT_FLOAT_EQ(Vars.Movables[size_t(i)]->Heading.Y, h.Y) << i;
  }
}

// ResetLevel puts the enemies back on the cells in EnemyStart, while RestartLevel draws new ones
// and also starts the fade-in at time 0.
TEST_F(GplayBoard, ARestartDrawsNewStartCellsWhileTheResetKeepsThem) {
  Enemies(8);
  rtl::Randomize(11);
  TGame::CreateBoard();
  const auto first = Vars.EnemyStart;
  TGame::ResetLevel();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Vars.Movables[size_t(i)]->Cell, first[size_t(i)]);
  TGame::RestartLevel();
  bool moved = false;
  // One changed cell is enough, because a single enemy may draw its old cell again.
  for (int i = 1; i <= 8; ++i) moved = moved || !(Vars.EnemyStart[size_t(i)] == first[size_t(i)]);
  EXPECT_TRUE(moved);
  EXPECT_EQ(G().GameState, TGame::gsFadeIn);
  EXPECT_EQ(G().StateTime, 0u);
}

TEST_F(GplayBoard, ObjectsOfTheLevelOnlyAreCreated) {
  // A marker address that is compared but must not be followed. A slot still holding it after
  // CreateBoard was not written.
  TQixMovable* const stale = reinterpret_cast<TQixMovable*>(0x1000);
  for (auto& m : Vars.Movables) m = stale;
  Vars.GameStat.HunterCount = 2;
  TGame::CreateBoard();
  EXPECT_EQ(Vars.Board->ObjectCount(), 3);
  // Array slots are fixed by role: 0 is the player, 1 to 8 are field enemies and hunters begin at
  // 9, even with no field enemies in the level. Tags are different and run on without gaps, so the
  // first hunter here sits in slot 9 but has tag 2.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Vars.Movables[size_t(i)], stale) << i;
  EXPECT_NE(Vars.Movables[9], stale);
  EXPECT_NE(Vars.Movables[10], stale);
  for (int i = 11; i <= 13; ++i) EXPECT_EQ(Vars.Movables[size_t(i)], stale) << i;
  EXPECT_EQ(Vars.Movables[9]->Tag, 2);  // hunters follow the field enemies' tags
}

// Each failure is provoked while a valid board exists, to show what remains of it. A width of 512
// gives 128 columns of 4 pixels, 0 to 127, so the lattice's highest coordinate, 127, would fall on
// the outermost column.
TEST_F(GplayBoard, ABadPictureOrKindLeavesNoBoardAndTheGameUntouched) {
  struct Case {
    const char* name;
    int32_t w, h;
    uint8_t enemies, enemyKind, hunterKind;
    rtl::ErrorKind kind;
  } cases[] = {
      {"width not a multiple of 4", 542, 540, 0, 0, 0, rtl::ErrorKind::Game},
      {"too small for the lattice", 512, 540, 1, 0, 0, rtl::ErrorKind::Range},
      {"field-enemy kind 6", 540, 540, 2, 6, 0, rtl::ErrorKind::Range},
      {"hunter kind 2", 540, 540, 0, 0, 2, rtl::ErrorKind::Range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vars.PictureLayer->Bitmap.SetSize(540, 540);
    Vars.GameStat.EnemyCount = 0;
    Vars.GameStat.HunterCount = 0;
    // Builds a valid board first, with both counts at 0 so that a bad kind left in the arrays by
    // the case before has no object to apply to.
    TGame::CreateBoard();
    Vars.PictureLayer->Bitmap.SetSize(c.w, c.h);
    Enemies(c.enemies);
    Vars.EnemyKind.fill(c.enemyKind);
    // The hunter kind doubles as the switch for having a hunter; the cases with kind 0 get none.
    Vars.GameStat.HunterCount = c.hunterKind ? 1 : 0;
    Vars.HunterKind.fill(c.hunterKind);
    try {
      TGame::CreateBoard();
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind);
      if (c.kind == rtl::ErrorKind::Game) {
        // The literal is split before the e because a hex escape takes in every hex digit after
        // it, and e is one. Joined, the escape would read as DFe and no longer fit a char.
        EXPECT_STREQ(e.what(), "Das Spielfeld konnte nicht erzeugt werden. Stimmt die Gr\xF6\xDF" "e des Rasters?");
      }
    }
    if (c.w == 512) {
      EXPECT_TRUE(Vars.Board);  // refused before the old board was freed
      continue;
    }
    // These cases fail after the old board is gone, so the pointer and the object slots must be
    // null rather than point at freed objects.
    EXPECT_FALSE(Vars.Board);
    for (auto* m : Vars.Movables) EXPECT_EQ(m, nullptr);
    // With no board the routines that need one do nothing.
    G().GameState = TGame::gsPlaying;
    // The state is set to playing so that the frame step has reason to look for a board; the state
    // must also survive the reset and restart calls below.
    Frame(10);
    TGame::ResetLevel();
    TGame::RestartLevel();
    EXPECT_EQ(G().GameState, TGame::gsPlaying);
    EXPECT_FALSE(Vars.Board);
  }
}

// First spoils the state a finished round can leave behind, then checks that one ResetLevel call
// restores it. A new per-round variable belongs in both halves of this test.
TEST_F(GplayBoard, TheResetBringsTheRoundBackAndPaintsTheBorder) {
  Enemies(2);
  TGame::CreateBoard();
  TGame::TGameStat& st = Vars.GameStat;
  st.Lives = 1;
  st.Nitros = 0;
  st.Dead = 1;
  st.NitroLevel = 2;
  st.CtrlHeld = 1;
  st.TimeUsed = 999;
  G().PictureWon = G().SetWon = 1;
  Vars.EndMessageShown = Vars.RollSoundOn = 1;
  Vars.HiscoreRank = 0;
  Vars.NitroAnimEnd = 5;
  Vars.WallHitTime[3] = Vars.BumpTime[2] = 7;
  Vars.EnemyAnimEnd[2] = 9;
  G().GameTime = 5000;
  G().EndTime = 4000;
  G().QixHitFieldNext = G().QixHitQixNext = G().QixHitPlayerNext = 3000;
  G().LastMouseMoveTime = 4500;
  G().GameState = TGame::gsWon;
  // Gives the clock a recognisable value, since the reset must take StartTick and PauseStart from
  // the current tick rather than set them to 0.
  backend.Tick = 123456;
  Vars.PictureLayer->Visible = true;
  for (int i = 1; i <= 15; ++i) Vars.Bonuses[size_t(i)].Layer->Visible = true;
  // Cell 50,50 lies well inside the field, so it can be clear afterwards only if the claimed area
  // was wiped and not just its border redrawn.
  Vars.Board->Claimed->SetBit(50, 50, true);

  TGame::ResetLevel();
  EXPECT_EQ(st.Lives, 3);
  EXPECT_EQ(st.Nitros, 3);
  EXPECT_EQ(st.Dead, 0);
  EXPECT_EQ(st.NitroLevel, 0);
  EXPECT_EQ(st.CtrlHeld, 0);
  EXPECT_EQ(st.TimeUsed, 0);
  EXPECT_EQ(G().PictureWon + G().SetWon + Vars.EndMessageShown + Vars.RollSoundOn, 0);
  EXPECT_EQ(Vars.HiscoreRank, -1);
  EXPECT_EQ(Vars.NitroAnimEnd, 0u);
  EXPECT_EQ(Vars.WallHitTime[3] + Vars.BumpTime[2] + Vars.EnemyAnimEnd[2], 0u);
  EXPECT_EQ(G().GameTime, 0);
  EXPECT_EQ(G().EndTime, 0);
  EXPECT_EQ(G().StartTick, 123456u);
  EXPECT_EQ(G().PauseStart, 123456u);
  EXPECT_EQ(G().QixHitFieldNext + G().QixHitQixNext + G().QixHitPlayerNext, 0);
  EXPECT_EQ(G().LastMouseMoveTime, 0u);
  EXPECT_EQ(G().GameState, TGame::gsWon);  // the caller sets the state
  EXPECT_FALSE(Vars.Board->Claimed->GetBit(50, 50));
  EXPECT_FALSE(Vars.PictureLayer->Visible);  // no next round over an uncovered picture
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(Vars.Bonuses[size_t(i)].Layer->Visible);

  // The border ring in the line colour ($00BBGGRR: red), or the picture in a free-walk level.
  for (int32_t lineColour : {0x000000FF, -1}) {
    // A negative LineColor switches the board to free walk, and the ring then shows the picture
    // instead of a line. Otherwise the colour's low byte is red, so 0x000000FF becomes the opaque
    // pixel 0xFFFF0000.
    SCOPED_TRACE(lineColour);
    Vars.LineColor = lineColour;
    TGame::CreateBoard();
    const TColor32 want = lineColour < 0 ? PictureColour : 0xFFFF0000;
    // The field covers pixels 30 to 569 and the ring is one 4-pixel cell thick, 30 to 33 and 566
    // to 569. The points touch its outer and inner limits; 34 and 570 below are the first pixels
    // beyond it.
    for (TPoint p : {TPoint{30, 30}, TPoint{569, 33}, TPoint{33, 569}, TPoint{566, 300}, TPoint{300, 566}})
      EXPECT_EQ(scene.Bitmap.Pixel(p.X, p.Y), want) << p.X << "," << p.Y;
    EXPECT_NE(scene.Bitmap.Pixel(34, 34), want);  // inside the ring
    EXPECT_NE(scene.Bitmap.Pixel(570, 300), want);  // right of the field
    EXPECT_EQ(Vars.Board->FreeWalk, lineColour < 0);
  }
}

TEST_F(GplayBoard, TheResetStopsTheLoopsOfTheRoundBefore) {
  TGame::CreateBoard();
  // Slot 5 is the control: the reset must stop the other three slots and let this one play on, so
  // silencing every channel would fail.
  for (int slot : {4, 13, 23, 5}) TGame::PlaySlot(slot);
  TGame::ResetLevel();
  EXPECT_FALSE(Sounding(4));
  EXPECT_FALSE(Sounding(13));
  EXPECT_FALSE(Sounding(23));
  EXPECT_TRUE(Sounding(5));
}

class GplayMusic : public GplayBoard {
 protected:
  // Supplies what the music code needs beyond the base level: available sound, a stream to load
  // into and two files. No file named Missing exists, which is what leads to the Default music.
  void SetUp() override {
    GplayBoard::SetUp();
    TCheckSystem2D::Vars.SoundAvailable = 1;
    folder.Put("Music/Level.ogg", "OggS level");
    folder.Put("Music/Default.ogg", "OggS default");
    TGlobal::Sound.MusicBuffer = std::make_unique<rtl::TMemoryStream>();
  }
  // The log keeps growing over the whole test, so callers compare the counts before and after a
  // step.
  int Opens() const { return rec.CountLog("OpenMusic"); }
  int Plays() const { return rec.CountLog("PlayMusic"); }
};

// Opening and playing are decided separately. A change of music opens it even with the menu open
// or the volume at 0, but playing also needs a closed menu and a volume above 0. The comparison
// uses the music really open, so a missing file opens Default once and then finds it already
// there.
TEST_F(GplayMusic, TheResetOpensANewMusicAndPlaysItWhileTheMenuIsClosed) {
  struct Case {
    const char* name;
    std::string before, level;
    bool menu;
    uint8_t volume;
    bool playing;
    int opens, plays;
  } cases[] = {
      {"new music, menu closed", "x", "Level", false, 153, false, 1, 1},
      {"new music, menu open", "x", "Level", true, 153, false, 1, 0},
      {"new music, volume 0", "x", "Level", false, 0, false, 1, 0},
      {"same music, stopped", "Level", "Level", false, 153, false, 0, 1},
      {"same music, playing", "Level", "Level", false, 153, true, 0, 0},
      {"same music, menu open", "Level", "Level", true, 153, false, 0, 0},
      {"same music, volume 0", "Level", "Level", false, 0, false, 0, 0},
      {"missing music, default open", "Default", "Missing", false, 153, true, 0, 0},
      {"missing music, first time", "Level", "Missing", false, 153, true, 1, 1},
  };
  TGame::CreateBoard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G().MusicName = c.before;
    Vars.LevelMusic = c.level;
    G().MenuVisible = c.menu;
    G().Volume = c.volume;
    TGlobal::Sound.MusicPlaying = c.playing;
    const int opens = Opens(), plays = Plays();
    TGame::ResetLevel();
    EXPECT_EQ(Opens() - opens, c.opens);
    EXPECT_EQ(Plays() - plays, c.plays);
    // Music that was playing goes on, and otherwise the flag follows whether the reset started it.
    EXPECT_EQ(TGlobal::Sound.MusicPlaying, c.playing || c.plays > 0);
  }
  // A level whose music is missing restarts without touching the default music.
  Vars.LevelMusic = "Missing";
  G().MenuVisible = 0;
  G().Volume = 153;
  const int opens = Opens();
  // MusicName has to hold Default and not Missing after the fallback; otherwise each restart would
  // see a different name and open the file again.
  for (int i = 0; i < 3; ++i) TGame::RestartLevel();
  EXPECT_EQ(Opens(), opens);
  EXPECT_EQ(G().MusicName, "Default");
  EXPECT_TRUE(rec.MusicPlaying());
}

// Up to 2% the share is shown as it is; above that 2 points come off and the result is rounded to
// tenths. So 600 cells are 2.0% and give 20, while 618 are 2.06% and give 1. Exact halves go to
// the even tenth: 2.25% leaves 2.5 tenths and gives 2, 2.75% leaves 7.5 and gives 8.
TEST(GplayPercent, TheShownShareIsTheClaimedShareLessTwoPointsAboveTwo) {
  // Shares of a 200 x 150 board as the board works them out from its claimed cells.
  struct Case {
    int64_t cells;
    uint16_t tenths;
  } cases[] = {{0, 0},     {600, 20},   {618, 1},    {675, 2},    {825, 8},
               {630, 1},   {15000, 480}, {23100, 750}, {30000, 980}};
  for (const Case& c : cases) {
    // Worked out in long double and then narrowed to float, because the last bits decide the cases
    // that sit on a rounding limit.
    const float percent = static_cast<float>(static_cast<long double>(c.cells) / 30000 * 100);
    EXPECT_EQ(TGame::ShownTenths(percent), c.tenths) << c.cells << " cells, " << percent << "%";
  }
}

class GplayWin : public GplayBoard {
 protected:
  // Start runs with the target already at 60, so the reset does not win by itself. The clock is
  // set afterwards because the reset puts it back to 0; 30500 ms is entered as 00:30.
  void SetUp() override {
    GplayBoard::SetUp();
    Vars.GameStat.WinPercent = 60;
    Start();
    G().GameTime = 30500;
    // The clock redraw happens in the middle of a win, so the hook is used to photograph the state
    // at that moment. The file is read inside the hook, since afterwards it could not be told
    // whether the save came before or after the redraw.
    TGlobal::Hooks.DrawTime = [this](int32_t seconds, uint8_t mode) {
      Spy s;
      s.seconds = seconds;
      s.mode = mode;
      s.pictureWon = G().PictureWon;
      s.state = G().GameState;
      s.endTime = G().EndTime;
      s.saved = Saved().find("Ann") != std::string::npos;
      spy.push_back(s);
    };
  }
  // The name depends on the selected picture, so changing PicSet.Selected makes these helpers look
  // at another file.
  static std::string HiscoreFile() { return TGlobal::HiscoreFileName("Demo", TGame::PicSet.Selected); }
  // The best-time file's lines as one text; "" without the file.
  static std::string Saved() {
    if (!rtl::DataFolder::FileExists(HiscoreFile())) return std::string();
    rtl::TStringList lines;
    TEncrypt::LoadStrings(HiscoreFile(), 1, lines, TEncrypt::Vars.ScrambleBase, TFileLimits::BestTimes);
    return lines.Text();
  }
  // The list as the best-time file holds it: a win enters its time into the file's list.
  static void Keep(const std::vector<std::string>& list) {
    // Also replaces the list in memory, so a test that wants memory and file to differ must change
    // the memory list afterwards.
    G().Hiscores.Clear();
    for (const std::string& line : list) G().Hiscores.Add(line);
    TGlobal::SaveHiscores(HiscoreFile());
  }
  void RemoveHiscoreFiles() {
    // The iterator throws if the set folder does not exist, so a test has to put a file into it
    // first.
    for (const auto& e : std::filesystem::directory_iterator(folder.Path() / "Pics" / "Demo"))
      if (e.path().filename().string().rfind("Hiscore", 0) == 0) std::filesystem::remove(e.path());
  }
  struct Spy {
    int32_t seconds;
    uint8_t mode, pictureWon, state;
    int32_t endTime;
    bool saved;  // the file holds the new time
  };
  std::vector<Spy> spy;
};

TEST_F(GplayWin, TheWinRunsItsStepsInOrder) {
  // A placeholder file brings the set folder into being; without the folder the best times cannot
  // be saved.
  folder.Put("Pics/Demo/.keep", "");
  Keep({"00:50 - Bob", "-----", "-----", "-----", "-----"});
  for (int i = 1; i <= 15; ++i) Vars.Bonuses[size_t(i)].Layer->Visible = true;
  Vars.CursorVisible = 0;
  TGlobal::Sound.MusicPlaying = 1;
  TGame::PlaySlot(4);
  TGame::BoardPercent(62.0f);  // shown as 60.0

  ASSERT_EQ(spy.size(), 1u);  // the new best time redraws the panel clock, in the middle of the win
  EXPECT_EQ(spy[0].seconds, 30);
  // The snapshot fixes the order: PictureWon is set before the redraw, while the save, EndTime and
  // the change to gsWon come after it.
  EXPECT_EQ(spy[0].pictureWon, 1);
  EXPECT_EQ(spy[0].state, TGame::gsPlaying);
  EXPECT_FALSE(spy[0].saved);
  EXPECT_EQ(spy[0].endTime, 0);

  EXPECT_EQ(Vars.HiscoreRank, 0);
  EXPECT_EQ(G().Hiscores[0], "00:30 - Ann");
  EXPECT_EQ(G().Hiscores[1], "00:50 - Bob");
  EXPECT_EQ(Saved(), "00:30 - Ann\r\n00:50 - Bob\r\n-----\r\n-----\r\n-----\r\n");
  EXPECT_EQ(G().GameState, TGame::gsWon);
  EXPECT_EQ(G().PictureWon, 1);
  EXPECT_EQ(G().SetWon, 0);
  EXPECT_EQ(G().EndTime, 30500);
  EXPECT_EQ(G().StateTime, 30500u);
  ASSERT_EQ(backend.Warps.size(), 0u);  // no main window: the cursor is left alone
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(Vars.Bonuses[size_t(i)].Layer->Visible);
  EXPECT_EQ(TGlobal::Sound.MusicPlaying, 0);
  EXPECT_FALSE(Sounding(4));
  // Slot 4 is the sound the test started itself; 19 is the one the win added.
  EXPECT_EQ(Played(), (std::vector<int>{4, 19}));
  // The next-picture button is missing from this data folder: reported, the win complete.
  ASSERT_TRUE(Vars.PendingError);
}

// Rank 0 means an earlier best time was beaten and plays slot 19, other places play 18, and no
// place is -1 with slot 11. A first time ever gets rank 1 although it is written to the top line,
// so the rank is not simply the line number.
TEST_F(GplayWin, ThePlaceOfTheTimeChoosesTheSoundAndTheFile) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    int8_t rank;
    int slot;
  } cases[] = {
      {"new best time", {"00:50 - B", "-----", "-----", "-----", "-----"}, 0, 19},
      {"first time ever", {"-----", "-----", "-----", "-----", "-----"}, 1, 18},
      {"third place", {"00:10 - B", "00:20 - C", "-----", "-----", "-----"}, 2, 18},
      {"too slow", {"00:10 - B", "00:11 - C", "00:12 - D", "00:13 - E", "00:14 - F"}, -1, 11},
  };
  folder.Put("Pics/Demo/.keep", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes first because it clears PictureWon, without which the next win would be
    // ignored, and also the clock and state that are set below.
    TGame::ResetLevel();
    G().GameTime = 30500;
    G().GameState = TGame::gsPlaying;
    RemoveHiscoreFiles();
    if (c.rank != 1) Keep(c.list);  // a first time ever finds no file
    MarkSounds();
    TGame::BoardPercent(62.0f);
    EXPECT_EQ(Vars.HiscoreRank, c.rank);
    EXPECT_EQ(Saved().find("00:30 - Ann") != std::string::npos, c.rank >= 0);
    EXPECT_EQ(Played(), std::vector<int>{c.slot});
    // Drops the error the win left pending so it does not carry over into the next case.
    Vars.PendingError = nullptr;
  }
}

TEST_F(GplayWin, ATimeAnotherCopySavedDuringTheRoundStays) {
  folder.Put("Pics/Demo/.keep", "");
  // This copy loaded five empty places; another one then won the picture in 20 s and 40 s.
  Keep({"00:20 - Bob", "00:40 - Cy", "-----", "-----", "-----"});
  // Keep filled the list in memory too, so it is blanked again to stand for a copy that loaded
  // before the other one saved. The win must then merge its 30 s into the file's list, between 20
  // s and 40 s, instead of writing back the blanks.
  for (int i = 0; i < 5; ++i) G().Hiscores[i] = "-----";
  TGame::BoardPercent(62.0f);
  EXPECT_EQ(Vars.HiscoreRank, 1);
  EXPECT_EQ(Saved(), "00:20 - Bob\r\n00:30 - Ann\r\n00:40 - Cy\r\n-----\r\n-----\r\n");
  EXPECT_EQ(G().Hiscores.Text(), Saved());
  EXPECT_TRUE(spy.empty()) << "not a new best time";
}

TEST_F(GplayWin, ErrorsOfTheWinWaitUntilTheBoardHasReturned) {
  // No set folder: the best-time file cannot be written.
  G().GameTime = 30500;
  // A cut that closes: the claim reaches the target inside the board's movement.
  TQixBoard& b = *Vars.Board;
  // Lays a claimed wall with an edge along column 3. The player starts at column 0, row 67, so a
  // cut to the right closes after a few cells instead of having to cross the field.
  for (int32_t y = 1; y < 134; ++y) b.Edges->SetBit(3, y, true), b.Claimed->SetBit(3, y, true);
  // Lowered only after Start, because with a target of 0 the reset itself would win and the cut
  // would have nothing left to trigger.
  Vars.GameStat.WinPercent = 0;
  backend.KeysHeld = {VK_RIGHT};
  bool raised = false;
  for (int i = 0; i < 100 && !raised; ++i) {
    try {
      Frame(10);
    } catch (const rtl::Error& e) {
      // The error leaves the frame step only after the win is complete, which is why the closed
      // cut, state, end time, rank and sound can be checked below.
      raised = true;
      EXPECT_EQ(e.Kind(), rtl::ErrorKind::FileCreate);
    }
  }
  ASSERT_TRUE(raised);
  EXPECT_FALSE(Player().Drawing);  // the cut closed
  EXPECT_EQ(G().GameState, TGame::gsWon);
  EXPECT_EQ(G().EndTime, G().GameTime);
  EXPECT_EQ(Vars.HiscoreRank, 1);
  EXPECT_TRUE(PlayedSlot(18));
  EXPECT_FALSE(Vars.PendingError);
  Frame(10);  // reported once
}

// BoardPercent is called directly here, with no frame step to raise the error, so it stays in
// PendingError. The time remains in the list although the save failed.
TEST_F(GplayWin, AFailedSaveEntersTheTimeOnce) {
  // No set folder: the best-time file cannot be written.
  TGame::BoardPercent(70.0f);
  ASSERT_TRUE(Vars.PendingError);
  EXPECT_EQ(KindOf([] { std::rethrow_exception(Vars.PendingError); }), rtl::ErrorKind::FileCreate);
  EXPECT_EQ(Vars.HiscoreRank, 1);
  EXPECT_EQ(G().GameState, TGame::gsWon);
  // Later states are set by hand and higher shares reported; the second line staying empty shows
  // that neither report enters the time again.
  G().GameState = TGame::gsGameOver;
  TGame::BoardPercent(80.0f);
  G().GameState = TGame::gsWonShown;
  TGame::BoardPercent(90.0f);
  EXPECT_EQ(G().Hiscores[0], "00:30 - Ann");
  EXPECT_EQ(G().Hiscores[1], "-----");
}

// The reset reports the share of a fresh board, which already meets a target of 0. Its clock is
// back at 0 by then, so the entry is 00:00 and not the 4 s set before.
TEST_F(GplayWin, ATargetOfZeroIsWonByTheResetOnceARound) {
  folder.Put("Pics/Demo/.keep", "");
  Vars.GameStat.WinPercent = 0;
  G().GameTime = 4000;
  TGame::RestartLevel();  // the reset wins at 0 s, then the fade-in begins
  EXPECT_EQ(G().PictureWon, 1);
  EXPECT_EQ(G().Hiscores[0], "00:00 - Ann");
  EXPECT_EQ(G().GameState, TGame::gsFadeIn);
  Vars.PendingError = nullptr;
  G().GameState = TGame::gsPlaying;
  G().GameTime = 9000;
  // The state allows a win again, but PictureWon is still set from the reset and blocks a second
  // one. The next ResetLevel clears it, which gives the second entry.
  TGame::BoardPercent(30.0f);
  EXPECT_EQ(G().GameState, TGame::gsPlaying);
  EXPECT_EQ(G().Hiscores[1], "-----");
  TGame::ResetLevel();  // the next round wins once more
  EXPECT_EQ(G().Hiscores[1], "00:00 - Ann");
}

// Dying with lives left still allows a win, so a claim that reaches the target counts even if the
// player has just been hit. With no lives left the win is refused and the state must stay as it
// was.
TEST_F(GplayWin, NoWinOnceTheRoundIsLost) {
  struct Case {
    uint8_t state, lives, dead;
    bool wins;
  } cases[] = {{TGame::gsGameOver, 0, 1, false},
               {TGame::gsDying, 0, 1, false},
               {TGame::gsDying, 2, 1, true},
               {TGame::gsPlaying, 3, 0, true}};
  folder.Put("Pics/Demo/.keep", "");
  for (const Case& c : cases) {
    // Must precede the assignments below, since the reset puts Lives back to 3 and Dead to 0 and
    // clears the win of the case before.
    TGame::ResetLevel();
    G().GameState = c.state;
    Vars.GameStat.Lives = c.lives;
    Vars.GameStat.Dead = c.dead;
    TGame::BoardPercent(90.0f);
    EXPECT_EQ(G().PictureWon, c.wins) << int(c.state) << " lives " << int(c.lives);
    EXPECT_EQ(G().GameState, c.wins ? TGame::gsWon : c.state);
    Vars.PendingError = nullptr;
  }
}

class GplayEvents : public GplayBoard {
 protected:
  void SetUp() override {
    GplayBoard::SetUp();
    Enemies(2);
    Start();
    G().GameTime = 1000;
  }
  // Counts from 1, and the tag is one higher: Enemy(1) has tag 2, the index used for its hit
  // times.
  TQixMovable* Enemy(int i) { return Vars.Movables[size_t(i)]; }
  // Starts a cut from the left ring so the player has an open cut to lose.
  void Cutting() {
    backend.KeysHeld = {VK_RIGHT};
    // Allows up to 50 frames of 10 ms for the player to leave the ring. The assertion after it
    // ends only this helper, not the test that called it.
    for (int i = 0; i < 50 && !Player().Drawing; ++i) Frame(10);
    backend.KeysHeld = {};
    ASSERT_TRUE(Player().Drawing);
    // The frames moved the clock on, so it is put back to the 1000 ms the tests expect as hit
    // time.
    G().GameTime = 1000;
    MarkSounds();
  }
};

TEST_F(GplayEvents, ContactsCostLivesRecordHitTimesAndPlayHitSounds) {
  // Calls BoardEvent directly with each kind. The fatal events set Dead, drop the cut and start no
  // sound themselves; the hunter and unknown kinds change nothing here. Hit times are stored by
  // tag, so a bump between two enemies marks both 2 and 3.
  struct Case {
    const char* name;
    uint8_t kind;
    bool cutting;
    bool dead;
    int slot;  // 0: none
    int bumpTag, wallTag;
  } cases[] = {
      {"own cut crossed", qeTrailCrossed, true, true, 0, 0, 0},
      {"cut hit", qeTrailHit, true, true, 0, 2, 0},
      {"player hit while cutting", qePlayerHit, true, true, 0, 2, 0},
      {"player hit on claimed ground", qePlayerHit, false, false, 24, 0, 0},
      {"two field enemies", qeEnemyBump, false, false, 9, 2, 0},
      {"wall bounce", qeWallBounce, false, false, 8, 0, 2},
      {"hunter", qeHunterCatch, true, false, 0, 0, 0},
      {"unknown", 6, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides the hit times this clears the times before which hit sounds stay silent, so each
    // case can sound at the same 1000 ms.
    TGame::ResetLevel();
    G().GameTime = 1000;
    if (c.cutting) Cutting();
    MarkSounds();
    TPoint cell{5, 67};
    TQixWallInfo wall{Enemy(1), cell};
    TQixBumpInfo bump{Enemy(1), Enemy(2)};
    TQixMovable* who = Enemy(1);
    // The pointer's real type depends on the kind: a cell, a bump record, the address of an object
    // pointer or a wall record. It travels as void*, so the compiler cannot catch a mismatch; a
    // new kind needs its own choice here.
    void* info = c.kind == qeTrailCrossed ? static_cast<void*>(&cell)
                 : c.kind == qeEnemyBump  ? static_cast<void*>(&bump)
                 : c.kind == qePlayerHit || c.kind >= qeHunterCatch ? static_cast<void*>(&who)
                                                                    : static_cast<void*>(&wall);
    TGame::BoardEvent(c.kind, info);
    EXPECT_EQ(Vars.GameStat.Dead, c.dead);
    EXPECT_EQ(Player().Drawing, c.cutting && !c.dead);
    EXPECT_EQ(Played(), c.slot ? std::vector<int>{c.slot} : std::vector<int>{});
    EXPECT_EQ(Vars.BumpTime[2], c.bumpTag == 2 ? 1000u : 0u);
    EXPECT_EQ(Vars.BumpTime[3], c.kind == qeEnemyBump ? 1000u : 0u);
    EXPECT_EQ(Vars.WallHitTime[2], c.wallTag == 2 ? 1000u : 0u);
  }
}

// Wall bounces sound at 1000, 1100 and 1250. Those at 1050, 1099 and 1150 fall inside the 100 ms
// after a start and do not lengthen the wait. The bump at 1050 sounds because its limit is kept
// apart from the wall's.
TEST_F(GplayEvents, EachHitSoundStartsAtMostOncePer100Ms) {
  TQixWallInfo wall{Enemy(1), TPoint{5, 5}};
  TQixBumpInfo bump{Enemy(1), Enemy(2)};
  for (int32_t t : {1000, 1050, 1099, 1100, 1150, 1250}) {
    G().GameTime = t;
    TGame::BoardEvent(qeWallBounce, &wall);
    if (t == 1050) TGame::BoardEvent(qeEnemyBump, &bump);
  }
  EXPECT_EQ(Played(), (std::vector<int>{8, 9, 8, 8}));
  // With sound off the hit times are still recorded.
  G().SoundOn = 0;
  MarkSounds();
  G().GameTime = 5000;
  TGame::BoardEvent(qeWallBounce, &wall);
  TGame::BoardEvent(qeEnemyBump, &bump);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Vars.WallHitTime[2], 5000u);
  EXPECT_EQ(Vars.BumpTime[3], 5000u);
}

TEST_F(GplayEvents, AnInvulnerablePlayerKeepsItsCut) {
  Cutting();
  Player().Vulnerable = false;
  TQixWallInfo wall{Enemy(1), TPoint{1, 67}};
  TGame::BoardEvent(qeTrailHit, &wall);
  EXPECT_TRUE(Player().Drawing);
  EXPECT_EQ(Vars.GameStat.Dead, 0);
  EXPECT_EQ(Vars.BumpTime[2], 0u);
}

// The mouse must have rested for more than 1000 ms, so 1001 hides the cursor and 1000 does not. A
// last move later than the clock gives -5000, which must count as negative; wrapped to unsigned it
// would look like a very long rest.
TEST_F(GplayBoard, TheCursorHidesOverTheFieldOnlyWhileTheMouseRests) {
  struct Case {
    int32_t mouseX;
    uint8_t state;
    int32_t sinceMove;
    uint8_t visibleBefore, visibleAfter;
  } cases[] = {
      {300, TGame::gsPlaying, 1001, 1, 0},
      {300, TGame::gsPlaying, 1000, 1, 1},
      {300, TGame::gsPlaying, -5000, 1, 1},  // a move after the clock
      {300, TGame::gsDying, 5000, 1, 1},
      {573, TGame::gsPlaying, 5000, 1, 0},  // on the edge: field edge is 30 + 540 + 3
      {574, TGame::gsPlaying, 5000, 1, 1},
      {574, TGame::gsPlaying, 5000, 0, 1},
      {300, TGame::gsPlaying, 5000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << " state " << int(c.state) << " " << c.sinceMove);
    Sys::ResetCursorState();
    // Brings the system's show counter to -1 to match a CursorVisible of 0. A second hide would
    // take it to -2 and fail the check below.
    if (!c.visibleBefore) Sys::ShowCursor(false);
    Vars.CursorVisible = c.visibleBefore;
    G().MousePos = TPoint{c.mouseX, 100};
    G().GameState = c.state;
    G().LastMouseMoveTime = 10000;
    G().GameTime = 10000 + c.sinceMove;
    TGame::AutoHideCursor();
    EXPECT_EQ(Vars.CursorVisible, c.visibleAfter);
    EXPECT_EQ(Sys::CursorCounter(), c.visibleAfter ? 0 : -1);  // every hide paired with a show
  }
}

// A hidden cursor is moved once, a visible one not at all. Picture 3 is the last of the set's
// three, and its target lies 45 pixels higher than for picture 1 in both window modes.
TEST_F(GplayBoard, TheEndOfARoundParksAHiddenCursorOnThePanel) {
  TForm* main = Application->CreateForm<TForm>();
  main->Left = 100;
  main->Top = 50;
  main->Show();
  struct Case {
    bool fullScreen;
    uint8_t selected, visible;
    std::vector<TPoint> warps;
  } cases[] = {
      {false, 1, 0, {{707, 493}}},
      {false, 3, 0, {{707, 448}}},
      {true, 1, 0, {{694, 460}}},
      {true, 3, 0, {{694, 415}}},
      {false, 1, 1, {}},
  };
  for (const Case& c : cases) {
    backend.Warps.clear();
    // The window's mode and the game's own flag are changed together so that they agree in each
    // case.
    backend.SetFullScreen(main->Handle(), c.fullScreen);
    G().FullScreen = c.fullScreen;
    TGame::PicSet.Selected = c.selected;
    Vars.CursorVisible = c.visible;
    G().GameTime = 777;
    TGame::EndOfRound();
    std::vector<TPoint> warps;
    for (const auto& w : backend.Warps) warps.push_back(w.second);
    EXPECT_EQ(warps, c.warps) << c.fullScreen << " " << int(c.selected);
    EXPECT_EQ(G().EndTime, 777);
  }
}

}  // namespace
