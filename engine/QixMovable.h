// Everything that moves on the board: the grid walkers (player and hunter),
// which step from cell centre to cell centre, and the field enemy, which flies
// freely and bounces by swept-circle tests.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/QixBoard.h"
#include "engine/QixMath.h"

class TQixMovable : public TQixObject {
 public:
  TPoint StartCell;    // where Reset places the object; set by the game
  TPoint Cell;         // the cell of Pos
  TQixVector Pos;      // centre in pixels
  TQixVector Target;   // centre of the cell being walked to
  TPoint PixelPos;     // Pos rounded to whole pixels; the sprite is drawn there
  TPoint Direction;    // grid direction of player and hunter
  TQixVector Heading;  // unit flight direction of a field enemy
  float LastDelta = 0; // Delta of the field enemy's current move
  float Speed = 0;     // pixels per second
  float Radius = 0;    // collision radius in pixels
  int32_t Tag = 0;     // the game's number of the object
  uint8_t Kind = 0;    // the game's sprite kind

  void Reset() override;
  void Restart() override;
  virtual void TargetReached() {}

  void GridMove(float Distance);
  void GridStep(float D);

  // Flight of the field enemy.
  void CollideMove(float Distance);
  void CollideWithWorld(TQixVector& B, TQixVector& V, int32_t Depth, TQixCollision& Packet);
  void CollideWalls(TQixCollision& Packet);
  void CollideMovables(TQixCollision& Packet);
};

class TQixPlayer : public TQixMovable {
 public:
  std::unique_ptr<TBitField> Trail;  // cells of the open cut
  bool Drawing = false;
  TPoint LineStart;   // the claimed cell the open cut set out from
  int32_t Steps = 0;  // cells entered since the direction last changed
  bool CanCut = false;
  bool Vulnerable = false;

  void Reset() override;
  void Restart() override;
  void Move(float Delta) override;
  void TargetReached() override;

  // 0 stop, 1 left, 2 right, 3 up, 4 down.
  void SetDirection(uint8_t Code);
  void StartLine();
  void CloseLine();
  void AbortLine();
};

class TQixFieldEnemy : public TQixMovable {
 public:
  void Reset() override;
  void Move(float Delta) override;
};

class TQixHunter : public TQixMovable {
 public:
  void Reset() override;
  void Move(float Delta) override;
  void TargetReached() override;
};
