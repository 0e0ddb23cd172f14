/*
 * Moves the pieces on the board in two ways. The player and the hunters go through GridMove, which
 * heads for Target in short steps and calls TargetReached at each cell centre to choose the next
 * cell. Field enemies go through CollideMove, which sweeps a circle against walls, the player's
 * open cut and other pieces, and sweeps again after each bounce. Both ways end by deriving
 * PixelPos and Cell from Pos. Reset reads the board, so the board must be set up first, and the
 * flight also needs a player on it.
 */
#include "engine/QixMovable.h"

#include <cmath>
#include <typeinfo>

#include "rtl/Numbers.h"
#include "rtl/Random.h"

namespace {
using LD = long double;

inline TPoint Add(TPoint A, TPoint B) {
  return {rtl::CheckedAdd(A.X, B.X), rtl::CheckedAdd(A.Y, B.Y)};
}
inline TPoint Neg(TPoint A) { return {rtl::CheckedSub(0, A.X), rtl::CheckedSub(0, A.Y)}; }

// A frame never walks more half-cell steps than this; only a distance far
// beyond any frame (or one that float subtraction can no longer shrink) meets it.
constexpr int32_t MaxGridSteps = 1 << 16;
}  // namespace

// ---------------------------------------------------------------- TQixMovable

void TQixMovable::Reset() {
  // Target starts equal to Pos, so the first step counts as an arrival and asks TargetReached for
  // a destination.
  Cell = StartCell;
  Pos = Board->CellCenter(Cell);
  PixelPos = Board->RoundPoint(Pos);
  Target = Pos;
}

void TQixMovable::Restart() {
  // Cleared before Reset, which is virtual: a hunter's or field enemy's Reset draws a new
  // Direction or Heading that clearing afterwards would wipe out.
  Direction = {0, 0};
  Heading = {0, 0};
  Reset();
}

void TQixMovable::GridMove(float Distance) {
  if (!std::isfinite(Distance)) return;
  const float Half = static_cast<float>(Board->CellSize * 0.5L);
  // Steps of at most half a cell reach no more than one target each: with cells of 8 pixels, 10
  // pixels are walked as 4, 4 and 2.
  for (int32_t N = 0; Distance > 0 && N < MaxGridSteps; ++N) {
    const float Step = Distance < Half ? Distance : Half;
    GridStep(Step);
    Distance = static_cast<float>(LD(Distance) - Step);
  }
}

void TQixMovable::GridStep(float D) {
  // With 1 pixel left and D = 4, the walker snaps to Target and goes on for 3 towards the new one.
  // If Target stays the same, L is 0 and it stands still.
  float L = VecLength(VecSub(Target, Pos));
  if (L < D) {
    Pos = Target;
    D = static_cast<float>(LD(D) - L);
    TargetReached();
    L = VecLength(VecSub(Target, Pos));  // the walker may have a new target now
  }
  const float Step = D < L ? D : L;
  Pos = VecAdd(Pos, VecScale(VecNormalize(VecSub(Target, Pos)), Step));
  PixelPos = Board->RoundPoint(Pos);
  Cell = Board->PixelToCell(Pos);
}

// ------------------------------------------------------------------ TQixPlayer

void TQixPlayer::Reset() {
  TQixMovable::Reset();
  Trail = std::make_unique<TBitField>(Board->Cols, Board->Rows);
  LineStart = Cell;
  CanCut = true;
  Vulnerable = true;
}

void TQixPlayer::Restart() {
  Trail.reset();
  Drawing = false;
  Steps = 0;
  TQixMovable::Restart();
}

void TQixPlayer::Move(float Delta) { GridMove(static_cast<float>(LD(Speed) * Delta)); }

void TQixPlayer::SetDirection(uint8_t Code) {
  static const TPoint Codes[5] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  if (Code > 4) return;  // not a direction
  const TPoint New = Codes[Code];
  if (Drawing) {
    if (Code == 0) return;
    if (New.X + Direction.X == 0 && New.Y + Direction.Y == 0) return;  // no turning back
  }
  if (!(New == Direction)) Steps = 0;
  Direction = New;
}

void TQixPlayer::TargetReached() {
  TQixBoard& B = *Board;
  TPoint Next = Add(B.PixelToCell(Target), Direction);
  B.ClampCell(Next);
  const bool NextClaimed = B.Claimed->GetBitAt(Next);
  if (!B.FreeWalk && NextClaimed && !B.Edges->GetBitAt(Next)) return;  // inside a claimed region
  if (!Drawing && !CanCut && !NextClaimed) return;
  Target = B.CellCenter(Next);
  if (Next == Cell) return;
  Steps = rtl::CheckedAdd(Steps, 1);
  if (!Drawing && !NextClaimed) {
    StartLine();
    // Cell is still the cell being left, so AbortLine can put the player back on it.
    LineStart = Cell;
  }
  if (Drawing) {
    if (Trail->GetBitAt(Next)) {
      TPoint Crossed = Next;
      B.DoEvent(qeTrailCrossed, &Crossed);
    } else if (B.Edges->GetBitAt(Next)) {
      // The cut closes as the edge cell is chosen as target, before the player gets there; that
      // cell is not in Trail.
      CloseLine();
    } else {
      Trail->SetBit(Next.X, Next.Y, true);
      B.OnCell(B.CellRect(Next.X, Next.Y), ckTrail);
    }
  }
}

void TQixPlayer::StartLine() {
  Trail->Fill(0);
  Drawing = true;
}

void TQixPlayer::CloseLine() {
  Board->ClaimArea(*Trail);
  // Must precede SetDirection, which refuses to stop while Drawing is set.
  Drawing = false;
  SetDirection(0);
}

void TQixPlayer::AbortLine() {
  if (!Drawing) return;
  Drawing = false;
  SetDirection(0);
  Cell = LineStart;
  Pos = Board->CellCenter(Cell);
  PixelPos = Board->RoundPoint(Pos);
  Target = Pos;
  Board->ReportCells(*Trail, ckErase);
}

// ------------------------------------------------------------------ TQixHunter

void TQixHunter::Reset() {
  TQixMovable::Reset();
  static const TPoint Dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  Direction = Dirs[rtl::Random(4)];
}

void TQixHunter::Move(float Delta) { GridMove(static_cast<float>(LD(Speed) * Delta)); }

void TQixHunter::TargetReached() {
  TQixBoard& B = *Board;
  TPoint C[4];
  C[0] = Direction;
  const int32_t S = rtl::Random(2) * 2 - 1;
  C[1] = TurnDirection(Direction, S);
  C[2] = Neg(C[1]);
  C[3] = Neg(Direction);
  const TPoint Here = B.PixelToCell(Target);

  // InBoard comes first because GetBit checks only the word index: X = -1 in row 1 would read the
  // last cell of row 0.
  auto IsRail = [&B](const TPoint& N) { return B.InBoard(N) && B.Edges->GetBitAt(N); };
  // The search starts at a random one of ahead and the two sides and wraps round, so I = 2 tries
  // 2, 0, 1. Turning back is the last resort.
  int32_t I = rtl::Random(3);
  int32_t Taken = -1;
  TPoint N;
  for (int32_t Try = 0; Try < 3 && Taken < 0; ++Try) {
    N = Add(Here, C[I]);
    if (IsRail(N))
      Taken = I;
    else
      I = (I + 1) % 3;
  }
  if (Taken < 0) {
    N = Add(Here, C[3]);
    if (IsRail(N)) Taken = 3;
  }
  if (Taken >= 0) {
    Direction = C[Taken];
    Target = B.CellCenter(N);
  }
  const TQixPlayer& P = B.RequirePlayer();
  if (CirclesOverlap(Pos, P.Pos, Radius, P.Radius)) {
    TQixMovable* Self = this;
    B.DoEvent(qeHunterCatch, &Self);
  }
}

// -------------------------------------------------------------- TQixFieldEnemy

void TQixFieldEnemy::Reset() {
  TQixMovable::Reset();
  const float X = static_cast<float>(rtl::RandomReal() * 2 - 1);
  const float Y = static_cast<float>(rtl::RandomReal() * 2 - 1);
  Heading = VecNormalize(Vector(X, Y));
}

void TQixFieldEnemy::Move(float Delta) {
  // CollideMovables needs the time step to work out how far the other pieces move.
  LastDelta = Delta;
  CollideMove(static_cast<float>(LD(Speed) * Delta));
}

// ------------------------------------------------------------------ the flight

namespace {
constexpr int32_t MaxDepth = 8;         // sweeps at depths 0 to 8
constexpr LD BackOff = 0.15L;           // radius units short of a contact
constexpr LD RestThreshold = 0.00001L;  // squared radius units
constexpr float Reflection = 2.0f;
}  // namespace

void TQixMovable::CollideMove(float Distance) {
  TQixCollision Packet;
  Packet.R = Radius;
  Packet.E = static_cast<float>(1 / LD(Radius));
  TQixVector B = VecScale(Pos, Packet.E);
  TQixVector V = VecScale(VecScale(Heading, Distance), Packet.E);
  CollideWithWorld(B, V, 0, Packet);
  Pos = VecScale(B, Packet.R);
  Heading = VecNormalize(VecScale(V, Packet.R));
  PixelPos = Board->RoundPoint(Pos);
  Cell = Board->PixelToCell(Pos);
}

void TQixMovable::CollideWithWorld(TQixVector& B, TQixVector& V, int32_t Depth,
                                   TQixCollision& Packet) {
  // Out of sweeps: the rest of the move is dropped, but V still gives the heading.
  if (Depth > MaxDepth) return;
  Packet.WorldBase = VecScale(B, Packet.R);
  Packet.WorldVel = VecScale(V, Packet.R);
  Packet.Base = B;
  Packet.Vel = V;
  Packet.Found = 0;
  CollideWalls(Packet);
  CollideMovables(Packet);
  if (Packet.Found == 0) {
    B = VecAdd(B, V);
    return;
  }
  // Leaves a gap before the next sweep: a contact at 2 is approached to 1.85, while one nearer
  // than 0.15 or an overlap moves nothing.
  Packet.Distance = static_cast<float>(LD(Packet.Distance) - BackOff);
  if (Packet.Distance < 0) Packet.Distance = 0;
  B = VecAdd(Packet.Base, VecScale(VecNormalize(V), Packet.Distance));

  TQixVector NewV;
  TQixBoard& Bd = *Board;
  if (Packet.Found == 2) {
    const TQixVector N = VecNormalize(VecSub(B, Packet.OtherPos));
    // Both pieces swap their velocity along N: V = (3, 0) and OtherVel = (-2, 0) with N = (-1, 0)
    // give P = -5, then (-2, 0) and (3, 0). Only the directions are kept.
    const float P = static_cast<float>(LD(VecDot(V, N)) - VecDot(Packet.OtherVel, N));
    NewV = VecNormalize(VecSub(V, VecScale(N, P)));
    Packet.OtherVel = VecAdd(Packet.OtherVel, VecScale(N, P));
    Packet.Other->Heading = VecNormalize(Packet.OtherVel);
    if (dynamic_cast<TQixPlayer*>(Packet.Other)) {
      TQixMovable* Self = this;
      Bd.DoEvent(qePlayerHit, &Self);
    } else {
      TQixBumpInfo Info{this, Packet.Other};
      Bd.DoEvent(qeEnemyBump, &Info);
    }
  } else {
    TQixWallInfo Info{this, Packet.WallCell};
    const TQixPlayer& P = Bd.RequirePlayer();
    // Drawing is tested first, since Trail keeps the bits of a finished cut until the next one
    // starts.
    const bool OnTrail = P.Drawing && P.Trail->GetBitAt(Packet.WallCell);
    Bd.DoEvent(OnTrail ? qeTrailHit : qeWallBounce, &Info);
    TQixVector N = VecNormalize(VecSub(B, Packet.Point));
    const float Angle = static_cast<float>(rtl::RandomReal() * 0.2L - 0.1L);
    N = VecRotate(N, Angle);
    // Mirrors V at the contact: V = (3, -4) with N = (0, 1) becomes (3, 4) before normalizing. N
    // was tilted by up to 0.1 radian, so equal hits can leave at different angles.
    NewV = VecNormalize(VecSub(V, VecScale(N, VecDot(N, V) * Reflection)));
  }

  // The new direction covers what is left of the move: length 3 after 1.85 leaves 1.15.
  V = VecScale(NewV, static_cast<float>(LD(VecLength(V)) - Packet.Distance));
  if (VecLengthSq(V) > RestThreshold)
    CollideWithWorld(B, V, Depth + 1, Packet);
  else
    V = NewV;  // the rest is dropped; its direction stays for the heading
}

void TQixMovable::CollideWalls(TQixCollision& Packet) {
  TQixBoard& B = *Board;
  const LD BX = Packet.WorldBase.X, BY = Packet.WorldBase.Y;
  const LD EX = BX + Packet.WorldVel.X, EY = BY + Packet.WorldVel.Y;
  float MinX = static_cast<float>((BX < EX ? BX : EX) - Radius);
  float MaxX = static_cast<float>((BX > EX ? BX : EX) + Radius);
  float MinY = static_cast<float>((BY < EY ? BY : EY) - Radius);
  float MaxY = static_cast<float>((BY > EY ? BY : EY) + Radius);
  if (MinX < 0) MinX = 0;
  // PixelToCell would give a column past the last: at width 80 and cell size 8, 80 gives 10, while
  // 76 gives 9.
  if (MaxX >= B.Width) MaxX = static_cast<float>(B.Width - B.CellSize * 0.5L);
  if (MinY < 0) MinY = 0;
  if (MaxY >= B.Height) MaxY = static_cast<float>(B.Height - B.CellSize * 0.5L);
  const TPoint CMin = B.PixelToCell(Vector(MinX, MinY));
  const TPoint CMax = B.PixelToCell(Vector(MaxX, MaxY));
  const float H = static_cast<float>(B.CellSize * 0.5L);
  const TQixPlayer* P = B.Player;
  const bool Cutting = P != nullptr && P->Drawing;
  const float E = Packet.E;

  for (int32_t Y = CMin.Y; Y <= CMax.Y; ++Y) {
    for (int32_t X = CMin.X; X <= CMax.X; ++X) {
      if (!(B.Edges->GetBit(X, Y) || (Cutting && P->Trail->GetBit(X, Y)))) continue;
      const TQixVector C = B.CellCenter(Point(X, Y));
      const float l = static_cast<float>(LD(C.X) - H), r = static_cast<float>(LD(C.X) + H);
      const float t = static_cast<float>(LD(C.Y) - H), b = static_cast<float>(LD(C.Y) + H);
      const TQixVector LT = VecScale(Vector(l, t), E), RT = VecScale(Vector(r, t), E);
      const TQixVector RB = VecScale(Vector(r, b), E), LB = VecScale(Vector(l, b), E);
      const TPoint Cell{X, Y};
      // Clockwise order makes each side's normal point outwards; reversed, an approaching circle
      // would pass as moving away.
      SweepCircleSegment(LT, RT, Cell, Packet);  // top
      SweepCircleSegment(RT, RB, Cell, Packet);  // right
      SweepCircleSegment(RB, LB, Cell, Packet);  // bottom
      SweepCircleSegment(LB, LT, Cell, Packet);  // left
    }
  }
}

void TQixMovable::CollideMovables(TQixCollision& Packet) {
  TQixBoard& B = *Board;
  for (int32_t I = 0; I < B.ObjectCount(); ++I) {
    TQixObject* O = B.GetObject(I);
    // Only pieces of exactly the same class collide here, which also makes the static_cast valid.
    if (O == this || typeid(*O) != typeid(*this)) continue;
    auto* M = static_cast<TQixMovable*>(O);
    // Pieces that already overlap are passed over, leaving them free to part.
    if (CirclesOverlap(Packet.WorldBase, M->Pos, Packet.R, M->Radius)) continue;
    const TQixVector Move =
        VecScale(M->Heading, static_cast<float>(LD(M->Speed) * LastDelta));
    SweepCircleCircle(M, M->Pos, Move, M->Radius, Packet);
  }
  // The player walks the grid, so its move comes from Direction, not Heading; an overlap with it
  // is not passed over.
  TQixPlayer* P = &B.RequirePlayer();
  const TQixVector Move =
      VecScale(Vector(static_cast<float>(P->Direction.X), static_cast<float>(P->Direction.Y)),
               static_cast<float>(LD(P->Speed) * LastDelta));
  SweepCircleCircle(P, P->Pos, Move, P->Radius, Packet);
}
