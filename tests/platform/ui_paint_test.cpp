#include <gtest/gtest.h>

#include <string>

#include <sys/resource.h>

#include "platform/app/MouseRouter.h"
#include "platform/sdl/SdlText.h"
#include "tests/support/DemoPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinLabel.h"
#include "tests/support/BmpWrite.h"

namespace {

TBitmap32 Picture(int32_t w, int32_t h, TColor32 c) {
  TBitmap32 b;
  b.SetSize(w, h);
  b.Clear(c);
  return b;
}

TEST(UiPaint, ImageFromBmpSizesAndScales) {
  TImage image;
  image.SetBounds(0, 0, 10, 10);
  const std::vector<uint8_t> bmp = BmpBytes(Picture(40, 20, Color32(200, 0, 0)));
  image.SetAutoSize(true);
  image.LoadFromBmp(bmp.data(), bmp.size());
  EXPECT_EQ(image.Width, 40);
  EXPECT_EQ(image.Height, 20);
  // Bad bytes: the decode error, the picture stays.
  const uint8_t junk[4] = {'B', 'M', 0, 0};
  EXPECT_THROW(image.LoadFromBmp(junk, sizeof junk), rtl::Error);
  EXPECT_EQ(image.Bitmap().Width(), 40);

  // A fixed box of 20 x 20: the 40 x 20 picture is scaled to 20 x 10, centred.
  image.SetAutoSize(false);
  image.SetBounds(0, 0, 20, 20);
  TBitmap32 surface = Picture(30, 30, Color32(0, 0, 0));
  image.PaintTree(surface, TPoint{5, 5});
  EXPECT_EQ(surface.Pixel(5, 9), Color32(0, 0, 0));   // above the scaled picture
  EXPECT_EQ(surface.Pixel(5, 10), Color32(200, 0, 0));
  EXPECT_EQ(surface.Pixel(24, 19), Color32(200, 0, 0));
  EXPECT_EQ(surface.Pixel(24, 20), Color32(0, 0, 0));
  // Drawing into the picture shows on the next paint; a smaller picture is not stretched.
  Picture(4, 4, Color32(0, 0, 255)).DrawTo(image.Bitmap(), 0, 0);
  image.Assign(Picture(8, 8, Color32(0, 255, 0)));
  surface.Clear(0xFF000000);
  image.PaintTree(surface, TPoint{0, 0});
  EXPECT_EQ(surface.Pixel(7, 7), Color32(0, 255, 0));
  EXPECT_EQ(surface.Pixel(8, 8), Color32(0, 0, 0));
  // AutoSize written directly takes the picture's size by the next paint.
  image.AutoSize = true;
  image.PaintTree(surface, TPoint{0, 0});
  EXPECT_EQ(image.Width, 8);
  EXPECT_EQ(image.Height, 8);
}

TEST(UiPaint, SystemColoursTakeTheSkin) {
  EXPECT_EQ(Skin::ToColor32(0x000000FF), Color32(255, 0, 0));
  EXPECT_EQ(Skin::ToColor32(0x8000000F), Skin::Face);  // button face
  EXPECT_EQ(Skin::ToColor32(0x80000008), Skin::Text);  // window text
  EXPECT_EQ(Skin::ToColor32(0x800000FF), Skin::Text);  // unknown index
  EXPECT_EQ(Skin::ToRgb(0x8000000E), 0x00FFFFFFu);     // highlight text
}

class UiPaintText : public testing::Test {
 protected:
  void SetUp() override { SdlText::Install(); }
  void TearDown() override { SdlText::Uninstall(); }
};

TEST_F(UiPaintText, LabelAutoSizeAndButtonLooks) {
  TbsSkinStdLabel label;
  label.Font.Size = 10;
  label.Caption = "One\r\nTwo lines";
  label.AdjustBounds();
  const TTextSize two = Text::MultiLineExtent(label.TextFont(), label.Caption);
  EXPECT_EQ(label.Width, two.cx);
  EXPECT_EQ(label.Height, two.cy);
  EXPECT_GT(label.Height, Text::LineSpacing(label.TextFont()));

  // Normal, hovered, pressed and disabled buttons look different from each other.
  TControl root;
  root.SetBounds(0, 0, 100, 40);
  auto* b = new TbsSkinButton(&root);
  b->SetParent(&root);
  b->SetBounds(0, 0, 100, 40);
  b->Caption = "Play";
  TMouseRouter router(root);
  std::vector<std::vector<TColor32>> looks;
  auto snap = [&] {
    TBitmap32 s = Picture(100, 40, 0);
    root.PaintTree(s, TPoint{0, 0});
    looks.emplace_back(s.Bits(), s.Bits() + 100 * 40);
  };
  snap();
  router.Move(50, 20);
  snap();
  router.Down(TMouseButton::mbLeft, 50, 20);
  snap();
  router.Up(TMouseButton::mbLeft, 50, 20);
  b->Enabled = false;
  snap();
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " " << j;
}

// A control shows only inside its own rectangle and those of all its parents: a name wider than
// its page, a caption taller than its button and the text of a box placed past the page's edge
// are cut at the page, and a part painted alone matches the same part of the whole.
TEST_F(UiPaintText, ControlsShowOnlyInsideTheirParentsAllTheWayUp) {
  constexpr TColor32 ground = Color32(0x20, 0x60, 0x30);
  TControl root;
  root.SetBounds(0, 0, 200, 100);
  auto* page = new TControl(&root);
  page->SetParent(&root);
  page->SetBounds(20, 20, 60, 40);
  auto* name = new TbsSkinStdLabel(&root);
  name->SetParent(page);
  name->SetBounds(2, 2, 0, 0);
  name->Caption = std::string(15, 'W');
  auto* button = new TbsSkinButton(&root);
  button->SetParent(page);
  button->SetBounds(5, 30, 50, 6);
  button->DefaultFont.Size = 20;
  button->Caption = "Play";
  auto* box = new TControl(&root);
  box->SetParent(page);
  box->SetBounds(40, 10, 60, 10);  // reaches 40 pixels past the page
  auto* far = new TbsSkinStdLabel(&root);
  far->SetParent(box);
  far->Caption = "WWWWWW";

  TBitmap32 whole = Picture(200, 100, ground);
  root.PaintTree(whole, TPoint{0, 0});
  ASSERT_GT(name->Width, page->Width);
  const TRect inPage{20, 20, 80, 60};
  int outside = 0, aboveButton = 0, onPage = 0;
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      const bool changed = whole.Pixel(x, y) != ground;
      const bool in = x >= inPage.Left && x < inPage.Right && y >= inPage.Top && y < inPage.Bottom;
      outside += changed && !in;
      onPage += changed && in;
      aboveButton += changed && x >= 25 && x < 75 && y >= 45 && y < 50;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(aboveButton, 0) << "the caption stays inside its button";
  EXPECT_GT(onPage, 50);

  // The part (10, 15)-(90, 75) alone, as the frame repaints a change.
  TBitmap32 part = Picture(80, 60, ground);
  root.PaintTree(part, TPoint{-10, -15}, part.BoundsRect());
  int differ = 0;
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 80; ++x) differ += part.Pixel(x, y) != whole.Pixel(x + 10, y + 15);
  EXPECT_EQ(differ, 0);
}

// Peak memory of the process so far, in MB.
long PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// A button of any size or caption paints only what shows: no scratch or text surface of its
// whole size, and no sum that leaves 32 bits (the sanitizer build checks those).
TEST_F(UiPaintText, AButtonFarLargerThanTheSurfacePaintsOnlyWhatShows) {
  struct Case { int32_t left, top, w, h; int32_t size; int32_t letters; };
  const Case cases[] = {
      {7, 49, 90, 6553643, 10, 4},            // a height of 6553643
      {-5000, 10, 2147483647, 25, 10, 4},     // the widest width
      {7, 49, -2147483647 - 1, 25, 10, 4},    // the most negative width
      {0, 0, 2048, 2048, 255, 3000},          // 3000 "W" at 255 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    TControl root;
    root.SetBounds(0, 0, 800, 600);
    auto* b = new TbsSkinButton(&root);
    b->SetParent(&root);
    b->SetBounds(c.left, c.top, c.w, c.h);
    b->UseSkinFont = false;
    b->DefaultFont.Size = c.size;
    b->Caption = std::string(size_t(c.letters), 'W');
    const long before = PeakMb();
    TBitmap32 s = Picture(800, 600, 0xFF000000);
    root.PaintTree(s, TPoint{0, 0});
    EXPECT_LT(PeakMb() - before, 64) << "MB more at the peak";
  }
}

// Paints the panel with every control and leaves the picture in the build folder.
TEST_F(UiPaintText, DemoPanelPicture) {
  TControl root;
  root.SetBounds(0, 0, 800, 600);
  TbsSkinExPanel* panel = Ui::BuildDemoPanel(&root, &root, 56, 72);
  TMouseRouter router(root);
  router.Move(56 + 7 + 10, 72 + 113 + 10);  // hover the third button
  auto* combo = dynamic_cast<TbsSkinComboBox*>(root.FindComponent("DemoCombo"));
  ASSERT_NE(combo, nullptr);
  TBitmap32 frame = Picture(800, 600, Color32(0x20, 0x30, 0x28));
  root.PaintTree(frame, TPoint{0, 0});
  SaveBmp(frame, std::string(MORVA_BUILD_DIR) + "/ui_demo_panel.bmp");
  combo->DropDown();
  TBitmap32 dropped = Picture(800, 600, Color32(0x20, 0x30, 0x28));
  root.PaintTree(dropped, TPoint{0, 0});
  SaveBmp(dropped, std::string(MORVA_BUILD_DIR) + "/ui_demo_panel_combo.bmp");

  // The caption bar, the panel body and text on it.
  EXPECT_EQ(frame.Pixel(56 + 105, 72 + 150), Skin::Face);
  EXPECT_NE(frame.Pixel(56 + 200, 72 + 8), Skin::Face);
  int dark = 0;
  for (int32_t y = 72 + 40; y < 72 + 60; ++y)
    for (int32_t x = 56 + 128; x < 56 + 260; ++x) dark += RedOf(frame.Pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);  // the second label's text
  // Nothing spills beyond the panel's soft shadow (9 pixels).
  EXPECT_EQ(frame.Pixel(10, 10), Color32(0x20, 0x30, 0x28));
  EXPECT_EQ(frame.Pixel(56 + panel->Width + 10, 72 + 20), Color32(0x20, 0x30, 0x28));
  // Every control on the panel draws something of its own over the panel's face.
  ASSERT_GT(panel->ControlCount(), 0);
  for (int32_t i = 0; i < panel->ControlCount(); ++i) {
    TControl* c = panel->Controls(i);
    if (!c->Showing()) continue;
    const TPoint o = c->ClientOrigin();
    int drawn = 0;
    for (int32_t y = o.Y; y < o.Y + c->Height; ++y)
      for (int32_t x = o.X; x < o.X + c->Width; ++x) drawn += frame.Pixel(x, y) != Skin::Face;
    EXPECT_GT(drawn, 0) << c->Name;
  }
  // The dropped list covers what lies below the combo box.
  EXPECT_NE(dropped.Pixel(56 + 300, 72 + 166 + 21 + 8), frame.Pixel(56 + 300, 72 + 166 + 21 + 8));
}

}  // namespace
