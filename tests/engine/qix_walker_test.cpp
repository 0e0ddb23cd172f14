/*
 * Checks the objects that walk from cell centre to cell centre: the player, who cuts lines into
 * open ground, and the hunter, who runs along edge cells. Boards are drawn as text, moved on with
 * Board.Update, and compared through the recorder's log, which also fixes the order of the
 * callbacks. The hunter tests set the seed of rtl::Rand and repeat its draws to know which way it
 * must turn. Some call TargetReached directly to test a single decision without walking.
 */
#include <gtest/gtest.h>

#include <limits>

#include "QixTestBoard.h"
#include "rtl/Random.h"

namespace {
using qixtest::MapBoard;
using Lines = std::vector<std::string>;

// One cell per 0.1 s at 40 px/s: each Update ends on a cell centre.
constexpr float kOneCell = 0.1f;

// Codes 0 to 4 mean stop, left, right, up and down. Off a cut each of them is obeyed; during a
// cut, stopping and turning straight back are ignored, as either would leave the player on its own
// trail. Steps falls to 0 when the direction changes and stays at 5 otherwise.
TEST(Player, SetDirectionTable) {
  struct Case {
    bool Drawing;
    TPoint Dir;
    uint8_t Code;
    TPoint Want;
    int32_t StepsAfter;  // from 5
  };
  const Case cases[] = {
      {false, {0, 0}, 2, {1, 0}, 0},   {false, {1, 0}, 0, {0, 0}, 0},
      {false, {1, 0}, 1, {-1, 0}, 0},  {false, {0, -1}, 3, {0, -1}, 5},
      {true, {1, 0}, 0, {1, 0}, 5},    {true, {1, 0}, 1, {1, 0}, 5},
      {true, {0, 1}, 3, {0, 1}, 5},    {true, {1, 0}, 3, {0, -1}, 0},
      {true, {1, 0}, 2, {1, 0}, 5},    {true, {0, 0}, 1, {-1, 0}, 0},
      {false, {1, 0}, 7, {1, 0}, 5},   // not a direction code
  };
  MapBoard m({"####", "#..#", "####"});
  for (const Case& c : cases) {
    m.Player->Drawing = c.Drawing;
    m.Player->Direction = c.Dir;
    m.Player->Steps = 5;
    m.Player->SetDirection(c.Code);
    EXPECT_EQ(m.Player->Direction, c.Want) << "code " << int(c.Code) << " drawing " << c.Drawing;
    EXPECT_EQ(m.Player->Steps, c.StepsAfter) << "code " << int(c.Code);
  }
}

const Lines kOpen = {"##P###",
                     "#....#",
                     "#....#",
                     "#....#",
                     "######"};

TEST(Player, CutsIntoTheOpenAndClosesOnAWall) {
  Lines map = kOpen;
  map[2][1] = 'E';
  MapBoard m(map);
  // An enemy at rest in column 1 marks the left side as occupied, so closing the cut along column
  // 2 must claim the right side.
  m.Enemies[0]->Speed = 0;
  m.Enemies[0]->Radius = 1;
  TQixPlayer& p = *m.Player;
  p.SetDirection(4);
  m.Board.Update(kOneCell);
  EXPECT_TRUE(p.Drawing);
  EXPECT_EQ(p.LineStart, Point(2, 0));
  EXPECT_EQ(p.Cell, Point(2, 1));
  EXPECT_EQ(p.Steps, 1);
  EXPECT_EQ(m.Rec.Log, Lines{"trail 2,1"});
  m.Board.Update(kOneCell);
  m.Board.Update(kOneCell);
  EXPECT_EQ(p.Steps, 3);
  m.Rec.Clear();
  bool drawingSeen = false;
  // The percentage is reported while the cut still counts as being drawn; Drawing, Direction and
  // Steps are reset after this callback.
  m.Board.OnPercent = [&](float) { drawingSeen = p.Drawing; };
  m.Board.Update(kOneCell);  // the ring below closes the cut
  // The enclosed cells are reported first, row by row, and the cells of the line follow.
  const Lines want = {"claimed 2,1", "claimed 3,1", "claimed 4,1", "claimed 2,2", "claimed 3,2",
                      "claimed 4,2", "claimed 2,3", "claimed 3,3", "claimed 4,3", "line 2,1",
                      "line 2,2",    "line 2,3"};
  EXPECT_EQ(m.Rec.Log, want);
  EXPECT_TRUE(drawingSeen);
  EXPECT_FALSE(p.Drawing);
  EXPECT_EQ(p.Direction, Point(0, 0));
  EXPECT_EQ(p.Steps, 0);
  EXPECT_EQ(p.Pos, m.Board.CellCenter(Point(2, 4)));
  EXPECT_EQ(m.Render(), (Lines{"######", "#.#cc#", "#.#cc#", "#.#cc#", "######"}));
}

TEST(Player, CrossingTheOwnCutAbortsFromTheHandler) {
  MapBoard m(kOpen);
  TQixPlayer& p = *m.Player;
  TPoint crossed{-1, -1};
  m.Rec.Extra = [&](uint8_t kind, void* info) {
    if (kind != qeTrailCrossed) return;
    crossed = *static_cast<TPoint*>(info);
    // The abort runs inside the event, in the middle of the player's own move, so the walking code
    // must cope with Cell, Target and Direction changing under it.
    p.AbortLine();
  };
  // Down, down, right, up leads through (2, 1), (2, 2) and (3, 2) to (3, 1). One step left from
  // there is back on the first trail cell.
  for (uint8_t code : {4, 4, 2, 3}) {
    p.SetDirection(code);
    m.Board.Update(kOneCell);
  }
  EXPECT_EQ(p.Cell, Point(3, 1));
  m.Rec.Clear();
  p.SetDirection(1);
  m.Board.Update(kOneCell);
  EXPECT_EQ(crossed, Point(2, 1));
  // Cells are erased row by row, not in the order they were drawn.
  const Lines want = {"event 0", "erase 2,1", "erase 3,1", "erase 2,2", "erase 3,2"};
  EXPECT_EQ(m.Rec.Log, want);
  // Back on the start of the cut for the rest of the frame, at rest, the trail bits kept.
  EXPECT_FALSE(p.Drawing);
  EXPECT_EQ(p.Cell, Point(2, 0));
  EXPECT_EQ(p.Pos, m.Board.CellCenter(Point(2, 0)));
  EXPECT_EQ(p.Target, p.Pos);
  EXPECT_EQ(p.Direction, Point(0, 0));
  EXPECT_EQ(p.Trail->CountCells(), 4);
  m.Rec.Clear();
  p.AbortLine();  // not drawing: nothing
  EXPECT_TRUE(m.Rec.Log.empty());
}

// Steps tells a halt from a walk: it stays 0 when the next cell is refused and becomes 1 after one
// cell. Claimed inner ground is refused unless the board allows free walking, and open ground is
// refused when CanCut is off.
TEST(Player, WhereItHalts) {
  struct Case {
    const char* Name;
    Lines Map;
    bool FreeWalk, CanCut;
    uint8_t Code;
    TPoint Cell;  // after one cell's worth of walking
    int32_t Steps;
  };
  const Case cases[] = {
      {"pushing out of the ring", {"#P##", "#..#", "####"}, false, true, 3, {1, 0}, 0},
      {"stopped", {"#P##", "#..#", "####"}, false, true, 0, {1, 0}, 0},
      {"inside of a claimed region", {"#P##", "#cc#", "####"}, false, true, 4, {1, 0}, 0},
      {"free walk over claimed ground", {"#P##", "#cc#", "####"}, true, true, 4, {1, 1}, 1},
      {"may not cut", {"#P##", "#..#", "####"}, false, false, 4, {1, 0}, 0},
      {"along the wall", {"#P##", "#..#", "####"}, false, true, 2, {2, 0}, 1},
  };
  for (const Case& c : cases) {
    MapBoard m(c.Map, c.FreeWalk);
    m.Player->CanCut = c.CanCut;
    m.Player->SetDirection(c.Code);
    m.Board.Update(kOneCell);
    EXPECT_EQ(m.Player->Cell, c.Cell) << c.Name;
    EXPECT_EQ(m.Player->Steps, c.Steps) << c.Name;
    EXPECT_FALSE(m.Player->Drawing) << c.Name;
    EXPECT_TRUE(m.Rec.Log.empty()) << c.Name;
    if (c.Steps == 0 && c.Code != 0) {
      EXPECT_NE(m.Player->Direction, Point(0, 0)) << c.Name << ": keeps its direction";
    }
  }
}

TEST(Player, GridMoveEndsForEveryDistance) {
  const float inf = std::numeric_limits<float>::infinity();
  // None of these distances may move the player. Taking half cells off an infinite distance would
  // never finish, and NaN fails every ordered comparison.
  for (float delta : {inf, -inf, std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f}) {
    MapBoard m(kOpen);
    m.Player->SetDirection(2);
    const TQixVector start = m.Player->Pos;
    m.Board.Update(delta);
    EXPECT_EQ(m.Player->Pos, start) << delta;
  }
  // A finite distance too large to shrink by half cells still ends, on the ring.
  MapBoard m(kOpen);
  m.Player->SetDirection(2);
  m.Board.Update(1e30f);
  EXPECT_TRUE(m.Board.Edges->GetBitAt(m.Player->Cell));
  // Walking right from column 2 ends at the corner, column 5, where the next cell would be off the
  // board.
  EXPECT_EQ(m.Player->Pos, m.Board.CellCenter(Point(5, 0)));
}

// --------------------------------------------------------------------- hunter

struct HunterBoard : MapBoard {
  TQixHunter* Hunter;
  // The fields are set before the hunter is added, because adding it places it and draws its
  // direction. The board owns it; Hunter only points to it.
  HunterBoard(const Lines& map, TPoint at) : MapBoard(map) {
    auto h = std::make_unique<TQixHunter>();
    h->StartCell = at;
    h->Speed = 40;
    h->Radius = 1;
    Hunter = static_cast<TQixHunter*>(Board.AddObject(std::move(h)));
  }
};

TEST(Hunter, ResetDrawsItsDirection) {
  const TPoint dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (uint32_t seed = 0; seed < 12; ++seed) {
    rtl::Randomize(seed);
    const int32_t want = rtl::Random(4);
    rtl::Randomize(seed);
    // The hunter's draw has to be the first one after seeding, so building the board must not
    // touch the generator.
    HunterBoard m({"#####", "#...#", "#####"}, {2, 0});
    EXPECT_EQ(m.Hunter->Direction, dirs[want]) << seed;
  }
}

TEST(Hunter, ChoosesAmongRailsWithTwoDrawsEachTime) {
  // At (2, 0) heading right: straight on and down are rails, up leaves the board.
  HunterBoard m({"#####",
                 "#.#.#",
                 "#####"},
                {2, 0});
  TQixHunter& h = *m.Hunter;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    rtl::Randomize(seed);
    // The turning sense is drawn first and the starting candidate second. The search goes on from
    // that candidate in a circle until it finds a rail, which is why two of the three values lead
    // down in the other sense.
    const bool clockwise = rtl::Random(2) == 1;
    const int32_t first = rtl::Random(3);
    const uint32_t after = rtl::Rand.RandSeed;
    // clockwise: 0 straight, 1 down, 2 up (not a rail, so straight); else 0 straight, 1 up -> 2 down, 2 down
    const bool down = clockwise ? first == 1 : first != 0;
    rtl::Randomize(seed);
    h.Direction = {1, 0};
    // The previous pass moved Target on, so the hunter is put back on its centre before it decides
    // again.
    h.Pos = h.Target = m.Board.CellCenter(Point(2, 0));
    h.TargetReached();
    EXPECT_EQ(rtl::Rand.RandSeed, after) << seed;
    EXPECT_EQ(h.Direction, down ? Point(0, 1) : Point(1, 0)) << seed;
    EXPECT_EQ(h.Target, m.Board.CellCenter(down ? Point(2, 1) : Point(3, 0))) << seed;
  }
}

TEST(Hunter, TurnsBackAtADeadEndAndWaitsWithoutRails) {
  const Lines map = {"#####",
                     "#.#.#",
                     "#.#.#",
                     "#...#",
                     "#####"};
  HunterBoard m(map, {2, 2});
  TQixHunter& h = *m.Hunter;
  h.Direction = {0, 1};
  h.TargetReached();
  // Below (2, 2) and on both sides the ground is open, so the hunter goes back the way it came.
  // Reversing is the last resort, tried after straight on and both turns fail.
  EXPECT_EQ(h.Direction, Point(0, -1));
  EXPECT_EQ(h.Target, m.Board.CellCenter(Point(2, 1)));

  HunterBoard lone({"#####",
                    "#...#",
                    "#.#.#",
                    "#...#",
                    "#####"},
                   {2, 2});
  lone.Hunter->Direction = {1, 0};
  const uint32_t before = rtl::Rand.RandSeed;
  lone.Board.Update(kOneCell);  // two half-cell steps, two calls, four draws
  EXPECT_EQ(lone.Hunter->Direction, Point(1, 0));
  EXPECT_EQ(lone.Hunter->Pos, lone.Board.CellCenter(Point(2, 2)));
  uint32_t s = before;
  // The two draws are taken even when there is nowhere to go, so a stuck hunter still advances the
  // shared generator.
  for (int i = 0; i < 4; ++i) s = s * 134775813u + 1u;
  EXPECT_EQ(rtl::Rand.RandSeed, s);
}

TEST(Hunter, CatchesAnOverlappingPlayerAtEveryCentre) {
  HunterBoard m({"#P###", "#...#", "#####"}, {2, 0});
  // The radii add up to 5 px, more than the 4 px between the centres. Further down, 1 + 2 = 3 px
  // against 8 px apart gives no catch.
  m.Hunter->Radius = 3;  // the player's radius is 2; centres 4 apart
  TQixMovable* caught = nullptr;
  m.Rec.Extra = [&](uint8_t kind, void* info) {
    if (kind == qeHunterCatch) caught = *static_cast<TQixMovable**>(info);
  };
  m.Hunter->Direction = {-1, 0};  // towards the player
  m.Board.Update(kOneCell);
  EXPECT_EQ(caught, m.Hunter);
  EXPECT_GE(std::count(m.Rec.Log.begin(), m.Rec.Log.end(), "event 5"), 1);
  m.Hunter->Radius = 1;
  m.Rec.Clear();
  m.Hunter->Pos = m.Hunter->Target = m.Board.CellCenter(Point(3, 0));
  m.Hunter->TargetReached();
  EXPECT_TRUE(m.Rec.Log.empty());
}

}  // namespace
