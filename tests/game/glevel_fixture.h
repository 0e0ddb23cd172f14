// A small scrambled data folder for level loading, the panel, the picture sets and the chooser:
// uniform sprite sheets and masks as BMP, pictures as JPEG, level and set files as text, all
// written through the scrambler with the game's base value.
#pragma once
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/u_BmpFile.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalHooks.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/app/Image32.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Random.h"
#include "tests/support/ErrorKind.h"
#include "tests/support/TempFolder.h"

namespace glevel {

using TGame::PicSet;
using TGame::Vars;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

inline Bytes Bmp(int32_t w, int32_t h, TColor32 colour) {
  return BmpFile::Write24(BmpFile::TImage{w, h, std::vector<uint32_t>(size_t(w) * size_t(h), colour)});
}

// A uniform grey JPEG.
inline Bytes Jpeg(int32_t w, int32_t h, uint8_t grey) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w), grey);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  free(out);
  return bytes;
}

inline TColor32 Grey(uint8_t g) { return Color32(g, g, g); }
constexpr TColor32 White = 0xFFFFFFFF;

// A level file with E field enemies and H hunters, exactly as long as it must be.
inline Lines LevelLines(int e, int h) {
  Lines l = {"Level",  std::to_string(e), std::to_string(h), "255", "0", "0", "0", "0", "0", "Tune",
             "Photo: Someone", "", "0", "0", "0", "", "-1", "-1", "", "40", "50", "30", "30", "60", "0", "",
             "90", "70", "20", "", "0", "0", "", "75", "60", "80", "", "15", "5", "1", "2", "3", "4", "5",
             "8", "8", "8", "8", "8"};
  if (e > 0 || h > 0) l.push_back("");
  for (int i = 1; i <= e; ++i)
    for (const std::string& s : {std::string("x"), std::string("x"), std::to_string(100 + i),
                                 std::to_string(10 * i), std::to_string((i - 1) % 6)})
      l.push_back(s);
  if (h > 0) l.push_back("");
  for (int j = 1; j <= h; ++j)
    for (const std::string& s : {std::string("0"), std::to_string(10 * j), std::to_string(60 + j), std::string("5"),
                                 std::to_string((j - 1) % 2)})
      l.push_back(s);
  return l;
}

// A sprite geometry file: the player, six field-enemy kinds and two hunter kinds.
inline Lines OppsOfs(uint8_t base) {
  Lines l = {"opponents"};
  for (int cell = 0; cell < 9; ++cell)
    for (int v : {base + cell, base + cell + 1, 2, 3, 12})
      l.push_back(std::to_string(v));
  return l;
}

// A set file with the layout of the demo set and a caption per picture.
inline Lines SetLines(int count, const std::string& prefix = "Caption ") {
  Lines l = {"Set", "", "", "", "", "", "30", "30", "", "104", "29", "", "629", "350", "629", "395", "",
             std::to_string(count), ""};
  for (int k = 1; k <= 10; ++k) l.push_back(prefix + std::to_string(k));
  return l;
}

class DataTest : public testing::Test {
 protected:
  DataTest() {
    TGame::ResetVars();
    TGame::ResetPicSet();
    TGame::ResetWindowParts();
    TGlobal::ResetVars();
    TGlobal::ResetHooks();
    TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
    TGlobal::Vars.LanguageTexts = std::make_unique<rtl::TStringList>();
    for (const char* t : {"t0", "t1", "-----", "t3", "t4", "Picture: ", "t6", "t7", "not won yet", "t9"})
      TGlobal::Vars.LanguageTexts->Add(t);
    rtl::Randomize(4711);
  }
  ~DataTest() override {
    // Reading a level draws nothing; only a board that was made draws its enemies' cells.
    if (TGame::Vars.Board == nullptr && TGame::Vars.Movables[0] == nullptr) {
      EXPECT_EQ(rtl::Rand.RandSeed, 4711u) << "loading moved the generator";
    }
    TGame::FreeHooks = {};
    TGame::ResetVars();
    TGame::ResetPicSet();
    TGame::ResetWindowParts();
    TGlobal::ResetVars();
    TGlobal::ResetHooks();
    TEncrypt::ResetVars();
  }

  static std::filesystem::path OnDisk(const std::string& name) {
    std::string p = name;
    for (char& c : p)
      if (c == '\\') c = '/';
    return p;
  }
  void MakeFolderOf(const std::string& name) {
    std::filesystem::create_directories((dir.Path() / OnDisk(name)).parent_path());
  }
  // Stores the bytes scrambled with the key of the name as the game spells it.
  void Put(const std::string& name, const Bytes& bytes) {
    rtl::TMemoryStream s{Bytes(bytes)};
    TEncrypt::CodeStream(s, 0, TEncrypt::KeyFromName(name, TEncrypt::Vars.ScrambleBase));
    MakeFolderOf(name);
    rtl::DataFolder::WriteFile(name, s.Bytes());
  }
  void PutText(const std::string& name, const Lines& lines) {
    rtl::TStringList list;
    for (const std::string& l : lines) list.Add(l);
    MakeFolderOf(name);
    TEncrypt::SaveStrings(name, 0, list, TEncrypt::Vars.ScrambleBase);
  }
  void Remove(const std::string& name) { std::filesystem::remove(dir.Path() / OnDisk(name)); }
  bool Exists(const std::string& name) { return rtl::DataFolder::FileExists(name); }
  // A picture counts as won when its best-time file exists.
  void Win(const std::string& set, int picture) {
    PutText(TGlobal::HiscoreFileName(set, picture), {"01:00 - Ann", "-----", "-----", "-----", "-----"});
  }

  TempFolder dir;
};

inline const Bytes& BackJpeg() {
  static const Bytes b = Jpeg(800, 600, 100);
  return b;
}
inline const Bytes& PictureJpeg() {
  static const Bytes b = Jpeg(540, 540, 180);
  return b;
}

constexpr TColor32 LabelRed = 0xFFC00000;
constexpr TColor32 SheetBlue = 0xFF0000C0;

// A data folder that holds one playable level of the set "Demo", a scene with its layers and
// the set's layout in PicSet.
class Level : public DataTest {
 protected:
  void SetUp() override {
    scene_.SetBounds(0, 0, 800, 600);
    scene_.Bitmap.SetSize(800, 600);
    Vars.Scene = &scene_;
    TGame::CreateLayers();
    PicSet.SetName = "Demo";
    PicSet.Selected = 1;
    PicSet.PictureCount = 10;
    PicSet.FieldLeft = 30;
    PicSet.FieldTop = 30;
    PicSet.ButtonWidth = 104;
    PicSet.ButtonHeight = 29;
    PicSet.ButtonX = {0, 629, 629, 629};
    PicSet.ButtonY = {0, 350, 395, 440};
    for (int i = 0; i < 5; ++i) TGlobal::Vars.Hiscores.Add("-----");

    Put("Pics\\Bonus.K7B", Bmp(48, 24, Grey(10)));
    Put("Pics\\Bonusa.K7B", Bmp(48, 24, White));
    Put("Pics\\EmptyBonus.K7B", Bmp(24, 24, White));
    PutText("Pics\\Bonus.Ofs", {"bonus", "24", "24", "1", "2", "20"});
    Put("Pics\\Opps.K7B", Bmp(280, 990, Grey(20)));
    Put("Pics\\Oppsa.K7B", Bmp(280, 990, White));
    Put("Pics\\EmptyPlayer.K7B", Bmp(30, 30, White));
    PutText("Pics\\PlayerOpps.Ofs", OppsOfs(20));
    Put("Backs\\Back.K7G", BackJpeg());
    Put("Pics\\75.K7B", Bmp(20, 10, LabelRed));
    Put("Pics\\Numbers.K7B", Bmp(312, 140, SheetBlue));
    Put("Pics\\ButtonMsk.K7B", Bmp(312, 87, White));
    Put("Pics\\Text-0.K7B", Bmp(100, 20, Grey(50)));
    Put("Pics\\Text-0a.K7B", Bmp(100, 20, White));
    Put("Backs\\Line.K7B", Bmp(4, 4, Grey(60)));
    Put("Backs\\Linea.K7B", Bmp(4, 4, White));
    PutLevel(1, LevelLines(2, 1));
  }

  void PutLevel(int n, const Lines& lines, const Bytes& picture = PictureJpeg()) {
    PutText("Pics\\Demo\\Vals" + std::to_string(n) + ".txt", lines);
    Put("Pics\\Demo\\Pic" + std::to_string(n) + ".K7G", picture);
  }
  static Lines With(Lines l, std::initializer_list<std::pair<int, std::string>> changes) {
    for (const auto& [line, value] : changes) l[size_t(line)] = value;
    return l;
  }
  void Start(int picture) {
    PicSet.Selected = uint8_t(picture);
    TGame::StartPicture();
  }

  // What a failed load must leave as it was.
  std::string Snapshot() const {
    std::ostringstream s;
    auto dims = [&](const std::unique_ptr<TBitmap32>& b) {
      s << (b ? std::to_string(b->Width()) + "x" + std::to_string(b->Height()) : "-") << " ";
    };
    const TGame::TGameStat& g = Vars.GameStat;
    s << Vars.Board.get() << " " << int(g.EnemyCount) << int(g.HunterCount) << " " << int(g.WinPercent) << " "
      << int(g.TimeLimit) << " " << Vars.LineColor << " " << Vars.LevelMusic << " " << int(PicSet.HideNo) << " "
      << int(Vars.LoadedOppsSet) << " " << int(Vars.EnemyKind[1]) << " " << int(Vars.FrameMs) << " "
      << int(Vars.EnemyGeom[1].W) << " ";
    for (const auto* b : {&Vars.BackBmp, &Vars.SheetBmp, &Vars.TextBmp, &Vars.OppsBmp, &Vars.EmptyPlayerBmp,
                          &Vars.BonusBmp, &Vars.EmptyBonusBmp, &Vars.LineBmp})
      dims(*b);
    const TBitmapLayer& p = *Vars.PictureLayer;
    s << p.Bitmap.Width() << "x" << p.Bitmap.Height() << " " << std::hex << p.Bitmap.Pixel(5, 5) << " "
      << Vars.BackBmp->Pixel(707, 263) << " " << Vars.BackBmp->Pixel(100, 100) << std::dec << " "
      << p.Location.Right;
    return s.str();
  }
  // A running level with a board of its own (the board's creation is not under test here).
  void LoadFirstLevel() {
    Start(1);
    Vars.Board = std::make_unique<TQixBoard>();
  }

  TImage32 scene_;
};

}  // namespace glevel
