// The play field without drawing: a grid of square cells with bit layers for
// walls and claimed ground, the objects on it, the claim of enclosed regions
// and the claimed percentage. Reports to the game through three events.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/QixMath.h"
#include "rtl/Types.h"

class TQixBoard;
class TQixMovable;
class TQixPlayer;

// OnCell kinds.
constexpr uint8_t ckClaimed = 0;  // the cell is claimed now
constexpr uint8_t ckTrail = 1;    // the cell joins the open cut
constexpr uint8_t ckLine = 2;     // a cell of the closed cut, painted as a line
constexpr uint8_t ckErase = 3;    // a cell of the dropped cut is restored

// OnEvent kinds, with what Info points to.
constexpr uint8_t qeTrailCrossed = 0;  // TPoint: the cell of the own cut
constexpr uint8_t qeTrailHit = 1;      // TQixWallInfo
constexpr uint8_t qePlayerHit = 2;     // TQixMovable*: the enemy
constexpr uint8_t qeEnemyBump = 3;     // TQixBumpInfo
constexpr uint8_t qeWallBounce = 4;    // TQixWallInfo
constexpr uint8_t qeHunterCatch = 5;   // TQixMovable*: the hunter

struct TQixWallInfo {
  TQixMovable* Enemy = nullptr;
  TPoint Cell;
};

struct TQixBumpInfo {
  TQixMovable* Enemy = nullptr;
  TQixMovable* Other = nullptr;
};

using TQixCellEvent = std::function<void(const TRect& R, uint8_t Kind)>;
using TQixPercentEvent = std::function<void(float Percent)>;
using TQixBoardEvent = std::function<void(uint8_t Kind, void* Info)>;

// One bit per cell, cell (X, Y) at bit X + Y * Width, least significant bit first.
// Only the word index is checked (range error).
class TBitField {
 public:
  std::vector<uint32_t> Bits;
  int32_t Width = 0;
  int32_t Height = 0;

  TBitField(int32_t AWidth, int32_t AHeight);

  void SetBit(int32_t X, int32_t Y, bool Value);
  bool GetBit(int32_t X, int32_t Y) const;
  bool GetBitAt(const TPoint& P) const { return GetBit(P.X, P.Y); }
  void Fill(uint8_t Value);
  void OrWith(const TBitField& Other);
  void AndNotWith(const TBitField& Other);
  // Set cells of the grid; the spare bits after the last cell do not count.
  int64_t CountCells() const;
  int32_t CellCount() const;
};

class TQixObject {
 public:
  TQixBoard* Board = nullptr;  // not owned

  virtual void Reset() = 0;
  virtual void Restart() = 0;
  virtual void Move(float Delta) = 0;
  virtual ~TQixObject() = default;

  void SetBoard(TQixBoard* B);
};

class TQixBoard {
 public:
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Cols = 0;
  int32_t Rows = 0;
  int32_t CellSize = 0;
  bool FreeWalk = false;
  std::unique_ptr<TBitField> Edges;
  std::unique_ptr<TBitField> Claimed;
  std::unique_ptr<TBitField> Scratch;
  TQixCellEvent OnCell;
  TQixPercentEvent OnPercent;
  TQixBoardEvent OnEvent;
  float Percent = 0;
  std::vector<std::unique_ptr<TQixObject>> Objects;
  TQixPlayer* Player = nullptr;

  TQixBoard() = default;
  TQixBoard(const TQixBoard&) = delete;
  TQixBoard& operator=(const TQixBoard&) = delete;
  ~TQixBoard();

  HRESULT Setup(int32_t AWidth, int32_t AHeight, int32_t ACellSize, bool AFreeWalk);
  void Restart();
  void Clear();
  // The board owns O from now on; O's Reset runs at once. Returns O.
  TQixObject* AddObject(std::unique_ptr<TQixObject> O);
  void Update(float Delta);
  void ClaimArea(const TBitField& Trail);
  void FloodClear(const TPoint& Seed);
  void DoEvent(uint8_t Kind, void* Info);
  int32_t ObjectCount() const { return static_cast<int32_t>(Objects.size()); }
  TQixObject* GetObject(int32_t I) const;

  TQixVector CellCenter(const TPoint& C) const;
  TPoint PixelToCell(const TQixVector& V) const;
  TPoint RoundPoint(const TQixVector& V) const;
  void ClampCell(TPoint& C) const;
  bool InBoard(const TPoint& C) const;
  // The player, which field enemies and hunters need (game error without one).
  TQixPlayer& RequirePlayer() const;
  // The rectangle of cell (X, Y) in board pixels, as OnCell receives it.
  TRect CellRect(int32_t X, int32_t Y) const;
  // OnCell for every set cell of Field, row by row from the top.
  void ReportCells(const TBitField& Field, uint8_t Kind);

 private:
  void MarkRing();
  void RequireLayers() const;
  // A row span still to scan: cells X1..X2 of row Y, entered from row Y - DY.
  struct TFloodSpan {
    int32_t X1, X2, Y, DY;
  };
  std::vector<TFloodSpan> FloodStack;  // pending spans of the fill, reused
  std::vector<uint32_t> FloodOpen;     // open cells the fill has not reached yet
};
