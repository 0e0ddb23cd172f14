// The engine's costs: one frame of Update, and the claim of a worst-case
// serpentine region against a plain byte-per-cell breadth-first fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/QixBoard.h"
#include "engine/QixMovable.h"
#include "rtl/Random.h"

namespace {

constexpr int kCell = 4;

// The fields are filled in before the object is handed over, so the board receives it configured.
// The board takes ownership through the moved unique_ptr; the returned pointer is a plain view of
// the object and must not be deleted.
template <typename T>
T* Add(TQixBoard& b, TPoint at, float speed, float radius) {
  auto o = std::make_unique<T>();
  o->StartCell = at;
  o->Speed = speed;
  o->Radius = radius;
  return static_cast<T*>(b.AddObject(std::move(o)));
}

// The board is built once and carries its state from one iteration to the next, so the result is
// an average over a running simulation and not the cost of one fixed position. The fixed seed
// makes runs comparable.
void BM_UpdateFrame(benchmark::State& state) {
  rtl::Randomize(1);
  TQixBoard b;
  b.Setup(135 * kCell, 135 * kCell, kCell, false);
  b.OnCell = [](const TRect&, uint8_t) {};
  b.OnPercent = [](float) {};
  auto* player = Add<TQixPlayer>(b, {67, 0}, 90, 4);
  // The enemies are spread on a diagonal with rising speeds: i = 0 starts at cell (20, 30) with
  // speed 70, i = 7 at (104, 93) with 140, still inside the 135 x 135 board.
  for (int i = 0; i < 8; ++i) Add<TQixFieldEnemy>(b, {20 + 12 * i, 30 + 9 * i}, 70 + 10 * i, 5);
  for (int j = 0; j < 5; ++j) Add<TQixHunter>(b, {0, 10 + 20 * j}, 50, 4);
  player->SetDirection(2);  // walks the ring
  for (auto _ : state) b.Update(1.0f / 60);
  state.counters["objects"] = b.ObjectCount();
}
BENCHMARK(BM_UpdateFrame);

// A one-cell-wide corridor winding through the whole board, its walls being
// the cut just closed. Rows: long horizontal runs; Cols: runs of one cell.
struct Serpentine {
  int Cols, Rows;
  bool Vertical;
  std::vector<uint8_t> Wall;  // trail cells

  Serpentine(int cols, int rows, bool vertical) : Cols(cols), Rows(rows), Vertical(vertical) {
    Wall.assign(size_t(cols) * rows, 0);
    const int across = vertical ? cols : rows, along = vertical ? rows : cols;
    for (int k = 2; k <= across - 3; k += 2) {
      // The opening switches ends from wall to wall: k = 2 is open at along - 2, k = 4 at 1. A
      // fill therefore has to walk the full length of each run before it reaches the next.
      const int gap = (k / 2) % 2 == 1 ? along - 2 : 1;
      // The outermost cells stay 0 here, because the border ring is not part of the cut.
      for (int a = 1; a <= along - 2; ++a) {
        if (a == gap) continue;
        const int x = vertical ? k : a, y = vertical ? a : k;
        Wall[size_t(y) * cols + x] = 1;
      }
    }
  }
  int64_t Cells() const { return int64_t(Cols) * Rows; }
};

const int kSizes[][2] = {{135, 135}, {200, 150}, {400, 300}, {800, 600}, {1600, 1200}};

// Registers ten runs, the five sizes in both orientations. The benchmarks read them back as
// range(0) columns, range(1) rows and range(2) orientation.
void SizeArgs(benchmark::internal::Benchmark* b) {
  for (bool vertical : {false, true})
    for (const auto& s : kSizes) b->Args({s[0], s[1], vertical});
}

void Counters(benchmark::State& state, int64_t cells) {
  state.counters["cells"] = benchmark::Counter(double(cells));
  // The rate flag gives cells times iterations per second and kInvert turns that into seconds per
  // cell. At 135 x 135, 18225 cells, an iteration of 18.225 microseconds shows as 1 ns.
  state.counters["per_cell"] =
      benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate |
                                            benchmark::Counter::kInvert);
}

// The OnCell callback captures this, so a ClaimSetup must stay where it was constructed: a copied
// or moved one would still count into the old object.
struct ClaimSetup {
  Serpentine S;
  TQixBoard B;
  std::unique_ptr<TBitField> Trail;
  std::vector<uint32_t> Edges0, Claimed0;
  int64_t Reported = 0;

  explicit ClaimSetup(const benchmark::State& st)
      : S(int(st.range(0)), int(st.range(1)), st.range(2) != 0) {
    rtl::Randomize(1);
    B.Setup(S.Cols * kCell, S.Rows * kCell, kCell, false);
    B.OnCell = [this](const TRect&, uint8_t) { ++Reported; };
    B.OnPercent = [](float) {};
    Add<TQixPlayer>(B, {0, 0}, 0, 4);
    // The enemy stands in the first corridor run, at the same cell from which the flood and byte
    // fills start.
    Add<TQixFieldEnemy>(B, {1, 1}, 0, 2);
    Trail = std::make_unique<TBitField>(S.Cols, S.Rows);
    for (int y = 0; y < S.Rows; ++y)
      for (int x = 0; x < S.Cols; ++x)
        if (S.Wall[size_t(y) * S.Cols + x]) Trail->SetBit(x, y, true);
    // Taken after the board is set up and before any claim, so Restore can bring back the
    // untouched fields.
    Edges0 = B.Edges->Bits;
    Claimed0 = B.Claimed->Bits;
  }
  // Puts back these two bit fields and nothing else; other board state, such as Percent, keeps
  // what the last claim left.
  void Restore() {
    B.Edges->Bits = Edges0;
    B.Claimed->Bits = Claimed0;
  }
};

void BM_ClaimArea(benchmark::State& state) {
  ClaimSetup c(state);
  for (auto _ : state) {
    state.PauseTiming();
    // Without this each claim after the first would start from the board its predecessor left. The
    // pause keeps the copying out of the result.
    c.Restore();
    state.ResumeTiming();
    c.B.ClaimArea(*c.Trail);
  }
  Counters(state, c.S.Cells());
  state.counters["percent"] = c.B.Percent;
}
BENCHMARK(BM_ClaimArea)->Apply(SizeArgs)->Unit(benchmark::kMicrosecond);

void BM_FloodClear(benchmark::State& state) {
  ClaimSetup c(state);
  // The cut is merged into Edges once, ahead of the loop, so the timing leaves this step out.
  c.B.Edges->OrWith(*c.Trail);
  for (auto _ : state) {
    // The refill of Scratch is inside the timed part, so the figure covers it together with the
    // flood.
    c.B.Scratch->Fill(255);
    c.B.FloodClear({1, 1});
  }
  Counters(state, c.S.Cells());
}
BENCHMARK(BM_FloodClear)->Apply(SizeArgs)->Unit(benchmark::kMicrosecond);

// The usual way: a byte per cell, a queue of cells, four neighbours each.
struct ByteClaim {
  int Cols, Rows;
  std::vector<uint8_t> Grid;  // 0 open, 1 wall, 2 reached
  std::vector<uint8_t> Claimed;
  std::vector<int32_t> Queue;

  ByteClaim(int cols, int rows) : Cols(cols), Rows(rows) {
    Grid.assign(size_t(cols) * rows, 0);
    Claimed.assign(size_t(cols) * rows, 0);
    // One slot per cell is enough, since Fill marks a cell before queueing it and so queues it at
    // most once.
    Queue.resize(size_t(cols) * rows);
  }
  // There are no bounds checks: the seed must be an inner cell and the outer ring must be wall, or
  // a neighbour index could leave the grid. With 135 columns, seed 136 looks at 135, 137, 1 and
  // 271; 135 and 1 are ring cells and stop it there.
  void Fill(int32_t seed) {
    size_t head = 0, tail = 0;
    Grid[seed] = 2;
    Queue[tail++] = seed;
    while (head < tail) {
      const int32_t i = Queue[head++];
      for (int32_t n : {i - 1, i + 1, i - Cols, i + Cols}) {
        if (Grid[n] == 0) {
          Grid[n] = 2;
          Queue[tail++] = n;
        }
      }
    }
  }
};

// The ring is marked as wall to contain Fill, and as claimed so that it counts towards the
// percentage without being reported.
ByteClaim MakeByteClaim(const Serpentine& s) {
  ByteClaim bc(s.Cols, s.Rows);
  for (int y = 0; y < s.Rows; ++y)
    for (int x = 0; x < s.Cols; ++x)
      if (x == 0 || y == 0 || x == s.Cols - 1 || y == s.Rows - 1) {
        bc.Grid[size_t(y) * s.Cols + x] = 1;
        bc.Claimed[size_t(y) * s.Cols + x] = 1;
      }
  return bc;
}

void BM_ByteBfsClaim(benchmark::State& state) {
  const Serpentine s(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  ByteClaim bc = MakeByteClaim(s);
  const std::vector<uint8_t> grid0 = bc.Grid, claimed0 = bc.Claimed;
  int64_t reported = 0;
  const TQixCellEvent onCell = [&](const TRect&, uint8_t) { ++reported; };
  float percent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bc.Grid = grid0;
    bc.Claimed = claimed0;
    state.ResumeTiming();
    // Same job as the claim: the cut becomes wall, fill from the enemy, claim
    // and report the rest, report the cut, count.
    const size_t n = bc.Grid.size();
    for (size_t i = 0; i < n; ++i)
      if (s.Wall[i]) bc.Grid[i] = 1;
    bc.Fill(1 * s.Cols + 1);
    for (int y = 0; y < s.Rows; ++y)
      for (int x = 0; x < s.Cols; ++x) {
        const size_t i = size_t(y) * s.Cols + x;
        // Cut cells are 1 and not 2, so they are claimed and reported here and reported again as
        // ckLine below.
        if (bc.Grid[i] != 2 && !bc.Claimed[i]) {
          bc.Claimed[i] = 1;
          onCell(Rect(x * kCell, y * kCell, (x + 1) * kCell, (y + 1) * kCell), ckClaimed);
        }
      }
    for (int y = 0; y < s.Rows; ++y)
      for (int x = 0; x < s.Cols; ++x)
        if (s.Wall[size_t(y) * s.Cols + x])
          onCell(Rect(x * kCell, y * kCell, (x + 1) * kCell, (y + 1) * kCell), ckLine);
    int64_t count = 0;
    // Claimed holds 0 or 1, so the sum is the count. For the horizontal 135 x 135 case it is 536
    // ring cells plus 66 walls of 132, 9248 in all, or about 50.74 percent.
    for (uint8_t c : bc.Claimed) count += c;
    percent = static_cast<float>(static_cast<long double>(count) / n * 100);
    benchmark::DoNotOptimize(percent);
  }
  Counters(state, s.Cells());
  state.counters["percent"] = percent;
}
BENCHMARK(BM_ByteBfsClaim)->Apply(SizeArgs)->Unit(benchmark::kMicrosecond);

void BM_ByteBfsFill(benchmark::State& state) {
  const Serpentine s(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  ByteClaim bc = MakeByteClaim(s);
  for (size_t i = 0; i < bc.Grid.size(); ++i)
    if (s.Wall[i]) bc.Grid[i] = 1;
  // The snapshot already contains the walls, so the loop times the fill alone. Without the copy
  // back, the second fill would find no open neighbour and end at its seed.
  const std::vector<uint8_t> grid0 = bc.Grid;
  for (auto _ : state) {
    state.PauseTiming();
    bc.Grid = grid0;
    state.ResumeTiming();
    bc.Fill(1 * s.Cols + 1);
    benchmark::ClobberMemory();
  }
  Counters(state, s.Cells());
}
BENCHMARK(BM_ByteBfsFill)->Apply(SizeArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
