// The claim's fast paths against plain descriptions: cells reported in scan order on rows that
// straddle words, and fills through one-cell-wide vertical corridors.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/QixBoard.h"
#include "rtl/Random.h"

namespace {

TEST(ClaimReports, SetCellsComeRowByRowLeftToRightOnAnyWidth) {
  // The fixed seed makes each run draw the same boards, so a failure can be repeated.
  rtl::RandSeedGuard guard;
  rtl::Randomize(777);
  // Widths just below, at and above multiples of 32, so that rows begin at varying bits of a word.
  for (int32_t cols : {3, 31, 32, 33, 63, 65, 97}) {
    const int32_t rows = 3 + rtl::Random(9);
    TQixBoard b;
    ASSERT_EQ(b.Setup(cols * 4, rows * 4, 4, false), S_OK);
    TBitField f(cols, rows);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < cols; ++x)
        if (rtl::Random(3) == 0) f.SetBit(x, y, true);
    // The expected list comes from a plain scan in row order, and comparing whole vectors checks
    // order as well as content.
    std::vector<TRect> want, got;
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < cols; ++x)
        if (f.GetBit(x, y)) want.push_back(TRect{x * 4, y * 4, x * 4 + 4, y * 4 + 4});
    // Spare bits after the last cell are not cells.
    f.Bits.back() |= 0x80000000u;
    b.OnCell = [&](const TRect& r, uint8_t kind) {
      EXPECT_EQ(kind, ckErase);
      got.push_back(r);
    };
    b.ReportCells(f, ckErase);
    EXPECT_EQ(got, want) << cols << " x " << rows;
  }
}

TEST(ClaimReports, AHandlerThatClearsALaterCellIsSeenAtOnce) {
  TQixBoard b;
  ASSERT_EQ(b.Setup(40 * 4, 3 * 4, 4, false), S_OK);
  TBitField f(40, 3);
  // Row 1 starts at bit 40, so columns 2 and 5 are bits 42 and 45 of the second word, while 31 and
  // 33 are bits 71 and 73 of the third. Each clear below hits the word being scanned: a copy held
  // across the handler would still report 5 and 33.
  for (int32_t x : {2, 5, 31, 33, 39}) f.SetBit(x, 1, true);
  std::vector<int32_t> xs;
  b.OnCell = [&](const TRect& r, uint8_t) {
    xs.push_back(r.Left / 4);
    if (r.Left == 8) f.SetBit(5, 1, false);
    if (r.Left == 124) f.SetBit(33, 1, false);
  };
  b.ReportCells(f, ckClaimed);
  EXPECT_EQ(xs, (std::vector<int32_t>{2, 31, 39}));
}

// Walls down every other column with random gaps: runs of one cell, row after row.
TEST(ClaimFill, CorridorsMatchAPlainFill) {
  rtl::RandSeedGuard guard;
  rtl::Randomize(4242);
  for (int round = 0; round < 150; ++round) {
    const int32_t cols = 5 + rtl::Random(80), rows = 5 + rtl::Random(40);
    TQixBoard b;
    ASSERT_EQ(b.Setup(cols * 4, rows * 4, 4, false), S_OK);
    // Puts the walls on odd or on even columns.
    const int32_t phase = rtl::Random(2);
    for (int32_t x = 1 + phase; x < cols - 1; x += 2)
      for (int32_t y = 1; y < rows - 1; ++y)
        if (rtl::Random(12) != 0) b.Edges->SetBit(x, y, true);
    // A set bit means not reached yet; FloodClear clears what it reaches.
    b.Scratch->Fill(255);
    // May land on a wall. The seed counts as reached even so, in both fills.
    const TPoint seed{1 + rtl::Random(cols - 2), 1 + rtl::Random(rows - 2)};
    // The plain fill.
    std::vector<bool> reached(size_t(cols) * rows, false);
    std::deque<TPoint> todo{seed};
    // Cells are marked when queued, so none is queued twice.
    reached[size_t(seed.Y) * cols + seed.X] = true;
    while (!todo.empty()) {
      const TPoint p = todo.front();
      todo.pop_front();
      for (TPoint d : {TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{0, -1}}) {
        const TPoint n{p.X + d.X, p.Y + d.Y};
        // The board test comes first, because the two lookups after it need a cell inside.
        if (!b.InBoard(n) || b.Edges->GetBitAt(n) || reached[size_t(n.Y) * cols + n.X]) continue;
        reached[size_t(n.Y) * cols + n.X] = true;
        todo.push_back(n);
      }
    }
    b.FloodClear(seed);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < cols; ++x)
        ASSERT_EQ(b.Scratch->GetBit(x, y), !reached[size_t(y) * cols + x])
            << "round " << round << " cell " << x << "," << y;
  }
}

}  // namespace
