/*
 * Checks that changed areas of a bitmap and of a form are tracked without losing a pixel. The
 * first tests drive TDamage directly, then through TBitmap32, where each write adds to the damage
 * and TakeDamage hands it over and empties it. Runs of differently shaped writes are compared
 * pixel by pixel with a copy made beforehand. The last tests change a form of layers and skinned
 * controls, and compare the frame that Compose keeps up to date with one painted from nothing by
 * ComposeWhole. Random choices come from generators with fixed seeds, so a failing step comes back
 * on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Image32.h"
#include "platform/gfx/Damage.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinTrackBar.h"
#include "tests/support/DemoPanel.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Counts the rectangles that hold the pixel: 0 means it was lost, more than 1 that rectangles
// overlap. Right and Bottom are exclusive, so a rectangle from 0 to 4 holds x 0 to 3.
int64_t Covered(const TDamage& d, int32_t x, int32_t y) {
  int64_t n = 0;
  for (const TRect& r : d.Rects()) n += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
  return n;
}

// Adds 300 rectangles of 1 to 20 pixels a side. Joining them may cover more than was added, but
// never less, and the list must stay within kMaxRects.
TEST(Damage, KeepsEveryChangedPixelInFewRectangles) {
  std::mt19937 rnd(5);
  TDamage d;
  std::vector<TRect> added;
  for (int i = 0; i < 300; ++i) {
    const int32_t x = int32_t(rnd() % 780), y = int32_t(rnd() % 580);
    const TRect r{x, y, x + 1 + int32_t(rnd() % 20), y + 1 + int32_t(rnd() % 20)};
    d.Add(r);
    added.push_back(r);
  }
  EXPECT_LE(d.Rects().size(), TDamage::kMaxRects);
  for (const TRect& r : added) {
    EXPECT_GT(Covered(d, r.Left, r.Top), 0);
    // The last pixel inside is at Right - 1, Bottom - 1, as the far edges are exclusive.
    EXPECT_GT(Covered(d, r.Right - 1, r.Bottom - 1), 0);
  }
  // Rows written one under another make one rectangle; empty ones add nothing.
  TDamage rows;
  // Thirty rows of height 1, from y 10 to 39, must grow one rectangle whose bottom is 40.
  for (int32_t y = 10; y < 40; ++y) rows.Add(TRect{5, y, 60, y + 1});
  // Left equals Right, so this is empty in spite of its height of 6.
  rows.Add(TRect{3, 3, 3, 9});
  ASSERT_EQ(rows.Rects().size(), 1u);
  EXPECT_EQ(rows.Rects()[0], (TRect{5, 10, 60, 40}));
  // Two far apart stay apart.
  TDamage two;
  two.Add(TRect{0, 0, 10, 10});
  two.Add(TRect{700, 500, 710, 510});
  // Twice 10 by 10 is 200; one rectangle around both would be 710 by 510.
  EXPECT_EQ(two.Area(), 200);
}

TEST(Damage, BitmapWritesRecordWhatTheyReach) {
  TBitmap32 b;
  b.SetSize(50, 40);
  // Setting the size marks the whole bitmap. Taking the damage also clears it, so each check below
  // sees just the writes since the one before.
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{0, 0, 50, 40}}));
  EXPECT_FALSE(b.Damaged());
  TBitmap32 stamp;
  stamp.SetSize(8, 8);
  // The stamp would reach x 45 to 53 and y -3 to 5; inside 50 by 40 that leaves 45 to 50 and 0 to
  // 5.
  stamp.DrawTo(b, 45, -3);  // clipped
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{45, 0, 50, 5}}));
  b.FillRect(TRect{2, 3, 6, 9}, 0xFF00FF00);
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{2, 3, 6, 9}}));
  // Reading leaves nothing behind; a moved-in picture is all new.
  const TBitmap32& view = b;
  (void)view.ScanLine(3);
  (void)view.Pixel(4, 4);
  EXPECT_FALSE(b.Damaged());
  // The damage has the new size of 8 by 8, not the old one of 50 by 40.
  b = TBitmap32(stamp);
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{0, 0, 8, 8}}));
}

// Writes of the kinds the game makes, each in a colour of its own, so every pixel one reaches
// differs afterwards from what it was.
struct TWriter {
  TBitmap32& b;
  TColor32 next = 0xFF000001;
  // The blit clips to the bitmap, so a cell at -2, -2 still writes the 2 by 2 pixels in the
  // corner.
  void Cell(int32_t x, int32_t y) {  // a claimed cell copied from the picture
    TBitmap32 c;
    c.SetSize(4, 4);
    c.Clear(next++);
    BlitBitmap(c, c.BoundsRect(), b, x, y, b.BoundsRect(), dmOpaque, 255);
  }
  void Fill(const TRect& r) { b.FillRect(r, next++); }
  void Dot(int32_t x, int32_t y) { b.Pixel(x, y) = next++; }
  // The pixels are written through a bare pointer, out of the bitmap's sight, so the writable
  // ScanLine call itself has to count the whole row as changed.
  void Row(int32_t y) {
    TColor32* p = b.ScanLine(y);
    std::fill(p, p + b.Width(), next++);
  }
};

// The damage taken now holds every pixel that differs from Before.
void ExpectCovered(TBitmap32& b, const TBitmap32& before, const std::string& what) {
  // The damage is taken before the comparison, and the loop reads through a const view. The
  // writable Pixel would record damage of its own and make the last check fail.
  const TDamage d = b.TakeDamage();
  // The count covers all lost pixels, while fx and fy keep the first one for the message.
  int32_t lost = 0, fx = -1, fy = -1;
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      if (std::as_const(b).Pixel(x, y) != before.Pixel(x, y) && Covered(d, x, y) == 0 && lost++ == 0) fx = x, fy = y;
  EXPECT_EQ(lost, 0) << what << ": first at " << fx << "," << fy;
  EXPECT_FALSE(b.Damaged()) << what;
}

TEST(Damage, BitmapWritesOneAfterAnotherLoseNoPixel) {
  const std::vector<std::pair<std::string, std::function<void(TWriter&)>>> cases = {
      {"cells of a ragged region row by row, a column of cells, one far away",
       [](TWriter& w) {
         // Both ends of the rows shift: row 0 has columns 0 to 19, row 1 has 1 to 18, row 2 has 2
         // to 17 and row 3 has 0 to 16. Neighbouring rows therefore seldom line up into one plain
         // rectangle.
         for (int32_t row = 0; row < 12; ++row)
           for (int32_t col = row % 3; col < 20 - row % 5; ++col) w.Cell(8 + 4 * col, 4 + 4 * row);
         for (int32_t row = 0; row < 25; ++row) w.Cell(150, 4 * row);
         w.Cell(192, 112);
       }},
      {"rows, then dots under and left of them, then above",
       [](TWriter& w) {
         for (int32_t y = 5; y < 10; ++y) w.Row(y);
         // This dot touches the block of rows from below, the next one lies left of it, and the
         // last two climb from y 4 to y 3 above the block.
         w.Dot(7, 10);
         w.Dot(6, 10);
         w.Dot(8, 4);
         w.Dot(8, 3);
       }},
      {"overlapping fills of other rows, back to the first rows",
       [](TWriter& w) {
         w.Fill(TRect{10, 10, 30, 14});
         w.Fill(TRect{25, 12, 40, 16});
         // Goes back to rows 10 to 14 after a fill in rows 12 to 16, so the area written last is
         // not the one this fill overlaps.
         w.Fill(TRect{5, 10, 12, 14});
         w.Fill(TRect{40, 12, 44, 16});
       }},
      {"fills overlapping the last one in its rows, then in its columns",
       [](TWriter& w) {
         w.Fill(TRect{60, 4, 120, 14});
         w.Fill(TRect{40, 4, 70, 14});
         w.Fill(TRect{100, 4, 160, 14});
         w.Fill(TRect{40, 40, 160, 50});
         // Same columns as the fill before, reaching further down; the last pair of fills does the
         // same upwards.
         w.Fill(TRect{40, 44, 160, 60});
         w.Fill(TRect{40, 90, 160, 100});
         w.Fill(TRect{40, 80, 160, 95});
       }},
      {"empty and clipped writes between neighbours",
       [](TWriter& w) {
         w.Cell(60, 60);
         w.Fill(TRect{50, 50, 50, 70});
         // Right is less than Left here, so the rectangle is inverted and must count as empty.
         w.Fill(TRect{70, 60, 66, 64});
         w.Cell(64, 60);
         w.Fill(TRect{190, 110, 260, 200});
         w.Cell(-2, -2);
         // Continues the run of cells that began at x 60, after empty, clipped and distant writes
         // have come in between.
         w.Cell(68, 60);
       }},
  };
  for (const auto& [what, write] : cases) {
    TBitmap32 b;
    b.SetSize(200, 120);
    (void)b.TakeDamage();
    // The damage from SetSize is already taken, so whatever differs from this copy must be covered
    // by the case's own writes.
    const TBitmap32 before(b);
    TWriter w{b};
    write(w);
    ExpectCovered(b, before, what);
  }

  // Damage taken between two neighbouring cells: each part comes once, none is lost.
  TBitmap32 b;
  b.SetSize(40, 40);
  (void)b.TakeDamage();
  TWriter w{b};
  w.Cell(0, 0);
  EXPECT_TRUE(b.Damaged());
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{0, 0, 4, 4}}));
  w.Cell(4, 0);
  w.Cell(8, 0);
  // Two cells join into x 4 to 12. The cell at 0 was handed out before and must not come back,
  // although it touches them.
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{4, 0, 12, 4}}));

  // A block claimed cell by cell is one rectangle; so is a column of cells.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t col = 0; col < 5; ++col) w.Cell(12 + 4 * col, 8 + 4 * row);
  // Five columns and six rows of 4 pixels from 12, 8 end at 32, 32.
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{12, 8, 32, 32}}));
  for (int32_t row = 0; row < 10; ++row) w.Cell(36, 4 * row);
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{36, 0, 40, 40}}));

  // Writes before a resize or a clear are part of the whole.
  w.Cell(0, 0);
  b.SetSize(30, 30);
  w.Dot(29, 29);
  // The dot lies inside the area the resize marked, and the damage of the old 40 by 40 size must
  // not reach past the new bounds.
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{0, 0, 30, 30}}));
  w.Dot(3, 3);
  b.Clear(0);
  EXPECT_EQ(b.TakeDamage().Rects(), (std::vector<TRect>{TRect{0, 0, 30, 30}}));
}

// A form with a scene of layers and a panel of every skinned control over it, changed at random.
class DamagedCompose : public HeadlessApp {
 protected:
  static constexpr int32_t W = 480, H = 360;

  // The form is passed as owner to the scene, and later to the panel, so the fixture keeps plain
  // pointers and deletes neither.
  DamagedCompose() {
    form.SetClientWidth(W);
    form.SetClientHeight(H);
    scene = new TImage32(&form);
    scene->SetParent(&form);
    scene->SetBounds(0, 0, W, H);
    scene->SetupBitmap(true, 0xFF203040);
  }

  // About two thirds of the pixels are forced opaque; the rest keep a random alpha, so blending
  // shows what lies beneath and a stale background would be noticed.
  TBitmap32 Picture(int32_t w, int32_t h) {
    TBitmap32 b;
    b.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) b.Pixel(x, y) = uint32_t(rnd()) | (rnd() % 3 ? 0xFF000000u : 0u);
    return b;
  }

  void AddLayer() {
    TBitmapLayer* l = scene->Layers.Add();
    l->Bitmap = Picture(1 + int32_t(rnd() % 30), 1 + int32_t(rnd() % 30));
    MoveLayer(*l);
  }

  void MoveLayer(TBitmapLayer& l) {
    // x runs from -20 to W + 19 and y likewise with H, so layers also hang over the edges or lie
    // wholly outside.
    const float x = float(int32_t(rnd() % (W + 40)) - 20), y = float(int32_t(rnd() % (H + 40)) - 20);
    // Mostly its own size, sometimes stretched, sometimes at a fraction of a pixel.
    const float sw = rnd() % 4 ? float(l.Bitmap.Width()) : float(1 + rnd() % 60);
    const float sh = rnd() % 4 ? float(l.Bitmap.Height()) : float(1 + rnd() % 60);
    // One move in five shifts the layer by half a pixel in x, so that its edges fall inside
    // pixels.
    const float f = rnd() % 5 ? 0.0f : 0.5f;
    l.Location = FloatRect(x + f, y, x + f + sw, y + sh);
  }

  // One random change of the scene, its layers or a control.
  void Change() {
    const int32_t n = scene->Layers.Count();
    // Looked up anew on each call, because an earlier change may have deleted a layer. It is null
    // when there are none, which the layer cases below test for.
    TBitmapLayer* l = n > 0 ? scene->Layers.Items(int32_t(rnd() % uint32_t(n))) : nullptr;
    // With the panel up, every other change is one of its controls.
    if (panel && rnd() % 2) {
      ChangeControl();
      return;
    }
    switch (rnd() % 12) {
      case 0: AddLayer(); break;
      case 1: if (l) MoveLayer(*l); break;
      case 2: if (l) l->Visible = !l->Visible; break;
      // A third of these changes make the layer fully transparent, so layers vanish and return
      // without their Visible flag changing.
      case 3: if (l) l->Bitmap.MasterAlpha = uint8_t(rnd() % 3 == 0 ? 0 : rnd()); break;
      case 4: if (l) l->Bitmap.DrawMode = l->Bitmap.DrawMode == dmOpaque ? dmBlend : dmOpaque; break;
      // The patch starts at -3 to 26 on a layer of 1 to 30 pixels a side, so it may be clipped or
      // miss altogether.
      case 5: if (l) Picture(5, 5).DrawTo(l->Bitmap, int32_t(rnd() % 30) - 3, int32_t(rnd() % 30) - 3); break;
      case 6: if (l && rnd() % 3 == 0) delete l; break;
      case 7: {
        const TBitmap32 p = Picture(1 + int32_t(rnd() % 40), 1 + int32_t(rnd() % 40));
        // Paints straight into the scene's own bitmap, beneath the layers, and may overhang its
        // edges.
        BlitBitmap(p, p.BoundsRect(), scene->Bitmap, int32_t(rnd() % W) - 10, int32_t(rnd() % H) - 10,
                   scene->Bitmap.BoundsRect(), rnd() % 2 ? dmOpaque : dmBlend, uint8_t(rnd()));
        break;
      }
      case 8: scene->Bitmap.Pixel(int32_t(rnd() % W), int32_t(rnd() % H)) = uint32_t(rnd()); break;
      case 9: if (panel) panel->SetBounds(int32_t(rnd() % 60) - 30, int32_t(rnd() % 60) - 30, panel->Width, panel->Height); break;
      case 10: ChangeControl(); break;
      default: if (panel) panel->Visible = !panel->Visible; break;
    }
  }

  // Changes one control through its ordinary properties and events, without asking for a repaint,
  // so each control has to report its own damage.
  void ChangeControl() {
    if (!panel) return;
    auto find = [&](const std::string& name) { return dynamic_cast<TControl*>(form.FindComponent(name)); };
    switch (rnd() % 8) {
      case 0: static_cast<TbsSkinButton*>(find("DemoButton2"))->Caption = "Sets " + std::to_string(rnd() % 100); break;
      case 1: static_cast<TbsSkinCheckRadioBox*>(find("DemoRadio" + std::string(1, char('1' + rnd() % 3))))->SetChecked(true); break;
      case 2: static_cast<TbsSkinTrackBar*>(find("DemoTrackBar"))->SetValue(int32_t(rnd() % 256)); break;
      case 3: static_cast<TbsSkinListBox*>(find("DemoList"))->SetItemIndex(int32_t(rnd() % 7)); break;
      case 4: {
        TControl* b = find("DemoButton1");
        rnd() % 2 ? b->MouseEnter() : b->MouseLeave();
        break;
      }
      case 5: find("DemoLabel1")->Visible = !find("DemoLabel1")->Visible; break;
      case 6:  // an auto-sized label grows and shrinks with its caption
        static_cast<TbsSkinStdLabel*>(find("DemoLabel2"))->Caption = "Note " + std::string(rnd() % 30, 'W');
        break;
      // Moves the picture sideways at an unchanged size; both the place it left and the new one
      // need repainting.
      default: find("DemoImage")->SetBounds(8 + int32_t(rnd() % 20), 24, 105, 49); break;
    }
  }

  // Compose must come first, since it repaints only what the damage names. ComposeWhole then gives
  // the picture to compare with. Alpha is masked out, so only the visible colours count.
  void ExpectSameAsWhole(const std::string& where) {
    const TBitmap32& frame = form.Compose();
    TBitmap32 whole;
    form.ComposeWhole(whole);
    ASSERT_EQ(frame.Width(), whole.Width());
    int32_t wrong = 0, fx = -1, fy = -1;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        if ((frame.Pixel(x, y) | 0xFF000000u) != (whole.Pixel(x, y) | 0xFF000000u) && wrong++ == 0) fx = x, fy = y;
    ASSERT_EQ(wrong, 0) << where << ": first at " << fx << "," << fy;
  }

  TForm form;
  TImage32* scene = nullptr;
  TControl* panel = nullptr;
  // A test that does not seed this gets the standard default seed, which is the same on each run.
  std::mt19937 rnd;
};

TEST_F(DamagedCompose, EqualsAFullRepaintThroughRandomChanges) {
  // The panel is built once, at seed 2, and is still there for seeds 3 and 4, while the layers are
  // replaced for each seed.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    rnd.seed(seed);
    scene->Layers.Clear();
    for (int i = 0; i < 8; ++i) AddLayer();
    // Every other run with the skinned panel over the scene.
    if (seed % 2 == 0 && !panel) panel = Ui::BuildDemoPanel(&form, &form, 10, 10);
    form.Compose();
    for (int step = 0; step < 150; ++step) {
      // Makes 0 to 3 changes before a frame, so several can pile up in one damage list and some
      // frames have none.
      for (uint32_t k = rnd() % 4; k-- > 0;) Change();
      ExpectSameAsWhole("seed " + std::to_string(seed) + " step " + std::to_string(step));
      // A failed ASSERT leaves only the helper it stands in, so the loop has to stop here itself.
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(DamagedCompose, AnUnchangedTreeRepaintsNothing) {
  for (int i = 0; i < 6; ++i) AddLayer();
  panel = Ui::BuildDemoPanel(&form, &form, 300, 250);
  TBitmapLayer& sprite = *scene->Layers.Items(0);
  // A sprite of one pixel at a whole position, left of the panel at x 300, makes the expected
  // damage exactly one pixel.
  sprite.Bitmap.SetSize(1, 1);
  sprite.Location = FloatRect(100, 80, 101, 81);
  form.Compose();
  form.Compose();  // a control that sizes itself while painting settles here
  // The counter is shared by all controls, so only its growth from here on says anything.
  const int64_t paints = TControl::PaintCount();
  for (int i = 0; i < 3; ++i) {
    form.Compose();
    EXPECT_TRUE(form.LastDamage().Empty());
  }
  EXPECT_EQ(TControl::PaintCount(), paints);
  // Redrawing a sprite paints the form and the scene alone, in the sprite's place only.
  sprite.Bitmap.Pixel(0, 0) = 0xFFFFFFFF;
  form.Compose();
  EXPECT_EQ(form.LastDamage().Area(), 1);
  EXPECT_EQ(TControl::PaintCount(), paints + 2);
  // Drawing on the panel's picture repaints the picture's place, not the panel's; a longer
  // caption repaints the label's new place; text in a control outside the form repaints nothing.
  TBitmap32 dot;
  dot.SetSize(2, 2);
  dot.DrawTo(static_cast<TImage*>(form.FindComponent("DemoImage"))->Bitmap(), 0, 0);
  form.Compose();
  // The panel stands at 300, 250 and the picture at 8, 24 within it, 105 by 49 in size: 308, 274
  // to 413, 323. A dot of 2 by 2 pixels repaints the whole control.
  EXPECT_EQ(form.LastDamage().Rects(), (std::vector<TRect>{TRect{308, 274, 413, 323}}));
  auto& label = *static_cast<TbsSkinStdLabel*>(form.FindComponent("DemoLabel2"));
  label.Caption = "A much longer note than before";
  form.Compose();
  ASSERT_EQ(form.LastDamage().Rects().size(), 1u);
  EXPECT_EQ(form.LastDamage().Rects()[0].Left, 428);
  // The longer label may run past the form, whose right edge cuts the damage at W.
  EXPECT_EQ(form.LastDamage().Rects()[0].Right, std::min(428 + label.Width, W));
  EXPECT_LT(form.LastDamage().Area(), 473 * 345 / 8);
  static_cast<TbsSkinRichEdit*>(form.FindComponent("DemoRichEdit"))->Lines.Add("More");
  form.Compose();
  EXPECT_TRUE(form.LastDamage().Empty());
}

}  // namespace
