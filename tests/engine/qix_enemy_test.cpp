/*
 * Drives field enemies over small drawn boards, checks where each move ends, and finishes with one
 * long mixed run of the engine. The enemy tests place an enemy with AddEnemy, call Move or Restart
 * themselves and read the result from the enemy and from Contacts, which listens through the
 * board's recorder. Bounces draw from the shared generator rtl::Rand, so the tests save its seed
 * before a move and replay the draws to get the expected values. Cells are 4 px wide, which puts
 * the centre of cell 10 at 42 px.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "QixTestBoard.h"
#include "rtl/Random.h"

namespace {
using qixtest::MapBoard;
using Lines = std::vector<std::string>;

// An open board of 20 x 20 cells (80 x 80 px); the player rests on the ring at (0, 0).
Lines OpenMap(int n = 20) {
  Lines rows(n, "#" + std::string(n - 2, '.') + "#");
  rows.front() = rows.back() = std::string(n, '#');
  return rows;
}

// The start cell, speed and radius are set before the board gets the object, because adding it
// already places it on its start cell. The heading is written afterwards so that the test's value
// stands. The board owns the enemy; the returned pointer lives no longer than m.
TQixFieldEnemy* AddEnemy(MapBoard& m, TPoint cell, TQixVector heading, float speed) {
  auto e = std::make_unique<TQixFieldEnemy>();
  e->StartCell = cell;
  e->Speed = speed;
  e->Radius = 2;
  auto* raw = static_cast<TQixFieldEnemy*>(m.Board.AddObject(std::move(e)));
  raw->Heading = heading;
  return raw;
}

// Copies what the events carry, since info is an untyped pointer whose real type depends on the
// kind. The handler captures this, so the object must stay put and outlive the moves it records.
struct Contacts {
  std::vector<uint8_t> Kinds;
  std::vector<TQixWallInfo> Walls;
  std::vector<TQixBumpInfo> Bumps;
  std::vector<TQixMovable*> Hits;
  void Attach(MapBoard& m) {
    m.Rec.Extra = [this](uint8_t kind, void* info) {
      Kinds.push_back(kind);
      if (kind == qeWallBounce || kind == qeTrailHit) Walls.push_back(*static_cast<TQixWallInfo*>(info));
      if (kind == qeEnemyBump) Bumps.push_back(*static_cast<TQixBumpInfo*>(info));
      if (kind == qePlayerHit) Hits.push_back(*static_cast<TQixMovable**>(info));
    };
  }
};

TEST(FieldEnemy, ResetDrawsAUnitHeading) {
  rtl::Randomize(99);
  const float x = static_cast<float>(rtl::RandomReal() * 2 - 1);
  const float y = static_cast<float>(rtl::RandomReal() * 2 - 1);
  rtl::Randomize(99);
  MapBoard m(OpenMap());
  auto* e = AddEnemy(m, {10, 10}, {0, 0}, 0);
  e->Restart();
  // The two expected values are the first draws after seeding, x before y, so the seed is set
  // again right before the restart that is checked.
  rtl::Randomize(99);
  e->Restart();  // Restart draws the same way
  EXPECT_EQ(e->Heading, VecNormalize(Vector(x, y)));
  EXPECT_EQ(e->Pos, m.Board.CellCenter(Point(10, 10)));
}

TEST(FieldEnemy, BouncesOffAWallWithJitterAfterTheEvent) {
  for (bool onTrail : {false, true}) {
    MapBoard m(OpenMap());
    Contacts c;
    c.Attach(m);
    if (onTrail) {
      m.Player->Drawing = true;
      m.Player->Trail->SetBit(15, 10, true);
    }
    auto* e = AddEnemy(m, {10, 10}, {1, 0}, 40);
    uint32_t seedAtEvent = 0;
    auto inner = m.Rec.Extra;
    m.Rec.Extra = [&](uint8_t k, void* i) {
      seedAtEvent = rtl::Rand.RandSeed;
      inner(k, i);
    };
    const uint32_t before = rtl::Rand.RandSeed;
    e->Move(1);  // 40 px to the right: the wall is 32 px away (centre 42, radius 2)
    ASSERT_EQ(c.Kinds, std::vector<uint8_t>{onTrail ? qeTrailHit : qeWallBounce});
    EXPECT_EQ(c.Walls[0].Enemy, e);
    EXPECT_EQ(c.Walls[0].Cell, onTrail ? Point(15, 10) : Point(19, 10));
    EXPECT_EQ(seedAtEvent, before);  // the jitter is drawn after the event
    rtl::Rand.RandSeed = before;
    const long double a = static_cast<float>(rtl::RandomReal() * 0.2L - 0.1L);
    // Pins one draw to the step seed * 134775813 + 1 modulo 2^32, the formula the nine-sweep test
    // uses to count draws.
    EXPECT_EQ(rtl::Rand.RandSeed, before * 134775813u + 1u);
    // Mirror image about the normal (-1, 0) turned by the jitter.
    EXPECT_NEAR(e->Heading.X, -std::cos(2 * a), 1e-5);
    // With the normal turned to (-cos a, -sin a), reflecting (1, 0) gives (1 - 2 cos^2 a, -2 sin a
    // cos a), which is (-cos 2a, -sin 2a).
    EXPECT_NEAR(e->Heading.Y, -std::sin(2 * a), 1e-5);
    const float wallX = onTrail ? 60 : 76;
    // At the wall the centre halts at 76 - 2 - 0.3 = 73.7 after 31.7 px and flies the other 8.3 px
    // back. At the trail it halts at 57.7 and 24.3 px remain. The back-off is not lost: it
    // lengthens the rest.
    const float stop = wallX - 2 - 0.3f;  // back-off 0.15 radius units
    const float rest = 40 - (stop - 42);
    EXPECT_NEAR(e->Pos.X, stop - rest * std::cos(2 * a), 1e-3);
    EXPECT_EQ(e->Cell, m.Board.PixelToCell(e->Pos));
    EXPECT_EQ(e->PixelPos, m.Board.RoundPoint(e->Pos));
  }
}

TEST(FieldEnemy, ExchangesVelocityWithAnotherEnemy) {
  MapBoard m(OpenMap());
  Contacts c;
  c.Attach(m);
  auto* a = AddEnemy(m, {5, 10}, {1, 0}, 40);
  auto* b = AddEnemy(m, {12, 10}, {0, 0}, 40);
  const uint32_t before = rtl::Rand.RandSeed;
  a->Move(1);  // 40 px; b sits 28 px away, touching after 24
  ASSERT_EQ(c.Kinds, std::vector<uint8_t>{qeEnemyBump});
  EXPECT_EQ(c.Bumps[0].Enemy, a);
  EXPECT_EQ(c.Bumps[0].Other, b);
  EXPECT_EQ(rtl::Rand.RandSeed, before);  // no draw without a wall
  // Head on: the mover stops, the other takes its heading.
  EXPECT_EQ(a->Heading, Vector(0, 0));
  EXPECT_EQ(b->Heading, Vector(1, 0));
  // The circles touch with their centres 2 + 2 = 4 px apart, so the mover flies 24 px less the 0.3
  // back-off and ends at 45.7. The rest of its 40 px is dropped because its heading is now zero.
  // The other enemy gains a heading but is not moved by this call.
  EXPECT_NEAR(a->Pos.X, 22 + 24 - 0.3f, 1e-4);
  EXPECT_EQ(b->Pos, m.Board.CellCenter(Point(12, 10)));
}

// An enemy that already overlaps another reports no bump and is not held: it flies its full 8 *
// 0.5 = 4 px, from 42 to 46.
TEST(FieldEnemy, OverlappingEnemiesPassThroughEachOther) {
  MapBoard m(OpenMap());
  Contacts c;
  c.Attach(m);
  auto* a = AddEnemy(m, {10, 10}, {1, 0}, 8);
  AddEnemy(m, {10, 10}, {0, 0}, 8);
  a->Move(0.5f);
  EXPECT_TRUE(c.Kinds.empty());
  EXPECT_NEAR(a->Pos.X, 46, 1e-4);
}

TEST(FieldEnemy, HitsThePlayerAsIfItWalkedItsDirection) {
  // The player stands at (10, 5), 20 px above; the enemy flies 10 px up. It
  // reaches the player only because a player pointing down counts as moving.
  for (bool pointing : {false, true}) {
    Lines map = OpenMap();
    map[5][10] = 'P';
    MapBoard m(map);
    Contacts c;
    c.Attach(m);
    // The centres are 20 px apart and both radii are 2, which leaves a gap of 16 px. If each side
    // counts as covering 10 px, they meet after 8; against a player at rest the enemy falls 6 px
    // short.
    m.Player->Direction = pointing ? Point(0, 1) : Point(0, 0);
    auto* e = AddEnemy(m, {10, 10}, {0, -1}, 40);
    e->Move(0.25f);
    if (!pointing) {
      EXPECT_TRUE(c.Kinds.empty());
      continue;
    }
    ASSERT_EQ(c.Kinds, std::vector<uint8_t>{qePlayerHit});
    EXPECT_EQ(c.Hits[0], e);
    EXPECT_EQ(e->Heading, Vector(0, 1));
    EXPECT_EQ(m.Player->Heading, Vector(0, -1));  // the exchange gives the player a heading
    EXPECT_NEAR(e->Pos.Y, 42 - 7.7f + (10 - 7.7f), 1e-4);  // back-off, then the rest downwards
    EXPECT_EQ(m.Player->Pos, m.Board.CellCenter(Point(10, 5)));
  }
}

TEST(FieldEnemy, StopsAfterNineSweeps) {
  // A pocket of 2 x 2 cells: every sweep ends at a wall.
  MapBoard m({"####", "#..#", "#..#", "####"});
  Contacts c;
  c.Attach(m);
  // The pocket is 8 px across, so flying 10000 px would take far more than nine bounces. The cap
  // ends the move and drops the distance left over.
  auto* e = AddEnemy(m, {1, 1}, VecNormalize(Vector(1, 0.37f)), 10000);
  e->Radius = 1.5f;
  const uint32_t before = rtl::Rand.RandSeed;
  e->Move(1);
  EXPECT_EQ(c.Kinds.size(), 9u);
  uint32_t s = before;
  for (int i = 0; i < 9; ++i) s = s * 134775813u + 1u;
  EXPECT_EQ(rtl::Rand.RandSeed, s);  // one jitter per bounce
  EXPECT_TRUE(m.Board.InBoard(e->Cell));
  EXPECT_FALSE(m.Board.Edges->GetBitAt(e->Cell));
}

// A move of zero length wipes the heading, and giving the speed back does not restore it. The
// enemy then stays where it is until something sets Heading again.
TEST(FieldEnemy, ZeroLengthMoveLeavesZeroHeading) {
  MapBoard m(OpenMap());
  auto* e = AddEnemy(m, {10, 10}, {0.6f, 0.8f}, 0);
  const TQixVector start = e->Pos;
  e->Move(0.016f);
  EXPECT_EQ(e->Heading, Vector(0, 0));
  e->Speed = 50;
  e->Move(0.016f);
  EXPECT_EQ(e->Pos, start);
}

// ----------------------------------------------------------- a long random run

TEST(Engine, LongRandomRunKeepsEveryObjectOnTheBoard) {
  rtl::RandSeedGuard guard;
  rtl::Randomize(2024);
  // Steering has a generator of its own, so its draws do not shift those the engine takes from
  // rtl::Rand.
  std::mt19937 steer(7);
  TQixBoard b;
  const int n = 135;
  ASSERT_EQ(b.Setup(n * 4, n * 4, 4, false), S_OK);
  int claims = 0, cells = 0;
  float lastPercent = 0;
  b.OnCell = [&](const TRect& r, uint8_t) {
    ++cells;
    ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= b.Width && r.Bottom <= b.Height);
  };
  b.OnPercent = [&](float p) {
    ++claims;
    ASSERT_GE(p, lastPercent);
    ASSERT_LE(p, 100);
    lastPercent = p;
  };
  int deaths = 0;
  b.OnEvent = [&](uint8_t kind, void*) {
    if (kind == qeTrailCrossed || kind == qeTrailHit || kind == qePlayerHit) {
      // Drawing is read before AbortLine, because that call clears it.
      if (b.Player->Drawing) ++deaths;
      b.Player->AbortLine();
    }
  };
  auto add = [&](std::unique_ptr<TQixMovable> o, TPoint at, float speed, float radius) {
    o->StartCell = at;
    o->Speed = speed;
    o->Radius = radius;
    return static_cast<TQixMovable*>(b.AddObject(std::move(o)));
  };
  auto* player = static_cast<TQixPlayer*>(add(std::make_unique<TQixPlayer>(), {n / 2, 0}, 90, 4));
  for (int i = 0; i < 8; ++i)
    add(std::make_unique<TQixFieldEnemy>(), {20 + 12 * i, 30 + 9 * i}, 70 + 10 * i, 5);
  for (int j = 0; j < 5; ++j) add(std::make_unique<TQixHunter>(), {0, 10 + 20 * j}, 50, 4);

  for (int frame = 0; frame < 6000; ++frame) {
    if (frame % 7 == 0) player->SetDirection(static_cast<uint8_t>(steer() % 5));
    // Twelve of the frames last 0.25 s. In one of them the fastest enemy, at 140 px/s, flies 35
    // px, almost nine cells, which would expose a move that skips over walls.
    b.Update(frame % 500 == 0 ? 0.25f : 1.0f / 60);
    for (int i = 0; i < b.ObjectCount(); ++i) {
      auto* o = static_cast<TQixMovable*>(b.GetObject(i));
      ASSERT_TRUE(b.InBoard(o->Cell)) << "frame " << frame << " object " << i;
      ASSERT_TRUE(o->Pos.X >= 0 && o->Pos.X <= b.Width && o->Pos.Y >= 0 && o->Pos.Y <= b.Height);
      ASSERT_EQ(o->Cell, b.PixelToCell(o->Pos));
      if (dynamic_cast<TQixHunter*>(o)) {
        ASSERT_TRUE(b.Edges->GetBitAt(o->Cell));
      }
    }
    // A cut starts from claimed ground, so while drawing the player's cell may still be a claimed
    // one instead of trail.
    ASSERT_TRUE(player->Drawing ? (player->Trail->GetBitAt(player->Cell) ||
                                   b.Claimed->GetBitAt(player->Cell))
                                : b.Claimed->GetBitAt(player->Cell));
  }
  EXPECT_GT(claims, 3);
  EXPECT_GT(deaths, 0);
  EXPECT_GT(cells, 100);
  EXPECT_EQ(b.Percent, lastPercent);
}

}  // namespace
