#include "engine/QixBoard.h"

#include <algorithm>
#include <bit>

#include "engine/QixMovable.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"

namespace {
using LD = long double;

// Word and bit of a bit index; only the word index is checked.
inline uint32_t& WordOf(std::vector<uint32_t>& Bits, int32_t I, uint32_t& Mask) {
  const int32_t W = I / 32;
  if (W < 0 || static_cast<size_t>(W) >= Bits.size()) rtl::RaiseRange();
  Mask = 1u << (static_cast<uint32_t>(I) & 31u);
  return Bits[static_cast<size_t>(W)];
}

inline bool BitAt(const uint32_t* Words, int64_t I) { return (Words[I >> 5] >> (I & 31)) & 1u; }
}  // namespace

// ---------------------------------------------------------------- TBitField

TBitField::TBitField(int32_t AWidth, int32_t AHeight) : Width(AWidth), Height(AHeight) {
  // Rounded half up to even: one spare word when the cells fill an odd number of words exactly.
  const int32_t Count = rtl::Round(LD(AWidth) * AHeight / 32 + 0.5L);
  if (Count < 0) rtl::RaiseRange();
  Bits.assign(static_cast<size_t>(Count), 0u);
}

void TBitField::SetBit(int32_t X, int32_t Y, bool Value) {
  uint32_t Mask;
  uint32_t& W = WordOf(Bits, rtl::CheckedAdd(X, rtl::CheckedMul(Y, Width)), Mask);
  if (Value)
    W |= Mask;
  else
    W &= ~Mask;
}

bool TBitField::GetBit(int32_t X, int32_t Y) const {
  uint32_t Mask;
  auto& B = const_cast<std::vector<uint32_t>&>(Bits);
  return (WordOf(B, rtl::CheckedAdd(X, rtl::CheckedMul(Y, Width)), Mask) & Mask) != 0;
}

void TBitField::Fill(uint8_t Value) {
  if (Bits.empty()) rtl::RaiseRange();
  const uint32_t W = Value * 0x01010101u;
  for (uint32_t& B : Bits) B = W;
}

void TBitField::OrWith(const TBitField& Other) {
  const size_t N = std::min(Bits.size(), Other.Bits.size());
  for (size_t I = 0; I < N; ++I) Bits[I] |= Other.Bits[I];
  if (N < Bits.size()) rtl::RaiseRange();
}

void TBitField::AndNotWith(const TBitField& Other) {
  const size_t N = std::min(Bits.size(), Other.Bits.size());
  for (size_t I = 0; I < N; ++I) Bits[I] &= ~Other.Bits[I];
  if (N < Bits.size()) rtl::RaiseRange();
}

int32_t TBitField::CellCount() const { return rtl::CheckedMul(Width, Height); }

int64_t TBitField::CountCells() const {
  const int64_t Cells = std::max<int64_t>(int64_t(Width) * Height, 0);
  const size_t Full = std::min(static_cast<size_t>(Cells / 32), Bits.size());
  int64_t N = 0;
  for (size_t I = 0; I < Full; ++I) N += std::popcount(Bits[I]);
  const uint32_t Rest = static_cast<uint32_t>(Cells % 32);
  if (Rest != 0 && Full < Bits.size()) N += std::popcount(Bits[Full] & ((1u << Rest) - 1u));
  return N;
}

// --------------------------------------------------------------- TQixObject

void TQixObject::SetBoard(TQixBoard* B) {
  Board = B;
  Reset();
}

// ---------------------------------------------------------------- TQixBoard

TQixBoard::~TQixBoard() { Clear(); }

void TQixBoard::MarkRing() {
  for (int32_t X = 0; X < Cols; ++X) {
    Edges->SetBit(X, 0, true);
    Edges->SetBit(X, Rows - 1, true);
    Claimed->SetBit(X, 0, true);
    Claimed->SetBit(X, Rows - 1, true);
  }
  for (int32_t Y = 0; Y < Rows; ++Y) {
    Edges->SetBit(0, Y, true);
    Edges->SetBit(Cols - 1, Y, true);
    Claimed->SetBit(0, Y, true);
    Claimed->SetBit(Cols - 1, Y, true);
  }
}

HRESULT TQixBoard::Setup(int32_t AWidth, int32_t AHeight, int32_t ACellSize, bool AFreeWalk) {
  if (Edges) Clear();
  Width = AWidth;
  Height = AHeight;
  if (rtl::CheckedMod(AWidth, ACellSize) != 0 || rtl::CheckedMod(AHeight, ACellSize) != 0)
    return E_INVALIDARG;
  // An empty or negative grid cannot hold the ring.
  if (AWidth <= 0 || AHeight <= 0 || ACellSize < 0) return E_INVALIDARG;
  Cols = AWidth / ACellSize;
  Rows = AHeight / ACellSize;
  CellSize = ACellSize;
  FreeWalk = AFreeWalk;
  Edges = std::make_unique<TBitField>(Cols, Rows);
  Claimed = std::make_unique<TBitField>(Cols, Rows);
  Scratch = std::make_unique<TBitField>(Cols, Rows);
  MarkRing();
  Percent = 0;
  return S_OK;
}

void TQixBoard::RequireLayers() const {
  if (!Edges || !Claimed || !Scratch) rtl::RaiseGame("The board has not been set up");
}

TQixPlayer& TQixBoard::RequirePlayer() const {
  if (Player == nullptr) rtl::RaiseGame("The board holds no player");
  return *Player;
}

void TQixBoard::Restart() {
  RequireLayers();
  Edges->Fill(0);
  Claimed->Fill(0);
  MarkRing();
  Percent = 0;
  for (size_t I = 0; I < Objects.size(); ++I) Objects[I]->Restart();
}

void TQixBoard::Clear() {
  Edges.reset();
  Claimed.reset();
  Scratch.reset();
  for (auto& O : Objects) O.reset();
  Objects.clear();
  Player = nullptr;
}

TQixObject* TQixBoard::AddObject(std::unique_ptr<TQixObject> O) {
  TQixObject* Raw = O.get();
  Objects.push_back(std::move(O));
  Raw->SetBoard(this);
  if (auto* P = dynamic_cast<TQixPlayer*>(Raw)) Player = P;
  return Raw;
}

void TQixBoard::Update(float Delta) {
  const int32_t N = ObjectCount();
  for (int32_t I = 0; I < N; ++I) GetObject(I)->Move(Delta);
}

TQixObject* TQixBoard::GetObject(int32_t I) const {
  if (I < 0 || I >= ObjectCount()) rtl::RaiseRange();
  return Objects[static_cast<size_t>(I)].get();
}

void TQixBoard::DoEvent(uint8_t Kind, void* Info) {
  if (OnEvent) OnEvent(Kind, Info);
}

TRect TQixBoard::CellRect(int32_t X, int32_t Y) const {
  return {rtl::CheckedMul(X, CellSize), rtl::CheckedMul(Y, CellSize),
          rtl::CheckedMul(rtl::CheckedAdd(X, 1), CellSize),
          rtl::CheckedMul(rtl::CheckedAdd(Y, 1), CellSize)};
}

void TQixBoard::ReportCells(const TBitField& Field, uint8_t Kind) {
  const int64_t Cells = int64_t(Cols) * Rows;
  if (Field.Width != Cols || Cells <= 0 || int64_t(Field.Bits.size()) * 32 < Cells) {
    // Odd-sized field: cell by cell, with the field's own checks.
    for (int32_t Y = 0; Y < Rows; ++Y)
      for (int32_t X = 0; X < Cols; ++X)
        if (Field.GetBit(X, Y)) OnCell(CellRect(X, Y), Kind);
    return;
  }
  // Visit only the set bits, in index order (rows from the top, each left to
  // right). The word is read again after each handler, as a cell-by-cell
  // scan would see any change it makes.
  int32_t Y = 0;
  int64_t RowStart = 0;
  const size_t Words = static_cast<size_t>((Cells + 31) / 32);
  for (size_t W = 0; W < Words; ++W) {
    const int64_t Base = int64_t(W) * 32;
    uint32_t Valid = ~0u;
    if (Cells - Base < 32) Valid = (1u << (Cells - Base)) - 1u;
    uint32_t Pending = Field.Bits[W] & Valid;
    while (Pending != 0) {
      const int Bit = std::countr_zero(Pending);
      const int64_t I = Base + Bit;
      while (I >= RowStart + Cols) {
        RowStart += Cols;
        ++Y;
      }
      OnCell(CellRect(static_cast<int32_t>(I - RowStart), Y), Kind);
      const uint32_t Later = Bit == 31 ? 0u : (~0u << (Bit + 1));
      Pending = Field.Bits[W] & Valid & Later;
    }
  }
}

void TQixBoard::ClaimArea(const TBitField& Trail) {
  RequireLayers();
  Edges->OrWith(Trail);
  Scratch->Fill(255);
  for (size_t I = 0; I < Objects.size(); ++I)
    if (auto* Enemy = dynamic_cast<TQixFieldEnemy*>(Objects[I].get())) FloodClear(Enemy->Cell);
  Scratch->AndNotWith(*Claimed);
  ReportCells(*Scratch, ckClaimed);
  if (!FreeWalk) ReportCells(Trail, ckLine);
  Claimed->OrWith(*Scratch);
  const int64_t Count = Claimed->CountCells();
  Percent = static_cast<float>(LD(Count) / LD(rtl::CheckedMul(Cols, Rows)) * 100);
  OnPercent(Percent);
}

// ---------------------------------------------------------------- the fill
//
// Clears in Scratch the seed and every cell reachable from it by horizontal
// and vertical steps through cells that are not walls and still set. Works on
// whole runs of a row found word by word; pending runs wait on an explicit
// stack, so no region shape can exhaust the call stack. Cells outside the grid
// count as walls.

namespace {

struct TFillView {
  const uint32_t* E;  // walls
  uint32_t* S;        // scratch
  // A cell stops the walk when it is a wall or already cleared.
  uint32_t Blocked(int64_t W) const { return E[W] | ~S[W]; }

  // First blocked index in [From, End), or End.
  int64_t BlockedRight(int64_t From, int64_t End) const {
    int64_t I = From;
    while (I < End) {
      const int64_t W = I >> 5;
      const uint32_t B = Blocked(W) & (~0u << (I & 31));
      if (B != 0) return std::min(W * 32 + std::countr_zero(B), End);
      I = (W + 1) * 32;
    }
    return End;
  }

  // Last blocked index in [Begin, From], or Begin - 1.
  int64_t BlockedLeft(int64_t From, int64_t Begin) const {
    int64_t I = From;
    while (I >= Begin) {
      const int64_t W = I >> 5;
      const uint32_t B = Blocked(W) & (~0u >> (31 - (I & 31)));
      if (B != 0) return std::max(W * 32 + 31 - std::countl_zero(B), Begin - 1);
      I = W * 32 - 1;
    }
    return Begin - 1;
  }

  // Clears [A, B] in scratch.
  void ClearRun(int64_t A, int64_t B) const {
    const int64_t WA = A >> 5, WB = B >> 5;
    const uint32_t MA = ~0u << (A & 31), MB = ~0u >> (31 - (B & 31));
    if (WA == WB) {
      S[WA] &= ~(MA & MB);
      return;
    }
    S[WA] &= ~MA;
    for (int64_t W = WA + 1; W < WB; ++W) S[W] = 0;
    S[WB] &= ~MB;
  }
};

}  // namespace

void TQixBoard::FloodRow(int32_t Y, int32_t L, int32_t R) {
  if (Y < 0 || Y >= Rows) return;
  const uint32_t* E = Edges->Bits.data();
  const uint32_t* S = Scratch->Bits.data();
  const int64_t Row = int64_t(Y) * Cols;
  const int64_t A = Row + L, B = Row + R;
  const int64_t WA = A >> 5, WB = B >> 5;
  uint32_t Carry = 0;
  for (int64_t W = WA; W <= WB; ++W) {
    uint32_t Mask = ~0u;
    if (W == WA) Mask &= ~0u << (A & 31);
    if (W == WB) Mask &= ~0u >> (31 - (B & 31));
    const uint32_t Open = ~E[W] & S[W] & Mask;
    uint32_t Starts = Open & ~((Open << 1) | Carry);
    Carry = Open >> 31;
    while (Starts != 0) {
      const int64_t I = W * 32 + std::countr_zero(Starts);
      FloodStack.push_back({static_cast<int32_t>(I - Row), Y});
      Starts &= Starts - 1;
    }
  }
}

void TQixBoard::FloodClear(const TPoint& Seed) {
  RequireLayers();
  if (!InBoard(Seed)) return;
  if (Edges->Bits.size() != Scratch->Bits.size() || Edges->Width != Cols ||
      Scratch->Width != Cols || int64_t(Scratch->Bits.size()) * 32 < int64_t(Cols) * Rows)
    rtl::RaiseRange();
  const TFillView V{Edges->Bits.data(), Scratch->Bits.data()};

  FloodStack.clear();
  bool First = true;  // the seed itself is cleared even when it is a wall
  TFloodSeed Cur{Seed.X, Seed.Y};
  for (;;) {
    const int64_t Row = int64_t(Cur.Y) * Cols;
    const int64_t I = Row + Cur.X;
    if (First || !((V.Blocked(I >> 5) >> (I & 31)) & 1u)) {
      V.S[I >> 5] &= ~(1u << (I & 31));
      const int64_t L = V.BlockedLeft(I - 1, Row) + 1;
      const int64_t R = V.BlockedRight(I + 1, Row + Cols) - 1;
      V.ClearRun(L, R);
      FloodRow(Cur.Y - 1, static_cast<int32_t>(L - Row), static_cast<int32_t>(R - Row));
      FloodRow(Cur.Y + 1, static_cast<int32_t>(L - Row), static_cast<int32_t>(R - Row));
    }
    First = false;
    if (FloodStack.empty()) break;
    Cur = FloodStack.back();
    FloodStack.pop_back();
  }
}

// -------------------------------------------------------------- coordinates

TQixVector TQixBoard::CellCenter(const TPoint& C) const {
  return {static_cast<float>(LD(rtl::CheckedMul(C.X, CellSize)) + CellSize * 0.5L),
          static_cast<float>(LD(rtl::CheckedMul(C.Y, CellSize)) + CellSize * 0.5L)};
}

TPoint TQixBoard::PixelToCell(const TQixVector& V) const {
  return {rtl::Trunc(LD(V.X) / CellSize), rtl::Trunc(LD(V.Y) / CellSize)};
}

TPoint TQixBoard::RoundPoint(const TQixVector& V) const {
  return {rtl::Round(V.X), rtl::Round(V.Y)};
}

void TQixBoard::ClampCell(TPoint& C) const {
  if (C.X < 0) C.X = 0;
  if (C.X > Cols - 1) C.X = Cols - 1;
  if (C.Y < 0) C.Y = 0;
  if (C.Y > Rows - 1) C.Y = Rows - 1;
}

bool TQixBoard::InBoard(const TPoint& C) const {
  return 0 <= C.X && C.X < Cols && 0 <= C.Y && C.Y < Rows;
}
