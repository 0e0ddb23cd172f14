#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gfx/Scale.h"

namespace {

std::vector<uint32_t> ScaleAll(const TFrameScaler& s, const std::vector<uint32_t>& frame) {
  std::vector<uint32_t> out(size_t(s.BoxWidth()) * size_t(s.BoxHeight()));
  s.Scale(frame.data(), TRect{0, 0, s.BoxWidth(), s.BoxHeight()}, out.data(), size_t(s.BoxWidth()));
  return out;
}

// Up to full screen at both sizes, and down into a smaller box.
struct TBox {
  int32_t w, h;
};
class FrameScale : public testing::TestWithParam<TBox> {};

TEST_P(FrameScale, RescalingTheReachOfEachChangeEqualsRescalingAll) {
  constexpr int32_t W = 80, H = 60;
  const TBox box = GetParam();
  TFrameScaler s;
  s.Prepare(W, H, box.w, box.h);
  std::mt19937 rnd(3);
  std::vector<uint32_t> frame(W * H);
  for (uint32_t& p : frame) p = rnd();
  std::vector<uint32_t> shown = ScaleAll(s, frame);
  for (int step = 0; step < 60; ++step) {
    // A changed rectangle, now and then on an edge or a single pixel.
    const int32_t l = int32_t(rnd() % W), t = int32_t(rnd() % H);
    const TRect c{l, t, std::min(W, l + 1 + int32_t(rnd() % 12)), std::min(H, t + 1 + int32_t(rnd() % 12))};
    for (int32_t y = c.Top; y < c.Bottom; ++y)
      for (int32_t x = c.Left; x < c.Right; ++x) frame[size_t(y * W + x)] = rnd();
    const TRect p = s.Reach(c);
    ASSERT_FALSE(p.Right <= p.Left || p.Bottom <= p.Top);
    s.Scale(frame.data(), p, shown.data() + size_t(p.Top) * size_t(box.w) + size_t(p.Left), size_t(box.w));
    ASSERT_EQ(shown, ScaleAll(s, frame)) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FrameScale, testing::Values(TBox{102, 77}, TBox{144, 108}, TBox{80, 60}, TBox{50, 37}));

TEST(FrameScaleFilter, BlendsNeighboursEvenlyAndKeepsFlatAreasExact) {
  // A one-pixel white line on black, scaled by 1.8: every output column near it gets a share by
  // its distance, none jumps to full white or stays black where the line's filter reaches.
  constexpr int32_t W = 10, H = 1;
  std::vector<uint32_t> frame(W, 0xFF000000u);
  frame[5] = 0xFFFFFFFFu;
  TFrameScaler s;
  s.Prepare(W, H, 18, 1);
  const std::vector<uint32_t> out = ScaleAll(s, frame);
  int32_t lit = 0;
  for (int32_t x = 0; x < 18; ++x) {
    const uint32_t g = (out[size_t(x)] >> 8) & 255;
    EXPECT_EQ(out[size_t(x)] >> 24, 255u);
    EXPECT_EQ(g, out[size_t(x)] & 255);  // grey stays grey
    lit += g > 0;
  }
  EXPECT_GE(lit, 2);
  EXPECT_LE(lit, 4);
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[17], 0xFF000000u);
  // A flat colour stays that colour exactly, at every scale.
  std::vector<uint32_t> flat(W, 0xFF3C7AB1u);
  for (const uint32_t p : ScaleAll(s, flat)) EXPECT_EQ(p, 0xFF3C7AB1u);
}

}  // namespace
