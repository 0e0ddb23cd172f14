// The generated images of the built data folder, loaded through the game's own image loaders
// with the masks the game gives them, against the sizes and cell layouts the game draws from.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/DataFolder.h"
#include "rtl/Strings.h"

namespace {

namespace fs = std::filesystem;
using Bmp = std::unique_ptr<TBitmap32>;

class GeneratedImages : public testing::Test {
 protected:
  GeneratedImages() {
    rtl::DataFolder::SetRoot(std::string(MORVA_BUILD_DIR) + "/DATADMOR");
    // Lines hands over the scramble base with each call, but Load passes none, so the shared one
    // is set here before any image is read.
    TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
  }
  ~GeneratedImages() override { rtl::DataFolder::SetRoot("."); }

  static Bmp Load(const std::string& name, bool alpha = false, const std::string& mask = "") {
    Bmp b;
    TGraphGr32::LoadBitmap(name, b, alpha, false, mask);
    return b;
  }
  static rtl::TStringList Lines(const std::string& name) {
    rtl::TStringList list;
    TEncrypt::LoadStrings(name, 1, list, TEncrypt::ScrambleBaseConst, TFileLimits::Text);
    return list;
  }
  static int Int(const rtl::TStringList& l, int i) { return rtl::StrToInt(l[i]); }
  // Largest alpha inside a rectangle.
  static int MaxAlpha(const TBitmap32& b, int x0, int y0, int w, int h) {
    int m = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) m = std::max<int>(m, AlphaOf(b.Pixel(x, y)));
    return m;
  }
  static bool SameRect(const TBitmap32& a, int ax, int ay, const TBitmap32& b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((a.Pixel(ax + x, ay + y) & 0xFFFFFF) != (b.Pixel(bx + x, by + y) & 0xFFFFFF)) return false;
    return true;
  }
  static int ColourDistance(TColor32 a, TColor32 b) {
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
  }
};

TEST_F(GeneratedImages, EveryImageLoadsWithItsMaskAtItsSize) {
  struct Case {
    const char* name;
    int w, h;
    bool alpha;
    const char* mask;  // "" the default mask, "self" the image itself
  };
  const Case cases[] = {
      {"Pics\\Opps.K7B", 320, 1088, true, ""},          {"Pics\\EmptyPlayer.K7B", 32, 32, true, "self"},
      {"Pics\\Bonus.K7B", 240, 120, true, ""},          {"Pics\\EmptyBonus.K7B", 24, 24, true, "self"},
      {"Backs\\Back.K7G", 800, 600, false, ""},         {"Backs\\Line.K7B", 4, 4, true, ""},
      {"Backs\\1.K7G", 540, 540, false, ""},            {"Backs\\2.K7G", 540, 540, false, ""},
      {"Pics\\Numbers.K7B", 312, 134, false, ""},       {"Pics\\Numbers-0.K7B", 312, 134, false, ""},
      {"Pics\\Numbers-1.K7B", 312, 134, false, ""},     {"Pics\\ButtonMsk.K7B", 312, 87, false, ""},
      {"Pics\\Text-0.K7B", 420, 120, true, ""},         {"Pics\\Text-1.K7B", 420, 120, true, ""},
      {"PICS\\Tempbutton0.K7B", 116, 39, true, "PICS\\TempbuttonA.K7B"},
      {"PICS\\Tempbutton1.K7B", 116, 39, true, "PICS\\TempbuttonA.K7B"},
      {"Pics\\Avatar.k7b", 100, 100, false, ""},        {"Pics\\navail.K7G", 540, 540, false, ""},
      {"Splash\\Splash.K7G", 640, 400, false, ""},      {"Splash\\L-1Splash.K7G", 640, 400, false, ""},
      {"Splash\\Start.K7G", 350, 240, false, ""},       {"Splash\\Start-l1.K7G", 350, 240, false, ""},
      {"Splash\\SpAdd1.K7G", 200, 150, false, ""},      {"Splash\\SpAdd2.K7G", 200, 150, false, ""},
      {"Splash\\SpAdd3.K7G", 200, 150, false, ""},      {"Menu\\Back1.K7G", 480, 400, false, ""},
      {"Menu\\Back2.K7B", 400, 300, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string mask = std::string(c.mask) == "self" ? c.name : c.mask;
    Bmp b;
    // A load that throws ends the whole test here, because the checks below read through the
    // pointer.
    ASSERT_NO_THROW(b = Load(c.name, c.alpha, mask));
    EXPECT_EQ(b->Width(), c.w);
    EXPECT_EQ(b->Height(), c.h);
    EXPECT_EQ(b->DrawMode, c.alpha ? dmBlend : dmOpaque);
  }
  // The blank cells are wholly transparent; the start-screen overlays fit its showcase view.
  for (const char* blank : {"Pics\\EmptyPlayer.K7B", "Pics\\EmptyBonus.K7B"}) {
    const Bmp b = Load(blank, true, blank);
    EXPECT_EQ(MaxAlpha(*b, 0, 0, b->Width(), b->Height()), 0) << blank;
  }
  // The overlays are 200 wide in the table above; placed at x 392 they end at 592.
  EXPECT_LE(392 + 200, 640);
}

TEST_F(GeneratedImages, SpriteCellsMatchTheGeometryAndHoldASpriteInEveryRow) {
  const rtl::TStringList geo = Lines("Pics\\PlayerOpps.Ofs");
  ASSERT_GE(geo.Count(), 46);
  const Bmp sheet = Load("Pics\\Opps.K7B", true);
  const Bmp blank = Load("Pics\\EmptyPlayer.K7B", true, "Pics\\EmptyPlayer.K7B");
  // Entry e (0 the player, 1-6 field-enemy kinds, 7-8 hunter kinds) and its sheet rows.
  for (int e = 0; e < 9; ++e) {
    SCOPED_TRACE(e);
    const int w = Int(geo, 5 * e + 1), h = Int(geo, 5 * e + 2), size = Int(geo, 5 * e + 5);
    // Each layer's bitmap is a copy of the blank cell: a cell of another size would be stretched.
    EXPECT_EQ(w, blank->Width());
    EXPECT_EQ(h, blank->Height());
    EXPECT_GT(size, 0);
    EXPECT_LE(size, w);
    std::vector<int> rows;
    if (e == 0) rows = {0, 1, 2, 3};
    else if (e <= 6) rows = {4 + 4 * (e - 1), 6 + 4 * (e - 1), 7 + 4 * (e - 1)};
    else rows = {28 + 3 * (e - 7)};
    for (int r : rows) {
      ASSERT_LE((r + 1) * h, sheet->Height());
      ASSERT_LE(10 * w, sheet->Width());
      for (int f = 0; f < 10; ++f) {
        SCOPED_TRACE(testing::Message() << "row " << r << " frame " << f);
        // Something solid near the middle; the death row bursts outward and fades to nothing
        // and the respawn row grows from a ring, so there only their ends must be solid and the
        // rest show. Nothing at the cell's corners, so neighbours never bleed in.
        if (r == 1 || r == 2) {
          if (f == (r == 1 ? 0 : 9)) {
            EXPECT_GE(MaxAlpha(*sheet, f * w + w / 4, r * h + h / 4, w / 2, h / 2), 200);
          }
          if (f < 9 || r == 2) {
            EXPECT_GE(MaxAlpha(*sheet, f * w, r * h, w, h), 16);
          }
        } else {
          EXPECT_GE(MaxAlpha(*sheet, f * w + w / 4, r * h + h / 4, w / 2, h / 2), 200);
        }
        EXPECT_EQ(MaxAlpha(*sheet, f * w, r * h, 2, 2), 0);
        EXPECT_EQ(MaxAlpha(*sheet, f * w + w - 2, r * h + h - 2, 2, 2), 0);
      }
      // An animation: the frames are not all alike.
      EXPECT_FALSE(SameRect(*sheet, 0, r * h, *sheet, 9 * w, r * h, w, h));
    }
  }
  // The death reads at a glance: a burst that covers much of the cell for most of the row.
  for (int f = 0; f <= 6; ++f) {
    int solid = 0;
    for (int y = 32; y < 64; ++y)
      for (int x = 32 * f; x < 32 * f + 32; ++x) solid += AlphaOf(sheet->Pixel(x, y)) >= 160;
    EXPECT_GE(solid, 150) << "death frame " << f;
  }
  // Kinds differ from one another.
  for (int k = 1; k < 6; ++k) EXPECT_FALSE(SameRect(*sheet, 0, 4 * 32, *sheet, 0, (4 + 4 * k) * 32, 32, 32)) << k;

  const rtl::TStringList bgeo = Lines("Pics\\Bonus.Ofs");
  const Bmp bonus = Load("Pics\\Bonus.K7B", true);
  const Bmp bblank = Load("Pics\\EmptyBonus.K7B", true, "Pics\\EmptyBonus.K7B");
  const int cell = bonus->Width() / 10;
  EXPECT_EQ(Int(bgeo, 1), cell);
  EXPECT_EQ(Int(bgeo, 2), cell);
  EXPECT_EQ(bblank->Width(), cell);
  EXPECT_EQ(bblank->Height(), cell);
  ASSERT_GE(bonus->Height(), 5 * cell);
  for (int k = 0; k < 5; ++k)
    for (int f = 0; f < 10; ++f) EXPECT_GE(MaxAlpha(*bonus, f * cell + cell / 3, k * cell + cell / 3, cell / 3, cell / 3), 250);
  for (int k = 1; k < 5; ++k) EXPECT_FALSE(SameRect(*bonus, 0, 0, *bonus, 0, k * cell, cell, cell)) << k;
}

TEST_F(GeneratedImages, GlyphCellsSitOnTheWellsOfThePanel) {
  const Bmp back = Load("Backs\\Back.K7G");
  const Bmp en = Load("Pics\\Numbers-0.K7B"), de = Load("Pics\\Numbers-1.K7B"), plain = Load("Pics\\Numbers.K7B");
  // Digits all different, the blank unlike any digit, lights on and off apart.
  for (int a = 0; a < 10; ++a) {
    // Digits sit 14 pixels apart from x 0, and the blank is the cell at x 158.
    EXPECT_FALSE(SameRect(*en, 14 * a, 0, *en, 158, 0, 14, 23)) << a;
    for (int b = a + 1; b < 10; ++b) EXPECT_FALSE(SameRect(*en, 14 * a, 0, *en, 14 * b, 0, 14, 23)) << a << b;
  }
  // The two lights are stacked at x 148, at y 0 and y 10. The two bar strips are stacked the same
  // way, at y 23 and y 30.
  EXPECT_FALSE(SameRect(*en, 148, 0, *en, 148, 10, 10, 10));
  EXPECT_FALSE(SameRect(*en, 0, 23, *en, 0, 30, 112, 7));
  // The languages share the digits and differ in the caption and the buttons.
  EXPECT_TRUE(SameRect(*en, 0, 0, *de, 0, 0, 172, 23));
  EXPECT_FALSE(SameRect(*en, 112, 23, *de, 112, 23, 74, 24));
  EXPECT_FALSE(SameRect(*en, 0, 47, *de, 0, 47, 104, 29));
  EXPECT_TRUE(SameRect(*en, 0, 0, *plain, 0, 0, 312, 134));
  // Opaque cells replace the panel: their corners must match the panel where they land.
  struct Spot { int sx, sy, w, h, x, y; };
  // Each spot gives a cell's corner and size in the glyph sheet, then the panel position where it
  // lands.
  const Spot spots[] = {{0, 0, 14, 23, 626, 257},   {0, 0, 14, 23, 662, 257},   {0, 0, 14, 23, 667, 297},
                        {0, 0, 14, 23, 717, 297},   {0, 0, 14, 23, 697, 537},   {0, 0, 14, 23, 747, 537},
                        {0, 0, 14, 23, 612, 537},   {148, 0, 10, 10, 708, 177}, {148, 0, 10, 10, 723, 137},
                        {148, 0, 10, 10, 716, 190}, {0, 30, 112, 7, 625, 217},  {112, 23, 74, 24, 630, 177}};
  for (const Spot& s : spots) {
    SCOPED_TRACE(testing::Message() << "cell at " << s.x << ", " << s.y);
    for (auto [dx, dy] : {std::pair{0, 0}, {s.w - 1, 0}, {0, s.h - 1}, {s.w - 1, s.h - 1}}) {
      if (s.sy == 30) continue;  // the bar's track is darker than its well on purpose
      // For the first spot, the far corner (13, 22) of the digit is compared with the panel at
      // (639, 279). A difference of up to 10 in each channel is accepted.
      EXPECT_LE(ColourDistance(en->Pixel(s.sx + dx, s.sy + dy), back->Pixel(s.x + dx, s.y + dy)), 10);
    }
  }
  // The target labels land in the percentage well.
  const Bmp label = Load("Pics\\75.K7B");
  // A label 72 wide placed at 707 ends at 779, inside the limit of 784.
  EXPECT_LE(707 + label->Width(), 784);
  EXPECT_LE(ColourDistance(label->Pixel(label->Width() - 1, 0), back->Pixel(707 + label->Width() - 1, 263)), 10);
  // Button mask: white round each 104 x 29 cell, black inside.
  const Bmp mask = Load("Pics\\ButtonMsk.K7B");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(mask->Pixel(104 * c, 29 * r) & 0xFFFFFF, 0xFFFFFFu);
      // Offset (52, 14) is the centre of a 104 x 29 cell.
      EXPECT_EQ(mask->Pixel(104 * c + 52, 29 * r + 14) & 0xFFFFFF, 0u);
    }
}

TEST_F(GeneratedImages, StripsAndNextButtonFitTheirPlaces) {
  for (const char* name : {"Pics\\Text-0.K7B", "Pics\\Text-1.K7B"}) {
    SCOPED_TRACE(name);
    const Bmp t = Load(name, true);
    EXPECT_LE(t->Width(), 540);  // centred on the picture
    EXPECT_EQ(MaxAlpha(*t, 0, 0, t->Width(), 30), 0);
    for (int row : {30, 60, 90}) {
      EXPECT_EQ(MaxAlpha(*t, 0, row, t->Width(), 30), 255) << row;
      // The text sits on a dark band that hides the picture under it, light or dark.
      int first = -1, last = -1, thin = 255;
      for (int x = 0; x < t->Width(); ++x)
        if (AlphaOf(t->Pixel(x, row + 15)) > 0) (first < 0 ? first : last) = x, last = x;
      for (int x = first + 2; x < last - 1; ++x) thin = std::min<int>(thin, AlphaOf(t->Pixel(x, row + 15)));
      EXPECT_GE(last - first, 100) << row;
      EXPECT_GE(thin, 230) << row;
    }
  }
  const Bmp temp = Load("PICS\\Tempbutton1.K7B", true, "PICS\\TempbuttonA.K7B");
  EXPECT_LE(623 + temp->Width(), 800);
  // Button 3 (104 x 29 at (629, 440)) lies under its opaque middle.
  EXPECT_EQ(MaxAlpha(*temp, 629 - 623 + 52, 440 - 435 + 14, 1, 1), 255);
  EXPECT_LE(629 + 104, 623 + temp->Width());
  EXPECT_LE(440 + 29, 435 + temp->Height());
}

TEST_F(GeneratedImages, EverySetHasItsPicturesCoversLabelsAndAvatars) {
  const struct { const char* set; int count; } sets[] = {{"Demo", 10}, {"Kosmos", 10}, {"Mandala", 1}};
  std::set<int> percents;
  for (const auto& s : sets) {
    const std::string dir = std::string("Pics\\") + s.set + "\\";
    for (const char* file : {"values.txt", "values-l1.txt"}) {
      const rtl::TStringList v = Lines(dir + file);
      SCOPED_TRACE(dir + file);
      // The last line read is 18 plus the picture count, so a set of ten needs 29 lines.
      ASSERT_GE(v.Count(), 18 + s.count + 1);
      EXPECT_EQ(Int(v, 6), 30);
      EXPECT_EQ(Int(v, 7), 30);
      EXPECT_EQ(Int(v, 9), 104);
      EXPECT_EQ(Int(v, 10), 29);
      EXPECT_EQ(Int(v, 12), 629);
      EXPECT_EQ(Int(v, 13), 350);
      EXPECT_EQ(Int(v, 14), 629);
      EXPECT_EQ(Int(v, 15), 395);
      EXPECT_EQ(Int(v, 17), s.count);
      for (int k = 1; k <= s.count; ++k) EXPECT_FALSE(v[18 + k].empty()) << k;
    }
    for (int n = 1; n <= s.count; ++n) {
      SCOPED_TRACE(dir + std::to_string(n));
      const rtl::TStringList l = Lines(dir + "Vals" + std::to_string(n) + ".txt");
      // The percentages of all sets gather in one set, so each distinct label is loaded just once
      // after the loop.
      percents.insert(Int(l, 33));
      const Bmp pic = Load(dir + "Pic" + std::to_string(n) + ".K7G");
      EXPECT_EQ(pic->Width(), 540);
      EXPECT_EQ(pic->Height(), 540);
      const int hideNo = Int(l, 5);
      const std::string cover = rtl::DataFolder::FileExists(dir + "Hide" + std::to_string(n) + ".K7G")
                                    ? dir + "Hide" + std::to_string(n) + ".K7G"
                                    : hideNo > 0 ? "Backs\\" + std::to_string(hideNo) + ".K7G" : "";
      if (!cover.empty()) {
        const Bmp c = Load(cover);
        EXPECT_EQ(c->Width(), 540) << cover;
        EXPECT_EQ(c->Height(), 540) << cover;
      }
      const Bmp avatar = Load(dir + "Avatar" + std::to_string(n) + ".k7b");
      EXPECT_EQ(avatar->Width(), 100);
    }
  }
  for (int p : percents) {
    const Bmp label = Load("Pics\\" + std::to_string(p) + ".K7B");
    EXPECT_EQ(label->Width(), 72) << p;
    EXPECT_EQ(label->Height(), 18) << p;
  }
  // At least one picture must ask for 10 percent, so that label is sure to be among those loaded
  // above.
  EXPECT_TRUE(percents.count(10));
}

TEST(GeneratedFolder, IsSmallAndTheSameOnEveryRun) {
  const fs::path built = fs::path(MORVA_BUILD_DIR) / "generated";
  std::string tmpl = (fs::temp_directory_path() / "morva-gen-again-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  // mkdtemp replaces the X characters inside tmpl itself, so the path may be taken only after that
  // call.
  const fs::path again = tmpl;
  const std::string cmd = std::string(MORVA_BUILD_DIR) + "/morva-gen " + again.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // A file that cannot be opened reads as an empty string, so a non-empty file absent from the
  // second run shows up as a difference.
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(built)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(e.path(), built);
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    EXPECT_TRUE(read(e.path()) == read(again / rel)) << rel << " differs between two runs";
  }
  // The count also keeps an almost empty folder from passing just because the loop had little to
  // compare.
  EXPECT_GT(files, 100u);
  fs::remove_all(again);
  // The size limit applies to the finished data folder rather than to the generator's raw output,
  // and comes to 30 MiB, or 31457280 bytes.
  uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(MORVA_BUILD_DIR) / "DATADMOR"))
    if (e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 30u * 1024 * 1024);
}

}  // namespace

// Picture cells earn nothing for the player where the picture is black: these pictures fill
// their field with light, and each looks unlike every other picture of its set.
TEST_F(GeneratedImages, RichPicturesFillTheFieldAndStandApartInColour) {
  struct Stats { double dark, r, g, b; };
  auto stats = [](const TBitmap32& pic) {
    Stats s{0, 0, 0, 0};
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) {
        const TColor32 p = pic.Pixel(x, y);
        s.dark += ((61 * RedOf(p) + 174 * GreenOf(p) + 21 * BlueOf(p)) >> 8) < 40;
        s.r += RedOf(p), s.g += GreenOf(p), s.b += BlueOf(p);
      }
    const double n = double(pic.Width()) * pic.Height();
    return Stats{s.dark / n, s.r / n, s.g / n, s.b / n};
  };
  std::vector<Stats> kosmos;
  for (int n = 1; n <= 10; ++n) kosmos.push_back(stats(*Load("Pics\\Kosmos\\Pic" + std::to_string(n) + ".K7G")));
  // Quantum Rift is a fractal whose dark inside is its subject; it only has to look apart.
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(testing::Message() << "Kosmos " << n);
    const Stats& a = kosmos[size_t(n - 1)];
    if (n != 10) {
      EXPECT_LE(a.dark, 0.15);
    }
    for (int m = n + 1; m <= 10; ++m) {
      const Stats& b = kosmos[size_t(m - 1)];
      EXPECT_GE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 30) << "against " << m;
    }
  }
}
