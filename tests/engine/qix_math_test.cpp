/*
 * Checks the vector helpers and the two sweep routines that find where a moving circle first meets
 * a wall side or another circle. The segment sweep works in radius units: positions and velocities
 * are multiplied by E = 1 / R, so the circle has radius 1. A TQixCollision carries the motion in
 * and the nearest contact out, and it can be passed through several sweeps in a row. Found is 0
 * for no contact, 1 for a wall and 2 for another circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/QixMath.h"

namespace {

TEST(QixMath, VectorRoutines) {
  EXPECT_EQ(VecNormalize(Vector(0, 0)), Vector(0, 0));
  EXPECT_EQ(VecNormalize(Vector(3, 4)), Vector(0.6f, 0.8f));
  EXPECT_EQ(VecAdd(Vector(1, 2), Vector(3, -5)), Vector(4, -3));
  EXPECT_EQ(VecSub(Vector(1, 2), Vector(3, -5)), Vector(-2, 7));
  EXPECT_EQ(VecScale(Vector(1.5f, -2), 2), Vector(3, -4));
  EXPECT_EQ(VecLength(Vector(3, 4)), 5.0f);
  EXPECT_EQ(VecLengthSq(Vector(3, 4)), 25.0f);
  // The sum is formed before it is stored: single-precision products would cancel to 0.
  const float e = std::ldexp(1.0f, -13);
  // The first product is 1 - 2^-26, which a Single rounds to 1. Adding -1 would then give 0
  // instead of -2^-26.
  EXPECT_EQ(VecDot(Vector(1 + e, 1), Vector(1 - e, -1)), -std::ldexp(1.0f, -26));
  // A positive angle turns clockwise on the screen (y down).
  const TQixVector r = VecRotate(Vector(1, 0), static_cast<float>(std::numbers::pi / 2));
  EXPECT_NEAR(r.X, 0, 1e-7);
  EXPECT_FLOAT_EQ(r.Y, 1);
}

// For a step S of 1 or -1, the direction (x, y) becomes (-y * S, x * S). With y pointing down, S =
// 1 is a clockwise quarter turn: right, down, left, up.
TEST(QixMath, TurnDirection) {
  struct Case { TPoint D; int S; TPoint Want; };
  const Case cases[] = {
      {{1, 0}, 1, {0, 1}},  {{1, 0}, -1, {0, -1}}, {{0, 1}, 1, {-1, 0}},
      {{0, -1}, 1, {1, 0}}, {{-1, 0}, 1, {0, -1}}, {{0, 1}, -1, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnDirection(c.D, c.S), c.Want) << c.D.X << "," << c.D.Y << " s=" << c.S;
  }
}

TEST(QixMath, CirclesOverlapIsStrict) {
  EXPECT_FALSE(CirclesOverlap(Vector(0, 0), Vector(2, 0), 1, 1));
  EXPECT_TRUE(CirclesOverlap(Vector(0, 0), Vector(1.999f, 0), 1, 1));
  EXPECT_FALSE(CirclesOverlap(Vector(0, 0), Vector(3, 4), 2, 3));
  EXPECT_TRUE(CirclesOverlap(Vector(0, 0), Vector(3, 4), 2, 3.01f));
}

TEST(QixMath, LowestRootTakesStrictBounds) {
  struct Case { float A, B, C, MaxT; bool Found; float Root; };
  // For 1, -3, 2 the roots are 1 and 2. A limit of 1.5 still admits the root 1, but a limit of
  // exactly 1 refuses it. With A = 0 the answer is no root, even though the linear equation has
  // one at 2/3.
  const Case cases[] = {
      {1, -3, 2, 5, true, 1},      {1, -3, 2, 1.5f, true, 1}, {1, -3, 2, 1, false, 0},
      {0, -3, 2, 5, false, 0},     {1, 0, 1, 5, false, 0},    // no real root
      {1, 1, -2, 5, true, 1},      // roots -2 and 1: only 1 lies above 0
      {1, -5, 6, 2.5f, true, 2},   // roots 2 and 3
  };
  for (const Case& c : cases) {
    // A start value that no row expects, so a root reported as found but never written fails the
    // comparison.
    float root = -99;
    EXPECT_EQ(LowestRoot(c.A, c.B, c.C, c.MaxT, root), c.Found) << c.A << " " << c.B << " " << c.C;
    if (c.Found) {
      EXPECT_EQ(root, c.Root);
    }
  }
}

// The top side of a wall cell from (0, 0) to (4, 0): outward normal (0, -1).
const TQixVector kP1{0, 0}, kP2{4, 0};

// With R and E both 1, pixels and radius units coincide and the distances in the tables can be
// read off directly.
TQixCollision Unit(TQixVector base, TQixVector vel) {
  TQixCollision p;
  p.Base = base;
  p.Vel = vel;
  p.R = 1;
  p.E = 1;
  return p;
}

TEST(QixMath, SweepCircleSegmentCases) {
  struct Case {
    const char* Name;
    TQixVector Base, Vel;
    uint8_t Found;
    float Distance;
    TQixVector Point;
  };
  // Distance is the way the centre travels. From y = -3 the circle touches the face at y = -1,
  // after 2, so a velocity of 1.5 is too short. In the embedded row the centre passes 0.5 above
  // the corner and touches it sqrt(1 - 0.25) = 0.866 before reaching it, hence 2 - 0.866 = 1.134.
  const Case cases[] = {
      {"straight down onto the face", {2, -3}, {0, 4}, 1, 2, {2, 0}},
      {"too short to reach", {2, -3}, {0, 1.5f}, 0, 0, {}},
      {"moving away", {2, -3}, {0, -4}, 0, 0, {}},
      {"touching and moving in: distance 0", {2, -1}, {0, 1}, 1, 0, {2, 0}},
      {"resting against the side", {2, -0.5f}, {0, 0}, 0, 0, {}},
      {"parallel at distance 1: not even the corners", {-3, -1}, {6, 0}, 0, 0, {}},
      // Embedded (parallel, closer than 1): only the corners count; P1 first.
      {"embedded, sliding into the corner", {-2, -0.5f}, {4, 0}, 1, 1.1339746f, {0, 0}},
      {"overlapping the face by more than the tolerance", {2, -0.5f}, {0, 1}, 0, 0, {}},
      {"within the tolerance past the end", {4.00005f, -3}, {0, 4}, 1, 2, {4.00005f, 0}},
  };
  for (const Case& c : cases) {
    TQixCollision p = Unit(c.Base, c.Vel);
    SweepCircleSegment(kP1, kP2, Point(7, 9), p);
    EXPECT_EQ(p.Found, c.Found) << c.Name;
    if (c.Found == 0 || p.Found == 0) continue;
    EXPECT_FLOAT_EQ(p.Distance, c.Distance) << c.Name;
    EXPECT_EQ(p.Point, c.Point) << c.Name;
    EXPECT_EQ(p.WallCell, Point(7, 9)) << c.Name;
  }
}

// A cell side at pixels (8, 8)-(12, 8) seen by a circle of radius 3: corners and
// positions are inexact in radius units, so every vector step that is stored as
// Singles (the contact point, the corner's Base - P) shows in the last bits.
TEST(QixMath, SweepStoresEachVectorStepAsSingles) {
  const float e = 1.0f / 3;
  const TQixVector p1 = VecScale(Vector(8, 8), e), p2 = VecScale(Vector(12, 8), e);
  struct Case {
    const char* Name;
    TQixVector BasePx, Vel;
    float Distance;
    TQixVector Point;
  };
  const Case cases[] = {
      {"plane contact", {10.8f, 3.89f}, {0, 1.5f}, 0x1.7ae148p-2f, {0x1.cccccep+1f, 0x1.555554p+1f}},
      {"embedded, corner contact", {4.13f, 7.25f}, {2.6f, 0}, 0x1.4979ecp-2f, p1},
  };
  for (const Case& c : cases) {
    TQixCollision p;
    p.Base = VecScale(c.BasePx, e);
    // Vel is already in radius units, unlike BasePx. The plane contact thus lies (8 - 3 - 3.89) /
    // 3 = 0.37 along the way.
    p.Vel = c.Vel;
    p.R = 3;
    p.E = e;
    SweepCircleSegment(p1, p2, Point(2, 2), p);
    ASSERT_EQ(p.Found, 1) << c.Name;
    EXPECT_EQ(p.Distance, c.Distance) << c.Name;
    EXPECT_EQ(p.Point, c.Point) << c.Name;
  }
}

// Passing one collision through several sweeps leaves the nearest contact, and an equal distance
// does not replace an earlier one. The order in which walls are swept therefore decides which cell
// is reported on a tie.
TEST(QixMath, SweepKeepsTheNearestAndTheFirstOfEqualContacts) {
  TQixCollision p = Unit({2, -3}, {0, 4});
  SweepCircleSegment(kP1, kP2, Point(1, 1), p);
  SweepCircleSegment(kP1, kP2, Point(2, 2), p);  // same distance: stays
  EXPECT_EQ(p.WallCell, Point(1, 1));
  SweepCircleSegment({0, -1}, {4, -1}, Point(3, 3), p);  // nearer
  EXPECT_EQ(p.WallCell, Point(3, 3));
  EXPECT_FLOAT_EQ(p.Distance, 1);
}

TEST(QixMath, SweepCircleCircleCases) {
  struct Case {
    const char* Name;
    float R;
    TQixVector OPos, OMove;
    bool Found;
    float Distance;
  };
  // WorldBase, WorldVel, OPos and OMove are in pixels, while Distance comes back in radius units.
  // With radius 2 the gap is 5 - 2 - 1 = 2 px, so the distance is 1. In the approaching row the
  // gap of 6 closes at 10 + 6 = 16 per move, so contact comes at 6/16 of the 10 px, or 3.75.
  const Case cases[] = {
      {"head on", 1, {5, 0}, {0, 0}, true, 3},
      {"head on, radius 2 (radius units)", 2, {5, 0}, {0, 0}, true, 1},
      {"other coming towards", 1, {8, 0}, {-6, 0}, true, 3.75f},  // meet after 6 of 16
      {"passes by", 1, {5, 3}, {0, 0}, false, 0},
      {"behind", 1, {-5, 0}, {0, 0}, false, 0},
      {"out of reach", 1, {20, 0}, {0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    TQixCollision p;
    p.WorldBase = {0, 0};
    p.WorldVel = {10, 0};
    p.R = c.R;
    p.E = 1 / c.R;
    auto* other = reinterpret_cast<TQixMovable*>(&p);  // only compared, never used
    SweepCircleCircle(other, c.OPos, c.OMove, 1, p);
    EXPECT_EQ(p.Found, c.Found ? 2 : 0) << c.Name;
    if (!c.Found || p.Found == 0) continue;
    EXPECT_NEAR(p.Distance, c.Distance, 1e-5) << c.Name;
    EXPECT_EQ(p.Other, other);
    EXPECT_EQ(p.OtherPos, VecScale(c.OPos, p.E)) << c.Name;
    EXPECT_EQ(p.OtherVel, VecScale(c.OMove, p.E)) << c.Name;
  }
}

}  // namespace
