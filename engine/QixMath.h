// Two-dimensional arithmetic of the playfield: vectors, grid turns and the
// swept-circle tests the field enemies fly by. Every routine works in long
// double and stores each Single result as float. No state, no random draws.
#pragma once
#include <cstdint>

#include "rtl/Types.h"

class TQixMovable;

struct TQixVector {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TQixVector&, const TQixVector&) = default;
};

// One swept test of a moving circle; keeps the nearest contact found so far.
struct TQixCollision {
  TQixVector WorldBase;      // centre at the start of the sweep, pixels
  TQixVector WorldVel;       // displacement of the sweep, pixels
  float R = 0;               // radius, pixels
  TQixVector Base;           // WorldBase in radius units
  TQixVector Vel;            // WorldVel in radius units
  float E = 0;               // 1 / R
  uint8_t Found = 0;         // 0 none, 1 wall, 2 movable
  float Distance = 0;        // travel until the contact, radius units
  TQixVector Point;          // wall contact: point touched, radius units
  TPoint WallCell;           // wall contact: the wall cell
  TQixMovable* Other = nullptr;  // movable contact
  TQixVector OtherPos;       // its centre, radius units
  TQixVector OtherVel;       // its displacement, radius units
};

TQixVector Vector(float X, float Y);
TQixVector VecAdd(TQixVector A, TQixVector B);
TQixVector VecSub(TQixVector A, TQixVector B);
TQixVector VecScale(TQixVector V, float S);
TQixVector VecNormalize(TQixVector V);
float VecDot(TQixVector A, TQixVector B);
float VecLength(TQixVector V);
float VecLengthSq(TQixVector V);
// A positive angle turns clockwise on the screen (y points down).
TQixVector VecRotate(TQixVector V, float Angle);
// Quarter turn of a grid direction: S = +1 clockwise on the screen, -1 anticlockwise.
TPoint TurnDirection(TPoint D, int32_t S);
// Circles that only touch do not overlap.
bool CirclesOverlap(TQixVector A, TQixVector B, float RA, float RB);
// The smaller root of A t^2 + B t + C strictly between 0 and MaxT.
bool LowestRoot(float A, float B, float C, float MaxT, float& Root);
// Contact of the moving unit circle of Packet with the side P1-P2 of wall cell Cell.
void SweepCircleSegment(TQixVector P1, TQixVector P2, const TPoint& Cell, TQixCollision& Packet);
// Contact of the moving circle of Packet (pixels) with the moving circle of Other.
void SweepCircleCircle(TQixMovable* Other, const TQixVector& OPos, const TQixVector& OMove,
                       float ORadius, TQixCollision& Packet);
