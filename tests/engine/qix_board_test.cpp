/*
 * Checks the cell board from its bit fields up to the area claim and the flood fill beneath it.
 * Most claim tests draw a small map as text, let MapBoard turn it into walls, trail and objects,
 * call ClaimArea, and then compare the recorded events or the rendered board. The events and the
 * final bits are checked apart because handlers run before the claim is stored. The fill is
 * compared with a slow queue-based version on seeded random grids, then tried on edge seeds and on
 * one very long corridor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

#include "QixTestBoard.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"
#include "rtl/Random.h"

namespace {
using qixtest::MapBoard;
using Lines = std::vector<std::string>;

// ------------------------------------------------------------------ TBitField

TEST(BitField, WordCountRoundsHalfToEven) {
  // The expected sizes follow W * H / 32 + 0.5, rounded with halves going to the even number. So
  // 32 cells give 1.5 and 2 words, 64 give 2.5 and also 2, and 96 give 3.5 and 4. A multiple of 32
  // may thus own a whole spare word or none.
  struct Case { int W, H; size_t Words; };
  const Case cases[] = {{32, 1, 2}, {8, 8, 2}, {96, 1, 4}, {200, 150, 938},
                        {5, 5, 1},  {1, 1, 1}, {0, 7, 0},  {33, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(TBitField(c.W, c.H).Bits.size(), c.Words) << c.W << "x" << c.H;
  }
}

// The bit index is y * width + x with no padding between rows, so a row can begin in the middle of
// a word.
TEST(BitField, BitsLiveLeastSignificantFirstRowByRow) {
  TBitField f(10, 7);
  f.SetBit(3, 0, true);
  f.SetBit(2, 3, true);  // index 32: second word, bit 0
  EXPECT_EQ(f.Bits[0], 1u << 3);
  EXPECT_EQ(f.Bits[1], 1u);
  EXPECT_TRUE(f.GetBitAt(Point(2, 3)));
  f.SetBit(3, 0, false);
  EXPECT_EQ(f.Bits[0], 0u);
  EXPECT_FALSE(f.GetBit(3, 0));
}

TEST(BitField, WordOperationsAndTheirErrors) {
  TBitField a(5, 5), b(5, 5), small(2, 2), none(0, 0);
  a.SetBit(1, 1, true);
  b.SetBit(2, 2, true);
  a.OrWith(b);
  EXPECT_TRUE(a.GetBit(2, 2) && a.GetBit(1, 1));
  a.AndNotWith(b);
  EXPECT_TRUE(a.GetBit(1, 1));
  EXPECT_FALSE(a.GetBit(2, 2));
  // Fill writes every byte, spare bits included; the count sees only cells.
  a.Fill(255);
  EXPECT_EQ(a.Bits[0], 0xFFFFFFFFu);
  EXPECT_EQ(a.CountCells(), 25);
  // The range check works on words, not on cells: coordinates outside the 5 x 5 field pass as long
  // as their index stays in a word that exists.
  EXPECT_EQ(KindOf([&] { a.GetBit(0, 7); }), rtl::ErrorKind::Range);  // index 35: word 1
  EXPECT_NO_THROW(a.GetBit(1, 6));                                    // index 31: still word 0
  EXPECT_EQ(KindOf([&] { none.Fill(0); }), rtl::ErrorKind::Range);
  TBitField big(10, 10);
  // 100 cells take four words and the small field has one, so the word loop runs out of operand.
  // Both operations need fields of matching size.
  EXPECT_EQ(KindOf([&] { big.OrWith(small); }), rtl::ErrorKind::Range);
  EXPECT_EQ(KindOf([&] { big.AndNotWith(small); }), rtl::ErrorKind::Range);
  // The row times the width of 10 does not fit 32 bits, and that is raised as Overflow before any
  // range check could see a wrapped index.
  EXPECT_EQ(KindOf([&] { big.SetBit(0, std::numeric_limits<int32_t>::max(), true); }),
            rtl::ErrorKind::Overflow);
}

// --------------------------------------------------------------- Setup & co.

TEST(Board, SetupMakesTheRingWithoutEvents) {
  TQixBoard b;
  qixtest::Recorder rec;
  // Attached before Setup, so that an event fired while the ring is drawn would land in the log.
  rec.Attach(b);
  ASSERT_EQ(b.Setup(800, 600, 4, false), S_OK);
  EXPECT_EQ(b.Cols, 200);
  EXPECT_EQ(b.Rows, 150);
  for (TBitField* f : {b.Edges.get(), b.Claimed.get(), b.Scratch.get()}) {
    EXPECT_EQ(f->Bits.size(), 938u);
  }
  // Two full rows of 200 and two columns of 148, since the corners already belong to the rows: 696
  // cells.
  EXPECT_EQ(b.Edges->CountCells(), 2 * 200 + 2 * 148);
  EXPECT_EQ(b.Claimed->CountCells(), 2 * 200 + 2 * 148);
  EXPECT_EQ(b.Scratch->CountCells(), 0);
  EXPECT_TRUE(b.Edges->GetBit(199, 75) && b.Edges->GetBit(57, 149));
  EXPECT_FALSE(b.Edges->GetBit(1, 1));
  EXPECT_EQ(b.Percent, 0);
  EXPECT_TRUE(rec.Log.empty());
  b.Update(0.5f);  // no objects: nothing happens
  EXPECT_TRUE(rec.Log.empty());
}

// Keeps a count of living instances in the test's own variable, which shows when the board
// destroys the objects it was given.
struct Counted : TQixObject {
  int* Alive;
  explicit Counted(int* a) : Alive(a) { ++*Alive; }
  ~Counted() override { --*Alive; }
  void Reset() override {}
  void Restart() override {}
  void Move(float) override {}
};

TEST(Board, SetupRejectsSizesThatAreNotMultiples) {
  TQixBoard b;
  ASSERT_EQ(b.Setup(800, 600, 4, true), S_OK);
  int alive = 0;
  b.AddObject(std::make_unique<Counted>(&alive));
  ASSERT_EQ(alive, 1);
  EXPECT_EQ(b.Setup(802, 600, 4, false), E_INVALIDARG);
  // The old board is gone; the new sizes are stored, the grid keeps its old values.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(b.ObjectCount(), 0);
  EXPECT_FALSE(b.Edges || b.Claimed || b.Scratch);
  // The rejected call leaves a mixed state: Width already holds the new 802, while Cols and
  // FreeWalk still come from the earlier call, although this one passed false.
  EXPECT_EQ(b.Width, 802);
  EXPECT_EQ(b.Cols, 200);
  EXPECT_TRUE(b.FreeWalk);
  struct Case { int W, H, Size; };
  // Each case breaks one condition: a height that leaves a remainder, a zero width, a negative
  // height, a negative cell size.
  for (const Case& c : {Case{800, 602, 4}, Case{0, 600, 4}, Case{800, -600, 4}, Case{8, 8, -4}}) {
    TQixBoard t;
    EXPECT_EQ(t.Setup(c.W, c.H, c.Size, false), E_INVALIDARG) << c.W << "x" << c.H << "/" << c.Size;
    EXPECT_FALSE(t.Edges);
  }
  // A cell size of zero is not answered with E_INVALIDARG; the division itself raises.
  EXPECT_EQ(KindOf([&] { b.Setup(800, 600, 0, false); }), rtl::ErrorKind::DivByZero);
}

TEST(Board, ObjectsAndLayersBeforeSetup) {
  TQixBoard b;
  ASSERT_EQ(b.Setup(40, 40, 4, false), S_OK);
  int alive = 0;
  TQixObject* o = b.AddObject(std::make_unique<Counted>(&alive));
  // AddObject takes ownership, sets the back pointer and returns the plain pointer for further
  // use.
  EXPECT_EQ(o->Board, &b);
  EXPECT_EQ(b.GetObject(0), o);
  EXPECT_EQ(KindOf([&] { b.GetObject(1); }), rtl::ErrorKind::Range);
  EXPECT_EQ(KindOf([&] { b.GetObject(-1); }), rtl::ErrorKind::Range);
  b.Clear();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(b.Player, nullptr);
  TBitField t(10, 10);
  // After Clear both calls raise a Game error instead of working on a board without its layers and
  // player.
  EXPECT_EQ(KindOf([&] { b.ClaimArea(t); }), rtl::ErrorKind::Game);
  EXPECT_EQ(KindOf([&] { b.Restart(); }), rtl::ErrorKind::Game);
}

TEST(Board, CoordinateRoutines) {
  TQixBoard b;
  ASSERT_EQ(b.Setup(40, 32, 4, false), S_OK);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Cell { TQixVector V; TPoint Want; };
  // Division by the cell size truncates toward zero: -0.5 / 4 gives cell 0, though the point lies
  // off the board, and -4.5 / 4 gives -1. Rounding down would give -1 and -2.
  for (const Cell& c : {Cell{{4.0f, 3.99f}, {1, 0}}, Cell{{-0.5f, 0}, {0, 0}},
                        Cell{{-4.5f, 8}, {-1, 2}}, Cell{{39.99f, 31.99f}, {9, 7}}}) {
    EXPECT_EQ(b.PixelToCell(c.V), c.Want) << c.V.X << "," << c.V.Y;
  }
  struct Round { TQixVector V; TPoint Want; };
  // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, -0.5 becomes 0 and -1.5 becomes
  // -2.
  for (const Round& c : {Round{{2.5f, 3.5f}, {2, 4}}, Round{{-0.5f, -1.5f}, {0, -2}},
                         Round{{10.49f, 10.51f}, {10, 11}}}) {
    EXPECT_EQ(b.RoundPoint(c.V), c.Want) << c.V.X << "," << c.V.Y;
  }
  // Not a number, infinity, and values beyond 32 bits. The large ones stay too large even after
  // division by 4, as 1e10 / 4 is 2.5e9, so both routines must refuse them.
  for (const TQixVector& v : {TQixVector{nan, 0}, TQixVector{0, inf}, TQixVector{3e10f, 0},
                              TQixVector{0, -1e10f}}) {
    EXPECT_EQ(KindOf([&] { b.PixelToCell(v); }), rtl::ErrorKind::Range);
    EXPECT_EQ(KindOf([&] { b.RoundPoint(v); }), rtl::ErrorKind::Range);
  }
  EXPECT_EQ(b.CellCenter(Point(2, 3)), Vector(10, 14));
  EXPECT_EQ(KindOf([&] { b.CellCenter(Point(std::numeric_limits<int32_t>::max(), 0)); }),
            rtl::ErrorKind::Overflow);
  // Right and bottom are exclusive: cell 2 covers pixels 8 to 11.
  EXPECT_EQ(b.CellRect(2, 3), Rect(8, 12, 12, 16));
  struct Clamp { TPoint In, Out; bool Inside; };
  // The board has 10 x 8 cells, so (9, 7) is the last one inside. Clamping moves only the
  // coordinate that is out of range.
  for (const Clamp& c : {Clamp{{-1, 3}, {0, 3}, false}, Clamp{{10, 8}, {9, 7}, false},
                         Clamp{{9, 7}, {9, 7}, true}, Clamp{{0, 0}, {0, 0}, true},
                         Clamp{{4, -3}, {4, 0}, false}}) {
    EXPECT_EQ(b.InBoard(c.In), c.Inside) << c.In.X << "," << c.In.Y;
    TPoint p = c.In;
    b.ClampCell(p);
    EXPECT_EQ(p, c.Out);
  }
}

// ----------------------------------------------------------------- the claim

TEST(Claim, ReportsClaimedThenLineThenOnePercent) {
  MapBoard m({"######",
              "#..T.#",
              "#E.T.#",
              "######"});
  m.Board.ClaimArea(*m.Trail);
  // The left region holds the field enemy and is kept. The right one has none, so it is taken
  // together with the trail, row by row, and only then is the trail reported again as line.
  const Lines want = {"claimed 3,1", "claimed 4,1", "claimed 3,2", "claimed 4,2",
                      "line 3,1",    "line 3,2",    "percent 83.3333"};
  EXPECT_EQ(m.Rec.Log, want);
  // 16 ring cells, 2 trail cells and 2 taken cells make 20 of 24. The quotient is formed in long
  // double and narrowed once, so the comparison can be exact.
  EXPECT_EQ(m.Board.Percent, static_cast<float>(20.0L / 24 * 100));
  // Inside the handlers the claim is not yet visible.
  for (size_t i = 0; i < m.Rec.ClaimedSeen.size(); ++i) {
    EXPECT_EQ(m.Rec.ClaimedSeen[i], 16);
    EXPECT_EQ(m.Rec.PercentSeen[i], 0);
  }
  const Lines after = {"######",
                       "#..#c#",
                       "#..#c#",
                       "######"};
  EXPECT_EQ(m.Render(), after);
}

TEST(Claim, FreeWalkReportsNoLine) {
  MapBoard m({"######",
              "#..T.#",
              "#E.T.#",
              "######"},
             true);
  m.Board.ClaimArea(*m.Trail);
  // The trail is still claimed, but with free walking no line event is sent for it.
  const Lines want = {"claimed 3,1", "claimed 4,1", "claimed 3,2", "claimed 4,2",
                      "percent 83.3333"};
  EXPECT_EQ(m.Rec.Log, want);
}

TEST(Claim, RegionShapes) {
  struct Case {
    const char* Name;
    Lines Map, After;
  };
  // A region survives if a field enemy's flood reaches it, and floods spread in four directions
  // only, so touching at a corner does not connect. The player protects nothing. An enemy standing
  // on the trail floods outward from there and keeps both sides; its own cell turns into wall but
  // stays unclaimed, shown as 'w'.
  const Case cases[] = {
      {"regions touching at a corner are separate",
       {"####",
        "#ET#",
        "#T.#",
        "####"},
       {"####",
        "#.##",
        "##c#",
        "####"}},
      {"a region with hunters or the player only is claimed",
       {"#######",
        "#..T.P#",
        "#E.T..#",
        "#######"},
       {"#######",
        "#..#cc#",
        "#..#cc#",
        "#######"}},
      {"an enemy on a cut cell: wall, not claimed, both sides kept",
       {"#####",
        "#.T.#",
        "#.X.#",
        "#.T.#",
        "#####"},
       {"#####",
        "#.#.#",
        "#.w.#",
        "#.#.#",
        "#####"}},
      {"two enemies in one region, one alone",
       {"#######",
        "#E.T.E#",
        "#.ET..#",
        "#######"},
       {"#######",
        "#..#..#",
        "#..#..#",
        "#######"}},
      {"claimed ground inside is not claimed again",
       {"#######",
        "#E.Tcc#",
        "#..T.c#",
        "#######"},
       {"#######",
        "#..#cc#",
        "#..#cc#",
        "#######"}},
  };
  for (const Case& c : cases) {
    MapBoard m(c.Map);
    m.Board.ClaimArea(*m.Trail);
    EXPECT_EQ(m.Render(), c.After) << c.Name;
  }
}

TEST(Claim, SeedOnCutIsReportedAsLineOnlyAndClaimedLater) {
  MapBoard m({"#####",
              "#.T.#",
              "#.X.#",
              "#.T.#",
              "#####"});
  m.Board.ClaimArea(*m.Trail);
  // Cell (2, 2) is missing from the claimed events because the enemy's flood started on it. That
  // leaves 16 ring cells and 2 trail cells, 18 of 25 or 72 percent.
  const Lines want = {"claimed 2,1", "claimed 2,3", "line 2,1", "line 2,2", "line 2,3",
                      "percent 72"};
  EXPECT_EQ(m.Rec.Log, want);
  // The enemy moves off the cut: the next claim takes the wall cell and the empty side.
  m.Rec.Clear();
  // The claim starts its floods from Cell, so setting it is enough to move the enemy for this
  // purpose. From (1, 2) the flood keeps the left column and stops at the wall.
  m.Enemies[0]->Cell = {1, 2};
  TBitField none(5, 5);
  m.Board.ClaimArea(none);
  // With an empty trail there are no line events. The claim takes the leftover wall cell and the
  // three cells on the right, 22 of 25 or 88 percent.
  const Lines next = {"claimed 3,1", "claimed 2,2", "claimed 3,2", "claimed 3,3", "percent 88"};
  EXPECT_EQ(m.Rec.Log, next);
}

TEST(Claim, FullBoardCountsCellsNotSpareBits) {
  // 25 cells in one word: seven spare bits are set by the fill of Scratch.
  MapBoard m({"#####",
              "#.T.#",
              "#.T.#",
              "#.T.#",
              "#####"});
  m.Board.ClaimArea(*m.Trail);
  EXPECT_EQ(m.Board.Percent, 100.0f);
  EXPECT_EQ(m.Rec.Log.back(), "percent 100");
  // Nine inner cells claimed, three of them reported again as line, and one percent event.
  EXPECT_EQ(m.Rec.Log.size(), 9u + 3u + 1u);
}

TEST(Claim, RestartGoesBackToTheRing) {
  MapBoard m({"######",
              "#.PT.#",
              "#E.T.#",
              "######"});
  m.Board.ClaimArea(*m.Trail);
  // Direction and both positions are spoiled on purpose, so that the checks below can tell a real
  // reset from values that never changed.
  m.Player->Direction = {1, 0};
  m.Player->Pos = {1, 1};
  const TQixVector enemyStart = m.Enemies[0]->Pos;
  m.Enemies[0]->Pos = {9, 9};
  m.Rec.Clear();
  m.Board.Restart();
  // Restart is silent: whoever draws the board gets no erase events and has to repaint it unasked.
  EXPECT_TRUE(m.Rec.Log.empty());
  EXPECT_EQ(m.Board.Percent, 0);
  EXPECT_EQ(m.Board.Claimed->CountCells(), 16);
  EXPECT_EQ(m.Board.Edges->CountCells(), 16);
  EXPECT_EQ(m.Player->Pos, m.Board.CellCenter(Point(2, 1)));
  EXPECT_EQ(m.Player->Direction, Point(0, 0));
  EXPECT_EQ(m.Player->Trail->CountCells(), 0);
  EXPECT_EQ(m.Enemies[0]->Pos, enemyStart);
  // The objects themselves survive; only their state goes back.
  EXPECT_EQ(m.Board.ObjectCount(), 2);
}

// ------------------------------------------------------------------- the fill

// The cleared set, described plainly: the seed plus everything reachable from
// it through cells that are neither walls nor cleared.
std::vector<bool> ReferenceFill(const TQixBoard& b, TPoint seed) {
  std::vector<bool> cleared(size_t(b.Cols) * b.Rows, false);
  // A seed outside clears nothing. A seed inside is cleared whatever it stands on, wall or not.
  if (!b.InBoard(seed)) return cleared;
  auto open = [&](int x, int y) {
    // The bounds come first, since the bit lookups after them need a cell on the board.
    return x >= 0 && y >= 0 && x < b.Cols && y < b.Rows && !b.Edges->GetBit(x, y) &&
           b.Scratch->GetBit(x, y) && !cleared[size_t(y) * b.Cols + x];
  };
  std::deque<TPoint> todo{seed};
  cleared[size_t(seed.Y) * b.Cols + seed.X] = true;
  while (!todo.empty()) {
    const TPoint p = todo.front();
    todo.pop_front();
    for (TPoint d : {TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{0, -1}}) {
      if (open(p.X + d.X, p.Y + d.Y)) {
        cleared[size_t(p.Y + d.Y) * b.Cols + p.X + d.X] = true;
        todo.push_back({p.X + d.X, p.Y + d.Y});
      }
    }
  }
  return cleared;
}

TEST(FloodClear, MatchesThePlainDescriptionOnRandomGrids) {
  rtl::RandSeedGuard guard;
  rtl::Randomize(12345);
  for (int round = 0; round < 200; ++round) {
    const int cols = 3 + rtl::Random(70), rows = 3 + rtl::Random(30);
    TQixBoard b;
    ASSERT_EQ(b.Setup(cols * 2, rows * 2, 2, false), S_OK);
    // Wall density varies per round from 0 to 69 percent, from open fields to scattered pockets.
    const int density = rtl::Random(70);
    b.Scratch->Fill(255);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        if (rtl::Random(100) < density) b.Edges->SetBit(x, y, true);
        // Cells that are already clear stop the fill just as walls do.
        if (rtl::Random(100) < 10) b.Scratch->SetBit(x, y, false);  // earlier floods
      }
    // Seeds anywhere, the ring and walls included, and a few outside.
    const TPoint seed{rtl::Random(cols + 2) - 1, rtl::Random(rows + 2) - 1};
    const std::vector<bool> want = ReferenceFill(b, seed);
    // A copy, because FloodClear changes Scratch in place and the result depends on which cells
    // were set before.
    TBitField before = *b.Scratch;
    b.FloodClear(seed);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        const bool expect = before.GetBit(x, y) && !want[size_t(y) * cols + x];
        ASSERT_EQ(b.Scratch->GetBit(x, y), expect)
            << "round " << round << " cell " << x << "," << y << " seed " << seed.X << "," << seed.Y;
      }
    // Spare bits after the last cell stay as they were.
    EXPECT_EQ(b.Scratch->Bits.back() >> 31, before.Bits.back() >> 31);
  }
}

TEST(FloodClear, SeedsOnTheRingAndOutside) {
  MapBoard m({"#####",
              "#...#",
              "#.#.#",
              "#####"});
  TQixBoard& b = m.Board;
  // Taken as a plain index, (5, 1) would be 10, the first cell of row 2. The unchanged count of 20
  // shows that coordinates are tested before an index is formed.
  for (TPoint outside : {TPoint{-1, 0}, TPoint{5, 1}, TPoint{2, 4}, TPoint{0, -1}}) {
    b.Scratch->Fill(255);
    b.FloodClear(outside);
    EXPECT_EQ(b.Scratch->CountCells(), 20) << outside.X << "," << outside.Y;
  }
  b.Scratch->Fill(255);
  b.FloodClear({0, 0});  // corner: only itself
  EXPECT_EQ(b.Scratch->CountCells(), 19);
  b.Scratch->Fill(255);
  b.FloodClear({4, 1});  // right ring: itself and the open region beside it
  // One for the seed and five for the open cells around the inner wall at (2, 2), which keeps its
  // bit.
  EXPECT_EQ(b.Scratch->CountCells(), 20 - 1 - 5);
  EXPECT_FALSE(b.Scratch->GetBit(1, 2));
  EXPECT_TRUE(b.Scratch->GetBit(2, 2));
}

TEST(FloodClear, DeepSerpentineNeedsNoCallStack) {
  // One-cell corridors running up and down: one run per cell, 60000 cells long.
  TQixBoard b;
  const int cols = 401, rows = 301;
  ASSERT_EQ(b.Setup(cols, rows, 1, false), S_OK);
  // Walls on the even columns leave a gap at the bottom for x = 2, at the top for x = 4, and so
  // on. The only way through goes down one corridor and up the next: 200 corridors of 299 cells
  // plus 199 gaps, 59999 in all.
  for (int x = 2; x < cols - 1; x += 2)
    for (int y = 1; y < rows - 1; ++y)
      if (!((x / 2) % 2 == 1 ? y == rows - 2 : y == 1)) b.Edges->SetBit(x, y, true);
  b.Scratch->Fill(255);
  b.FloodClear({1, 1});
  const int64_t open = int64_t(cols) * rows - b.Edges->CountCells();
  // Exactly the wall cells may keep their bits, so a fill that gave up part of the way would show
  // here.
  EXPECT_EQ(b.Scratch->CountCells(), int64_t(cols) * rows - open);
  // Lies in the last corridor, at the far end from the seed.
  EXPECT_FALSE(b.Scratch->GetBit(cols - 2, rows - 2));
}

}  // namespace
