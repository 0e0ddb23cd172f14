/*
 * Checks how layers are stacked, stretched and blended, and how a scene combines its own bitmap
 * with them. The first tests paint a TLayerCollection straight onto a small canvas and compare the
 * pixels. The scene tests go through TImage32, either into a larger surface with PaintTree or into
 * a frame that Compose sizes itself. The last ones cover when SetupBitmap keeps pixels and how
 * nested updates hold back change notices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/app/Image32.h"
#include "platform/gfx/Layers.h"

namespace {

// Fully opaque colours, so a wrong alpha in the result fails the comparison just as a wrong colour
// does.
constexpr TColor32 K = 0xFF000000, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;

std::vector<TColor32> Pixels(const TBitmap32& b) { return {b.Bits(), b.Bits() + b.Width() * b.Height()}; }

// The location is independent of the bitmap's size; where the two differ, painting stretches the
// bitmap. The draw mode is left at its default, which the tests override when they want blending.
TBitmapLayer* AddLayer(TLayerCollection& layers, int32_t w, int32_t h, TColor32 c, TFloatRect at) {
  TBitmapLayer* layer = layers.Add();
  layer->Bitmap.SetSize(w, h);
  layer->Bitmap.Clear(c);
  layer->Location = at;
  return layer;
}

TBitmap32 Canvas(int32_t w, int32_t h, TColor32 c = K) {
  TBitmap32 b;
  b.SetSize(w, h);
  b.Clear(c);
  return b;
}

// Each later layer covers the right end of the one before, so every column names the topmost layer
// there. Right edges are exclusive: nothing reaches column 3, which stays black.
TEST(GfxLayers, DrawnInCreationOrderHiddenOnesSkippedFreedOnesGone) {
  TLayerCollection layers;
  AddLayer(layers, 3, 1, R, FloatRect(0, 0, 3, 1));
  TBitmapLayer* green = AddLayer(layers, 2, 1, G, FloatRect(1, 0, 3, 1));
  TBitmapLayer* blue = AddLayer(layers, 1, 1, B, FloatRect(2, 0, 3, 1));
  TBitmap32 out = Canvas(4, 1);
  layers.Paint(out, TPoint{0, 0}, out.BoundsRect());
  EXPECT_EQ(Pixels(out), (std::vector<TColor32>{R, G, B, K}));

  blue->Visible = false;
  out.Clear(K);
  layers.Paint(out, TPoint{0, 0}, out.BoundsRect());
  EXPECT_EQ(Pixels(out), (std::vector<TColor32>{R, G, G, K}));

  // Deleting a layer also takes it out of its collection, so blue moves from index 2 to 1 and the
  // pointer to it stays valid. Column 1 then shows red again.
  delete green;
  ASSERT_EQ(layers.Count(), 2);
  EXPECT_EQ(layers.IndexOf(blue), 1);
  blue->Visible = true;
  out.Clear(K);
  layers.Paint(out, TPoint{0, 0}, out.BoundsRect());
  EXPECT_EQ(Pixels(out), (std::vector<TColor32>{R, R, B, K}));
  EXPECT_THROW(layers.Items(2), rtl::Error);
}

// A destination column samples the source column under its centre. Three pixels over five columns
// give (i + 0.5) * 3 / 5 = 0.3, 0.9, 1.5, 2.1, 2.7, hence source columns 0, 0, 1, 2, 2. Vertical
// sides round the same way, so 0.2 to 0.6 still covers row 0.
TEST(GfxLayers, StretchedNearestNeighbourToTheirLocation) {
  struct Case {
    std::vector<TColor32> src;  // one row
    TFloatRect at;
    std::vector<TColor32> want;  // a 5 x 1 destination
  } cases[] = {
      {{R, G}, FloatRect(0, 0, 4, 1), {R, R, G, G, K}},
      {{R, G, B, W}, FloatRect(1, 0, 3, 1), {K, G, W, K, K}},  // centres sample columns 1 and 3
      {{R, G, B}, FloatRect(0, 0, 5, 1), {R, R, G, B, B}},
      // Sides round to the nearest, ties to even: 0.5 -> 0, 2.5 -> 2, 1.6 -> 2, 4.4 -> 4.
      {{R, G}, FloatRect(0.5f, 0, 2.5f, 1), {R, G, K, K, K}},
      {{R, G}, FloatRect(1.6f, 0.2f, 4.4f, 0.6f), {K, K, R, G, K}},
      // A location off the canvas, inverted, or not a number shows nothing.
      {{R}, FloatRect(5, 0, 9, 1), {K, K, K, K, K}},
      {{R}, FloatRect(3, 0, 1, 1), {K, K, K, K, K}},
      {{R}, FloatRect(0, 0, std::nanf(""), 1), {K, K, K, K, K}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.Left << ".." << c.at.Right);
    TLayerCollection layers;
    TBitmapLayer* layer = layers.Add();
    layer->Bitmap.SetSize(int32_t(c.src.size()), 1);
    std::copy(c.src.begin(), c.src.end(), layer->Bitmap.Bits());
    layer->Location = c.at;
    TBitmap32 out = Canvas(5, 1);
    layers.Paint(out, TPoint{0, 0}, out.BoundsRect());
    EXPECT_EQ(Pixels(out), c.want);
  }
}

// Source alpha 255 times master alpha 128 gives an effective 128, so red becomes 10 + 190 * 128 /
// 255 = 105. The single source pixel must fill all four cells.
TEST(GfxLayers, StretchBlendsByDrawModeAndMasterAlpha) {
  TLayerCollection layers;
  TBitmapLayer* layer = AddLayer(layers, 1, 1, Color32(200, 100, 50, 255), FloatRect(0, 0, 2, 2));
  layer->Bitmap.DrawMode = dmBlend;
  layer->Bitmap.MasterAlpha = 128;
  TBitmap32 out = Canvas(2, 2, Color32(10, 20, 30));
  layers.Paint(out, TPoint{0, 0}, out.BoundsRect());
  EXPECT_EQ(Pixels(out), std::vector<TColor32>(4, Color32(105, 60, 40)));
}

TEST(GfxScene, ComposesOpaqueBitmapThenLayersInsideItsBounds) {
  TImage32 scene;
  // The arguments are left, top, width and height: the control is 4 by 3. The layer at (3, 2) to
  // (5, 4) is therefore cut to the one pixel (3, 2), which lands at (5, 3) on the surface.
  scene.SetBounds(2, 1, 4, 3);
  scene.SetupBitmap();
  ASSERT_EQ(scene.Bitmap.Width(), 4);
  scene.Bitmap.Clear(0x00123456);  // no alpha: the frame still shows it
  AddLayer(scene.Layers, 2, 2, R, FloatRect(3, 2, 5, 4));  // hangs over the bottom-right
  // Painted into a larger surface at the control's place; nothing outside it changes.
  TBitmap32 surface = Canvas(8, 5, W);
  // The point says where the control's top-left corner lands on the surface; the bounds' own left
  // and top are not added to it a second time.
  scene.PaintTree(surface, TPoint{2, 1});
  const TColor32 S = 0xFF123456;
  EXPECT_EQ(Pixels(surface), (std::vector<TColor32>{W, W, W, W, W, W, W, W,  //
                                                    W, W, S, S, S, S, W, W,  //
                                                    W, W, S, S, S, S, W, W,  //
                                                    W, W, S, S, S, R, W, W,  //
                                                    W, W, W, W, W, W, W, W}));
  // The headless frame: control-sized; a bitmap smaller than the control leaves black.
  scene.Bitmap.SetSize(3, 3);
  scene.Bitmap.Clear(G);
  TBitmap32 frame;
  // Compose gives the empty frame the control's size. The layer still shows at (3, 2), where the
  // smaller bitmap no longer reaches.
  scene.Compose(frame);
  EXPECT_EQ(Pixels(frame), (std::vector<TColor32>{G, G, G, K, G, G, G, K, G, G, G, R}));
}

// Guards against leaving out the bitmap under layers that do not really cover it. If the hidden
// layer or the fully transparent one counted as a cover, white would be missing from the
// right-hand columns.
TEST(GfxScene, OnlyVisibleOpaqueLayersHideTheBitmap) {
  TImage32 scene;
  scene.SetBounds(0, 0, 6, 2);
  scene.SetupBitmap(true, W);
  // Two overlapping opaque layers, a hidden opaque one, a blended one over them all.
  AddLayer(scene.Layers, 2, 1, R, FloatRect(1, 0, 3, 1));
  AddLayer(scene.Layers, 1, 2, G, FloatRect(0, 0, 2, 2));  // stretched
  AddLayer(scene.Layers, 6, 2, B, FloatRect(0, 0, 6, 2))->Visible = false;
  TBitmapLayer* glass = AddLayer(scene.Layers, 1, 1, Color32(0, 0, 0, 0), FloatRect(2, 0, 5, 2));
  glass->Bitmap.DrawMode = dmBlend;
  TBitmap32 frame;
  scene.Compose(frame);
  EXPECT_EQ(Pixels(frame), (std::vector<TColor32>{G, G, R, W, W, W, G, G, W, W, W, W}));
}

// Calling SetupBitmap again at an unchanged size must not wipe what has been drawn.
TEST(GfxScene, SetupBitmapKeepsPixelsUnlessAskedToClear) {
  TImage32 scene;
  scene.SetBounds(0, 0, 2, 1);
  scene.SetupBitmap();
  scene.Bitmap.Clear(G);
  scene.SetupBitmap();
  EXPECT_EQ(Pixels(scene.Bitmap), (std::vector<TColor32>{G, G}));
  scene.SetupBitmap(true, B);
  EXPECT_EQ(Pixels(scene.Bitmap), (std::vector<TColor32>{B, B}));
}

TEST(GfxScene, ChangeNoticesWaitForTheOutermostEndUpdate) {
  TImage32 scene;
  int changes = 0, invalidations = 0;
  scene.OnChange = [&] { ++changes; };
  scene.OnInvalidate = [&] { ++invalidations; };
  // Two nested updates with two changes inside: the inner end stays silent, and the outer one
  // reports both changes as a single notice.
  scene.BeginUpdate();
  scene.BeginUpdate();
  scene.Changed();
  scene.Changed();
  scene.EndUpdate();
  EXPECT_EQ(changes, 0);
  scene.EndUpdate();
  EXPECT_EQ(changes, 1);
  scene.EndUpdate();  // unbalanced: ignored
  // The count stops at zero, so the next change is reported at once.
  EXPECT_EQ(scene.UpdateCount(), 0);
  scene.Changed();
  EXPECT_EQ(changes, 2);
  // An error inside a guarded update still ends it.
  try {
    // The guard's destructor runs while the exception unwinds, before the handler is entered, so
    // the pending change is reported as the third notice.
    TSceneUpdate update(scene);
    scene.Changed();
    throw std::runtime_error("draw failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(scene.UpdateCount(), 0);
  EXPECT_EQ(changes, 3);
  TBitmap32 frame;
  // Composing clears the invalidated flag. The counter covers the whole test, so a final value of
  // 1 also shows that none of the earlier changes raised OnInvalidate.
  scene.Compose(frame);
  EXPECT_FALSE(scene.Invalidated());
  scene.Invalidate();
  EXPECT_TRUE(scene.Invalidated());
  EXPECT_EQ(invalidations, 1);
}

}  // namespace
