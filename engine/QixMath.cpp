/*
 * Supplies the vector arithmetic and swept-circle tests behind the moving pieces. The two sweep
 * routines share one TQixCollision and replace the stored contact only with a nearer one, so the
 * caller sets Found to 0 first and then tests walls and circles in turn. Segments are tested in
 * radius units, where the moving circle has radius 1; circles are tested in pixels and their
 * distance is scaled by E to compare.
 */
#include "engine/QixMath.h"

#include <cmath>

#include "rtl/Numbers.h"

namespace {
using LD = long double;

inline float F(LD v) { return static_cast<float>(v); }
inline LD Sq(LD v) { return v * v; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
}  // namespace

TQixVector Vector(float X, float Y) { return TQixVector{X, Y}; }

TQixVector VecAdd(TQixVector A, TQixVector B) {
  return {F(LD(A.X) + B.X), F(LD(A.Y) + B.Y)};
}

TQixVector VecSub(TQixVector A, TQixVector B) {
  return {F(LD(A.X) - B.X), F(LD(A.Y) - B.Y)};
}

TQixVector VecScale(TQixVector V, float S) { return {F(LD(V.X) * S), F(LD(V.Y) * S)}; }

// A zero vector comes back as zero, since its length is replaced by 1 before the division.
TQixVector VecNormalize(TQixVector V) {
  float L = F(std::sqrt(Sq(V.X) + Sq(V.Y)));
  if (L == 0) L = 1;
  return {F(LD(V.X) / L), F(LD(V.Y) / L)};
}

float VecDot(TQixVector A, TQixVector B) { return F(LD(A.X) * B.X + LD(A.Y) * B.Y); }

float VecLength(TQixVector V) { return F(std::sqrt(Sq(V.X) + Sq(V.Y))); }

float VecLengthSq(TQixVector V) { return F(Sq(V.X) + Sq(V.Y)); }

TQixVector VecRotate(TQixVector V, float Angle) {
  const LD s = std::sin(LD(Angle));
  const LD c = std::cos(LD(Angle));
  return {F(c * V.X - s * V.Y), F(s * V.X + c * V.Y)};
}

// D must be a unit step along one axis: (1, 0) with S = 1 gives (0, 1), and that gives (-1, 0).
// (0, 0) stays as it is.
TPoint TurnDirection(TPoint D, int32_t S) {
  if (D.X != 0) return {0, rtl::CheckedMul(D.X, S)};
  return {rtl::CheckedMul(rtl::CheckedSub(0, S), D.Y), 0};
}

bool CirclesOverlap(TQixVector A, TQixVector B, float RA, float RB) {
  return Sq(LD(A.X) - B.X) + Sq(LD(A.Y) - B.Y) < Sq(LD(RA) + RB);
}

// Root is written only on success. A = 1, B = -5, C = 4 has roots 1 and 4, so MaxT = 2 yields 1
// and MaxT = 1 yields nothing. With A and B both 0 the roots are NaN and fail every comparison.
bool LowestRoot(float A, float B, float C, float MaxT, float& Root) {
  const float Det = F(Sq(B) - 4 * LD(A) * C);
  if (Det < 0) return false;
  const float Q = F(std::sqrt(LD(Det)));
  float R1 = F((-LD(B) - Q) / (2 * LD(A)));
  float R2 = F((-LD(B) + Q) / (2 * LD(A)));
  if (R1 > R2) {
    const float T = R1;
    R1 = R2;
    R2 = T;
  }
  if (0 < R1 && R1 < MaxT) {
    Root = R1;
    return true;
  }
  if (0 < R2 && R2 < MaxT) {
    Root = R2;
    return true;
  }
  return false;
}

void SweepCircleSegment(TQixVector P1, TQixVector P2, const TPoint& Cell, TQixCollision& Packet) {
  // The normal points out of the cell only if its sides are passed clockwise on the screen: the
  // top side from left to right gives (0, -1).
  const TQixVector N = VecNormalize(Vector(F(LD(P2.Y) - P1.Y), F(LD(P1.X) - P2.X)));
  const float NV = VecDot(N, Packet.Vel);
  if (NV > 0) return;  // moving away from the outer face
  const float Dist = F(LD(VecDot(N, Packet.Base)) - VecDot(N, P1));

  bool Embedded = false;
  float T0 = 0;
  if (NV == 0) {
    if (Dist >= 1) return;
    Embedded = true;  // one-sided: far behind the line counts as embedded too
  } else {
    // Times when the centre is one radius from the line: Dist = 3 and NV = -4 give 1 and 0.5, so
    // the touch comes halfway through the sweep.
    T0 = F((-1 - LD(Dist)) / NV);
    float T1 = F((1 - LD(Dist)) / NV);
    if (T0 > T1) {
      const float T = T0;
      T0 = T1;
      T1 = T;
    }
    if (T0 > 1 || T1 < 0) return;
    if (T0 < 0) T0 = 0;
    if (T0 > 1) T0 = 1;
  }

  bool Found = false;
  float T = 1;
  TQixVector Contact;
  if (!Embedded) {
    const TQixVector Q = VecAdd(VecSub(Packet.Base, N), VecScale(Packet.Vel, T0));
    constexpr LD Tol = 0.0001L;
    if (LD(Min(P1.X, P2.X)) - Tol <= Q.X && Q.X <= LD(Max(P1.X, P2.X)) + Tol &&
        LD(Min(P1.Y, P2.Y)) - Tol <= Q.Y && Q.Y <= LD(Max(P1.Y, P2.Y)) + Tol) {
      Found = true;
      T = T0;
      Contact = Q;
    }
  }

  if (!Found) {
    const float A = VecLengthSq(Packet.Vel);
    // Corner hits solve |Base + t * Vel - P| = 1 for t. T is also the limit passed in, so the
    // second end wins only if it is hit earlier.
    for (const TQixVector& P : {P1, P2}) {
      // Base - P, its dot product and its squared length are each stored as Singles.
      const float B = F(2 * LD(VecDot(Packet.Vel, VecSub(Packet.Base, P))));
      const float C = F(LD(VecLengthSq(VecSub(P, Packet.Base))) - 1);
      float Root;
      if (LowestRoot(A, B, C, T, Root)) {
        T = Root;
        Found = true;
        Contact = P;
      }
    }
  }

  if (Found) {
    const float D = F(LD(VecLength(Packet.Vel)) * T);
    if (Packet.Found == 0 || D < Packet.Distance) {
      Packet.Found = 1;
      Packet.Distance = D;
      Packet.Point = Contact;
      Packet.WallCell = Cell;
    }
  }
}

void SweepCircleCircle(TQixMovable* Other, const TQixVector& OPos, const TQixVector& OMove,
                       float ORadius, TQixCollision& Packet) {
  const TQixVector D = VecSub(OPos, Packet.WorldBase);
  const TQixVector V = VecSub(Packet.WorldVel, OMove);
  const float S = F(LD(Packet.R) + ORadius);
  const float VSq = VecLengthSq(V);

  const float G = F(LD(VecLength(D)) - S);
  if (Sq(G) > VSq) return;  // gap (or overlap) larger than the relative move
  const TQixVector U = VecNormalize(V);
  const float DD = VecDot(U, D);
  // Also leaves when the relative move is zero, before its length is used as a divisor below.
  if (DD <= 0) return;  // not approaching
  const float Fd = F(LD(VecLengthSq(D)) - Sq(DD));
  const float SS = F(Sq(S));
  if (Fd >= SS) return;  // passes by
  // Travel along V until the centres are S apart: D = (13, 0), S = 5 and V = (10, 0) give 8, which
  // is 8/10 of the move.
  const float C = F(LD(DD) - std::sqrt(LD(SS) - Fd));
  if (Sq(C) > VSq) return;  // contact beyond this move

  const float Dist = F(LD(VecLength(Packet.WorldVel)) * C / VecLength(V) * Packet.E);
  if (Packet.Found == 0 || Dist < Packet.Distance) {
    Packet.Found = 2;
    Packet.Distance = Dist;
    Packet.Other = Other;
    Packet.OtherPos = VecScale(OPos, Packet.E);
    Packet.OtherVel = VecScale(OMove, Packet.E);
  }
}
