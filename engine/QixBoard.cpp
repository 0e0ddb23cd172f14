#include "engine/QixBoard.h"

#include <algorithm>
#include <bit>

#include "engine/QixMovable.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"

namespace {
using LD = long double;

// Word and bit of a bit index; only the word index is checked.
template <typename Words>
inline auto& WordOf(Words& Bits, int32_t I, uint32_t& Mask) {
  const int32_t W = I / 32;
  if (W < 0 || static_cast<size_t>(W) >= Bits.size()) rtl::RaiseRange();
  Mask = 1u << (static_cast<uint32_t>(I) & 31u);
  return Bits[static_cast<size_t>(W)];
}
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
  return (WordOf(Bits, rtl::CheckedAdd(X, rtl::CheckedMul(Y, Width)), Mask) & Mask) != 0;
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
  // Visit only the set bits, row by row from the top and each row left to right,
  // finding them by counting trailing zeros. The word is read again after each
  // handler, as a cell-by-cell scan would see any change it makes. The grid is
  // Width x Height pixels, so no rectangle below can overflow.
  const int32_t CS = CellSize;
  const uint32_t* Bits = Field.Bits.data();
  for (int32_t Y = 0; Y < Rows; ++Y) {
    const int64_t RowStart = int64_t(Y) * Cols, RowEnd = RowStart + Cols;
    const int32_t Top = Y * CS, Bottom = Top + CS;
    // The row in pieces of one word each.
    for (int64_t I = RowStart; I < RowEnd;) {
      const int64_t W = I >> 5;
      const int64_t PieceEnd = std::min((W + 1) * 32, RowEnd);
      const uint32_t Piece = (~0u << (I & 31)) & (~0u >> (31 - ((PieceEnd - 1) & 31)));
      const int64_t Base = W * 32 - RowStart;
      for (uint32_t B = Bits[W] & Piece; B != 0;) {
        const int Bit = std::countr_zero(B);
        const int32_t Left = static_cast<int32_t>(Base + Bit) * CS;
        OnCell(TRect{Left, Top, Left + CS, Bottom}, Kind);
        B = Bits[W] & Piece & (~1u << Bit);
      }
      I = PieceEnd;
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
// and vertical steps through cells that are not walls and still set. The fill
// works on a layer of the open cells not yet reached, scans whole runs of a row
// word by word, and keeps the spans still to scan on an explicit stack, so no
// region shape can exhaust the call stack. Cells outside the grid count as walls.

namespace {

struct TOpenView {
  uint32_t* W;

  bool Test(int64_t I) const { return (W[I >> 5] >> (I & 31)) & 1u; }
  void Reset(int64_t I) const { W[I >> 5] &= ~(1u << (I & 31)); }
  // Bits I, I + 1 and I + 2 as bits 0 to 2; I + 2 must be a cell of the layer.
  uint32_t Three(int64_t I) const {
    const uint32_t S = static_cast<uint32_t>(I & 31);
    uint64_t Pair = W[I >> 5];
    if (S > 29) Pair |= uint64_t(W[(I >> 5) + 1]) << 32;
    return static_cast<uint32_t>(Pair >> S) & 7u;
  }

  // First clear index in [From, End), or End.
  int64_t NextClear(int64_t From, int64_t End) const {
    for (int64_t I = From; I < End;) {
      const int64_t Wd = I >> 5;
      const uint32_t B = ~W[Wd] & (~0u << (I & 31));
      if (B != 0) return std::min(Wd * 32 + std::countr_zero(B), End);
      I = (Wd + 1) * 32;
    }
    return End;
  }

  // First set index in [From, To], or To + 1.
  int64_t NextSet(int64_t From, int64_t To) const {
    for (int64_t I = From; I <= To;) {
      const int64_t Wd = I >> 5;
      const uint32_t B = W[Wd] & (~0u << (I & 31));
      if (B != 0) return std::min(Wd * 32 + std::countr_zero(B), To + 1);
      I = (Wd + 1) * 32;
    }
    return To + 1;
  }

  // Start of the run of set bits that reaches From (set), not below Begin.
  int64_t RunStart(int64_t From, int64_t Begin) const {
    for (int64_t I = From; I >= Begin;) {
      const int64_t Wd = I >> 5;
      const uint32_t B = ~W[Wd] & (~0u >> (31 - (I & 31)));
      if (B != 0) return std::max(Wd * 32 + 32 - std::countl_zero(B), Begin);
      I = Wd * 32 - 1;
    }
    return Begin;
  }

  // Clears [A, B].
  void ClearRun(int64_t A, int64_t B) const {
    const int64_t WA = A >> 5, WB = B >> 5;
    const uint32_t MA = ~0u << (A & 31), MB = ~0u >> (31 - (B & 31));
    if (WA == WB) {
      W[WA] &= ~(MA & MB);
      return;
    }
    W[WA] &= ~MA;
    for (int64_t Wd = WA + 1; Wd < WB; ++Wd) W[Wd] = 0;
    W[WB] &= ~MB;
  }
};

}  // namespace

void TQixBoard::FloodClear(const TPoint& Seed) {
  RequireLayers();
  if (!InBoard(Seed)) return;
  const size_t Words = Scratch->Bits.size();
  const int64_t C = Cols;
  if (Edges->Bits.size() != Words || Edges->Width != Cols || Scratch->Width != Cols ||
      int64_t(Words) * 32 < C * Rows)
    rtl::RaiseRange();
  uint32_t* S = Scratch->Bits.data();
  const uint32_t* E = Edges->Bits.data();
  FloodOpen.resize(Words);
  for (size_t W = 0; W < Words; ++W) FloodOpen[W] = S[W] & ~E[W];
  const TOpenView V{FloodOpen.data()};
  auto Push = [this](int64_t X1, int64_t X2, int32_t Y, int32_t DY) {
    FloodStack.push_back({static_cast<int32_t>(X1), static_cast<int32_t>(X2), Y, DY});
  };

  // The seed's run: the seed itself, a wall too, and the open cells on both sides.
  FloodStack.clear();
  {
    const int64_t Row = Seed.Y * C, I = Row + Seed.X;
    V.Reset(I);
    const int64_t L = (I > Row && V.Test(I - 1)) ? V.RunStart(I - 1, Row) : I;
    const int64_t R = V.NextClear(I + 1, Row + C) - 1;
    V.ClearRun(L, R);
    Push(L - Row, R - Row, Seed.Y - 1, -1);
    Push(L - Row, R - Row, Seed.Y + 1, 1);
  }

  while (!FloodStack.empty()) {
    const TFloodSpan Sp = FloodStack.back();
    FloodStack.pop_back();
    if (Sp.Y < 0 || Sp.Y >= Rows) continue;
    const int64_t Row = Sp.Y * C, A = Row + Sp.X1, B = Row + Sp.X2;
    int64_t Start;
    if (V.Test(A)) {
      Start = V.RunStart(A, Row);
      if (Start < A) Push(Start - Row, A - 1 - Row, Sp.Y - Sp.DY, -Sp.DY);  // overhang left
    } else {
      Start = V.NextSet(A, B);
    }
    while (Start <= B) {
      const int64_t End = V.NextClear(Start, Row + C) - 1;
      V.ClearRun(Start, End);
      if (End > B) Push(B + 1 - Row, End - Row, Sp.Y - Sp.DY, -Sp.DY);  // overhang right
      if (Start == End) {
        // A run of one cell: follow a one-cell-wide corridor row by row
        // without the stack as long as nothing opens beside it.
        const int64_t X = Start - Row;
        if (X > 0 && X + 1 < C) {
          // Inside the row: the cell and both its neighbours in one read.
          const int64_t Step = Sp.DY * C;
          int64_t J = Row + Step + X;
          for (int32_t NY = Sp.Y + Sp.DY; NY >= 0 && NY < Rows; NY += Sp.DY, J += Step) {
            const uint32_t Three = V.Three(J - 1);
            if ((Three & 2u) == 0) break;
            if ((Three & 5u) != 0) {
              Push(X, X, NY, Sp.DY);
              break;
            }
            V.Reset(J);
          }
        } else {
          for (int32_t Y = Sp.Y;;) {
            const int32_t NY = Y + Sp.DY;
            if (NY < 0 || NY >= Rows) break;
            const int64_t J = NY * C + X;
            if (!V.Test(J)) break;
            if ((X > 0 && V.Test(J - 1)) || (X + 1 < C && V.Test(J + 1))) {
              Push(X, X, NY, Sp.DY);
              break;
            }
            V.Reset(J);
            Y = NY;
          }
        }
      } else {
        Push(Start - Row, End - Row, Sp.Y + Sp.DY, Sp.DY);
      }
      Start = End + 2 <= B ? V.NextSet(End + 2, B) : B + 1;
    }
  }

  // Walls keep their scratch bit; open cells take what the fill left.
  for (size_t W = 0; W < Words; ++W) S[W] = (S[W] & E[W]) | FloodOpen[W];
  S[(Seed.Y * C + Seed.X) >> 5] &= ~(1u << ((Seed.Y * C + Seed.X) & 31));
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
