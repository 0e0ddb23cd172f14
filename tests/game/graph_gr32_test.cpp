/*
 * Checks how pictures are read from a scrambled data folder into bitmaps, layers and the scene.
 * Put encodes BMP or JPEG bytes with the key of one name and stores them under a path that may be
 * spelt differently; a TGraphGr32 call then loads them, and the tests compare pixels, draw mode
 * and the kind of error raised. The folder root, the game and global variables and the scene
 * pointer are shared by the whole process, so the fixture sets them up before a test and restores
 * the root after it. A file has to be Put before the load that needs it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/u_BmpFile.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A picture whose pixel (x, y) is given by F, as 24-bit BMP bytes.
template <class F>
Bytes Bmp(int32_t w, int32_t h, F f) {
  // Rows are pushed from y = 0 on with x running fastest, so pixel (x, y) lands at index y * w +
  // x.
  BmpFile::TImage image{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.Pixels.push_back(f(x, y));
  return BmpFile::Write24(image);
}

// An 8 x 8 JPEG of grey 200, kept beside the tests.
Bytes GreyJpeg() {
  // If the file cannot be opened, the stream reads as empty and the result is an empty array, with
  // no error raised here.
  std::ifstream in(std::string(MORVA_TEST_DIR) + "/grey200_8x8.jpg", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class GraphGr32 : public testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything is changed, so that TearDown can put it back.
    oldRoot_ = rtl::DataFolder::Root();
    std::string tmpl = (fs::temp_directory_path() / "morva-gfx-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and tmpl holds the real path only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    rtl::DataFolder::SetRoot(root_);
    TGame::ResetVars();
    TGlobal::ResetVars();
    scene_.SetBounds(0, 0, 800, 600);
    // Set after ResetVars, so the reset cannot undo it. The pointer is borrowed: scene_ belongs to
    // the fixture and goes away with it.
    TGame::Vars.Scene = &scene_;
  }
  void TearDown() override {
    TGame::ResetVars();
    // The root is switched back before the folder is deleted, so it never names a folder that is
    // gone.
    rtl::DataFolder::SetRoot(oldRoot_);
    fs::remove_all(root_);
  }

  // Stores Bytes scrambled with the key of Written, under the path OnDisk ('/' separated).
  void Put(const std::string& written, const std::string& onDisk, const Bytes& bytes) {
    // The stream gets its own copy, because CodeStream changes the bytes in place and the caller's
    // array must stay as it was.
    rtl::TMemoryStream s{Bytes(bytes)};
    // The key comes from the written name and not from onDisk, which lets a test store a file
    // under one spelling and scramble it under another.
    TEncrypt::CodeStream(s, 0, TEncrypt::KeyFromName(written, TEncrypt::Vars.ScrambleBase));
    const fs::path path = root_ / onDisk;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when Put
    // returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(s.Memory()), std::streamsize(s.Size()));
  }

  fs::path root_, oldRoot_;
  TImage32 scene_;
};

// Opaque, with a different value in red, green and blue, so swapped channels would show in the
// comparisons.
constexpr TColor32 Colour = 0xFF336699;
auto Flat = [](int32_t, int32_t) { return Colour; };
// A mask: black, dark grey, light grey, white from left to right.
auto Ramp = [](int32_t x, int32_t) { return Color32(uint8_t(x * 85), uint8_t(x * 85), uint8_t(x * 85)); };

// The last two cases are the edges: with nothing before the dot the letter becomes the first
// character, and a name without a dot gets it at the front too, not at the end.
TEST(GraphGr32Names, MaskNameInsertsABeforeTheExtension) {
  EXPECT_EQ(TGraphGr32::DefaultAlphaName("Backs\\Line2.K7B"), "Backs\\Line2a.K7B");
  EXPECT_EQ(TGraphGr32::DefaultAlphaName("Pics\\EmptyPlayer.K7B"), "Pics\\EmptyPlayera.K7B");
  EXPECT_EQ(TGraphGr32::DefaultAlphaName(".K7B"), "a.K7B");
  EXPECT_EQ(TGraphGr32::DefaultAlphaName("K7B"), "aK7B");
}

TEST_F(GraphGr32, LowerCaseFilesAreFoundAndUnscrambledWithTheWrittenNamesKey) {
  // On disk in lower case; the alpha comes from Line2a beside it.
  Put("Backs\\Line2.K7B", "backs/line2.k7b", Bmp(4, 1, Flat));
  // Upper case on disk against mixed case in the request, so the lookup has to ignore case in both
  // directions.
  Put("Backs\\Line2a.K7B", "backs/LINE2A.K7B", Bmp(4, 1, Ramp));
  std::unique_ptr<TBitmap32> bmp;
  TGraphGr32::LoadBitmap("Backs\\Line2.K7B", bmp, true, false, "");
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->DrawMode, dmBlend);
  EXPECT_EQ(bmp->MasterAlpha, 255);
  // Ramp gives greys of x * 85, that is 0x00, 0x55, 0xAA and 0xFF. They become the alpha bytes,
  // while the colour 336699 stays as it was.
  const std::vector<TColor32> want = {0x00336699, 0x55336699, 0xAA336699, 0xFF336699};
  EXPECT_EQ(std::vector<TColor32>(bmp->Bits(), bmp->Bits() + 4), want);

  // Scrambled under another spelling of the path, the bytes do not come back.
  Put("Backs/Other.K7B", "backs/other.k7b", Bmp(4, 1, Flat));
  // The file is found, so the kind is ImageDecode and not FileOpen: the key made from the name
  // with a backslash does not match the one made with a slash.
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadBitmap("Backs\\Other.K7B", bmp, false, false, ""); }),
            rtl::ErrorKind::ImageDecode);
}

// The picture serves as its own mask, so brightness becomes alpha: the black pixel at x = 0 ends
// fully transparent and the white one at x = 3 stays opaque.
TEST_F(GraphGr32, OwnNameAsMaskMakesDarkPixelsTransparent) {
  Put("Pics\\EmptyPlayer.K7B", "Pics/EmptyPlayer.K7B", Bmp(4, 1, Ramp));
  std::unique_ptr<TBitmap32> bmp = std::make_unique<TBitmap32>();
  TBitmap32* same = bmp.get();
  TGraphGr32::LoadBitmap("Pics\\EmptyPlayer.K7B", bmp, true, false, "Pics\\EmptyPlayer.K7B");
  EXPECT_EQ(bmp.get(), same) << "an existing bitmap is reused";
  EXPECT_EQ(bmp->Pixel(0, 0), 0x00000000u);
  EXPECT_EQ(bmp->Pixel(3, 0), 0xFFFFFFFFu);
}

// The name decides the decoder, not the content: G or g means JPEG. Pic3 holds JPEG bytes under a
// B name and Pic4 holds BMP bytes under a G name, and both fail to decode.
TEST_F(GraphGr32, JpegIsChosenByTheLastLetterOfTheName) {
  Put("Pics\\Pic1.K7G", "Pics/Pic1.K7G", GreyJpeg());
  Put("Pics\\pic2.k7g", "Pics/pic2.k7g", GreyJpeg());
  Put("Pics\\Pic3.K7B", "Pics/Pic3.K7B", GreyJpeg());
  Put("Pics\\Pic4.K7G", "Pics/Pic4.K7G", Bmp(2, 2, Flat));
  for (const char* name : {"Pics\\Pic1.K7G", "Pics\\pic2.k7g"}) {
    std::unique_ptr<TBitmap32> bmp;
    TGraphGr32::LoadBitmap(name, bmp, false, false, "");
    EXPECT_EQ(bmp->Width(), 8) << name;
    EXPECT_EQ(bmp->DrawMode, dmOpaque);
    // JPEG is lossy, so the grey may be off by up to 2 from 200.
    EXPECT_NEAR(int(RedOf(bmp->Pixel(3, 3))), 200, 2) << name;
    EXPECT_EQ(AlphaOf(bmp->Pixel(3, 3)), 255) << name;
  }
  // A mask is read as JPEG by the last letter of its own name.
  Put("Pics\\Pic5.K7B", "Pics/Pic5.K7B", Bmp(8, 8, Flat));
  std::unique_ptr<TBitmap32> masked;
  // Picture and mask use different decoders in one call: the BMP supplies the colour and the grey
  // 200 of the JPEG becomes the alpha.
  TGraphGr32::LoadBitmap("Pics\\Pic5.K7B", masked, true, false, "Pics\\pic2.k7g");
  EXPECT_EQ(masked->DrawMode, dmBlend);
  EXPECT_NEAR(int(AlphaOf(masked->Pixel(3, 3))), 200, 2);
  EXPECT_EQ(masked->Pixel(3, 3) & 0x00FFFFFFu, Colour & 0x00FFFFFFu);

  std::unique_ptr<TBitmap32> bmp;
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadBitmap("Pics\\Pic3.K7B", bmp, false, false, ""); }),
            rtl::ErrorKind::ImageDecode);
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadBitmap("Pics\\Pic4.K7G", bmp, false, false, ""); }),
            rtl::ErrorKind::ImageDecode);
}

TEST_F(GraphGr32, MissingFilesRaiseTheFileOpenError) {
  Put("Pics\\Opps.K7B", "Pics/Opps.K7B", Bmp(2, 2, Flat));
  std::unique_ptr<TBitmap32> bmp;
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadBitmap("Pics\\Nothing.K7B", bmp, false, false, ""); }),
            rtl::ErrorKind::FileOpen);
  EXPECT_FALSE(bmp) << "nothing is made before the file is read";
  // The image loads, its mask Oppsa.K7B is missing.
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadBitmap("Pics\\Opps.K7B", bmp, true, false, ""); }),
            rtl::ErrorKind::FileOpen);
  TBitmap32 plain;
  plain.SetSize(1, 1);
  // An odd value that a successful LoadAlpha would replace with 255. Finding 9 afterwards shows
  // that a missing mask leaves the bitmap's settings alone.
  plain.MasterAlpha = 9;
  EXPECT_EQ(KindOf([&] { TGraphGr32::LoadAlpha(plain, "Pics\\NoMask.K7B"); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(plain.MasterAlpha, 9);
}

TEST_F(GraphGr32, LayerLoadsKeepPlaceAndVisibilityAndTakeTheNewSize) {
  Put("Pics\\Big.K7B", "Pics/Big.K7B", Bmp(6, 4, Flat));
  Put("Pics\\Small.K7B", "Pics/Small.K7B", Bmp(3, 2, [](int32_t, int32_t) { return 0xFFFF00FFu; }));
  TBitmapLayer* layer = scene_.Layers.Add();
  // The place is 6 x 4, the size of Big. It must stay so when the 3 x 2 Small is loaded, since a
  // load changes the bitmap and not the layer's rectangle.
  layer->Location = FloatRect(10, 20, 16, 24);
  layer->Visible = false;
  layer->Bitmap.DrawMode = dmBlend;  // as the picture layer is made
  TGraphGr32::LoadLayer("Pics\\Big.K7B", *layer, false, false, "");
  EXPECT_EQ(layer->Bitmap.DrawMode, dmOpaque);
  // Spoilt on purpose, so that the 255 checked below can only come from the second load.
  layer->Bitmap.MasterAlpha = 3;
  TGraphGr32::LoadLayer("Pics\\Small.K7B", *layer, false, true, "");
  EXPECT_EQ(layer->Bitmap.Width(), 3);
  EXPECT_EQ(layer->Bitmap.Height(), 2);
  EXPECT_EQ(layer->Bitmap.MasterAlpha, 255);
  EXPECT_EQ(layer->Location, FloatRect(10, 20, 16, 24));
  EXPECT_FALSE(layer->Visible);
  // The colour key: magenta turns transparent and the bitmap blends.
  EXPECT_EQ(layer->Bitmap.DrawMode, dmBlend);
  EXPECT_EQ(AlphaOf(layer->Bitmap.Pixel(1, 1)), 0);
}

TEST_F(GraphGr32, LoadAlphaGivesAPictureItsMask) {
  Put("Pics\\ButtonMsk.K7B", "pics/buttonmsk.k7b", Bmp(4, 1, Ramp));
  TBitmap32 bmp;
  bmp.SetSize(4, 1);
  bmp.Clear(Colour);
  bmp.MasterAlpha = 10;
  TGraphGr32::LoadAlpha(bmp, "Pics\\ButtonMsk.K7B");
  EXPECT_EQ(bmp.DrawMode, dmBlend);
  EXPECT_EQ(bmp.MasterAlpha, 255);
  // Ramp's second pixel is 85, or 0x55, and becomes the alpha over the unchanged colour.
  EXPECT_EQ(bmp.Pixel(1, 0), 0x55336699u);
}

TEST_F(GraphGr32, SetupSceneSizesWithoutClearing) {
  scene_.Bitmap.SetSize(800, 600);
  scene_.Bitmap.Clear(Colour);
  TGraphGr32::SetupScene();
  // The last pixel of the bottom row keeps its colour, so a bitmap that already has the right size
  // is neither cleared nor made anew.
  EXPECT_EQ(scene_.Bitmap.Pixel(799, 599), Colour);
  scene_.Bitmap.SetSize(0, 0);
  TGraphGr32::SetupScene();
  EXPECT_EQ(scene_.Bitmap.Width(), 800);
  EXPECT_EQ(scene_.Bitmap.Height(), 600);
}

TEST_F(GraphGr32, TempButtonBlendsTheLanguagesButtonThroughTheSharedMask) {
  Put("PICS\\Tempbutton1.K7B", "pics/tempbutton1.k7b", Bmp(4, 1, Flat));
  Put("PICS\\TempbuttonA.K7B", "pics/tempbuttona.k7b", Bmp(4, 1, Ramp));
  TGraphGr32::SetupScene();
  scene_.Bitmap.Clear(0xFF000000);
  TGlobal::Vars.Language = 1;
  // Language 1 picks Tempbutton1. The four pixels land at x = 623 to 626 on row 435, so 622 and
  // 627 are the untouched neighbours.
  TGraphGr32::DrawTempButton();
  const TColor32* row = scene_.Bitmap.ScanLine(435);
  EXPECT_EQ(row[622], 0xFF000000u);
  EXPECT_EQ(row[623], 0xFF000000u);  // mask black: nothing
  // Alpha 0x55 is 85 of 255, so about a third of the button's colour shows over the black.
  EXPECT_EQ(row[624], BlendPixel(0x55336699, 0xFF000000, 255));
  EXPECT_EQ(row[626], Colour);
  EXPECT_EQ(row[627], 0xFF000000u);
}

TEST_F(GraphGr32, TempButtonFailuresAreClearErrorsAndLeaveTheScene) {
  Put("PICS\\TempbuttonA.K7B", "pics/tempbuttona.k7b", Bmp(4, 1, Ramp));
  TGraphGr32::SetupScene();
  scene_.Bitmap.Clear(0xFF000000);
  struct Case {
    uint8_t language;
    rtl::ErrorKind kind;
  } cases[] = {{0, rtl::ErrorKind::FileOpen}, {2, rtl::ErrorKind::Game}, {255, rtl::ErrorKind::Game}};
  for (const Case& c : cases) {
    TGlobal::Vars.Language = c.language;
    const TRaised r = RaisedBy([] { TGraphGr32::DrawTempButton(); });
    EXPECT_EQ(r.Kind, c.kind) << "language " << int(c.language);
    EXPECT_TRUE(r.Names("next-picture button")) << r.Message;
  }
  // The range covers the button's columns 623 to 626 with a margin, so a partial drawing before
  // the error would be noticed.
  for (int32_t x = 600; x < 640; ++x) EXPECT_EQ(scene_.Bitmap.Pixel(x, 435), 0xFF000000u);
}

}  // namespace
