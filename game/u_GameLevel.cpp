// Loading the level of the current picture: the level file, the sprite geometry, every image
// with its fall-back, the panel background, and finally the board.
//
// Everything is read and checked into new bitmaps and values first; only when all of it has
// succeeded does it replace the running level. A level that fails to load thus leaves the one
// being played whole.
#include <exception>
#include <memory>
#include <string>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_GamePanel.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

namespace TGame {

namespace {

using rtl::IntToStr;

constexpr int32_t CellSize = 4;
// Field enemies start on cells 7, 17, ..., 127; the field needs a border ring beyond that.
constexpr int32_t LatticeCells = 129;

// Everything the level file and the geometry files give.
struct TLevel {
  TGameStat Stat;  // only the fields of the level file are filled
  int32_t LineColor = 0;
  uint8_t BackNo = 0, HideNo = 0, LineNo = 0, BonusSetNo = 0, OppsSetNo = 0;
  std::string LevelMusic;
  std::array<TPoint, 4> HunterStart{};
  std::array<uint16_t, 9> EnemySpeed{};
  std::array<uint16_t, 4> HunterSpeed{};
  std::array<uint8_t, 9> EnemyKind{};
  std::array<uint8_t, 4> HunterKind{};
  std::array<uint16_t, 9> EnemyAnimOffset{};
  std::array<uint16_t, 4> HunterAnimOffset{};
  uint8_t BonusMax = 0, BonusChance = 0;
  std::array<uint8_t, 6> BonusWeight{};
  std::array<uint8_t, 6> BonusLife{};
  uint8_t PlayerPingPong = 0, HunterPingPong = 0, EnemyBumpAnim = 0, EnemyWallAnim = 0;
  uint8_t PlayerFramePP = 0, FrameMs = 0, EnemyBumpFrameMs = 0, EnemyWallFrameMs = 0, HunterFrameMs = 0;
};

// The lines of one scrambled text file, read by number; an error names the file and the line.
class TLines {
 public:
  TLines(const std::string& fileName, const rtl::DataFolder::TSizeLimit& limit) : name_(fileName) {
    rtl::InFile(name_, [&] { TEncrypt::LoadStrings(fileName, 1, list_, TEncrypt::Vars.ScrambleBase, limit); });
  }
  const std::string& Text(int i) const {
    return *At<const std::string*>(i, [](const std::string& t) { return &t; });
  }
  int32_t Int(int i) const { return At<int32_t>(i, [](const std::string& t) { return rtl::StrToInt(t); }); }
  uint8_t Byte(int i) const {
    return At<uint8_t>(i, [](const std::string& t) { return rtl::Narrow<uint8_t>(rtl::StrToInt(t)); });
  }
  int8_t ShortInt(int i) const {
    return At<int8_t>(i, [](const std::string& t) { return rtl::Narrow<int8_t>(rtl::StrToInt(t)); });
  }
  uint16_t Word(int i) const {
    return At<uint16_t>(i, [](const std::string& t) { return rtl::Narrow<uint16_t>(rtl::StrToInt(t)); });
  }
  uint8_t Flag(int i) const { return At<uint8_t>(i, [](const std::string& t) { return rtl::StrToBool(t) ? 1 : 0; }); }
  // The range error for a value of line I that read but does not fit.
  [[noreturn]] void RaiseRange(int i, const std::string& what) const {
    rtl::RaiseIn(rtl::Error(rtl::ErrorKind::Range, what), Place(i));
  }

 private:
  std::string Place(int i) const { return name_ + ", line " + IntToStr(i); }
  template <class R, class F>
  R At(int i, F&& read) const {
    try {
      return read(list_[i]);
    } catch (const rtl::Error& e) {
      rtl::RaiseIn(e, Place(i));
    }
  }

  std::string name_;
  rtl::TStringList list_;
};

// Lines First to First + 4 in the file's order W, H, OfsX, OfsY, Size.
TGeom ReadGeom(const TLines& f, int first) {
  TGeom g;
  g.W = f.Byte(first);
  g.H = f.Byte(first + 1);
  g.OfsX = f.Byte(first + 2);
  g.OfsY = f.Byte(first + 3);
  g.Size = f.Byte(first + 4);
  return g;
}

TLevel ReadLevelFile(const std::string& fileName) {
  const TLines f(fileName, TFileLimits::Level);
  TLevel v;
  TGameStat& s = v.Stat;
  s.EnemyCount = f.Byte(1);
  s.HunterCount = f.Byte(2);
  v.LineColor = f.Int(3);
  v.BackNo = f.Byte(4);
  v.HideNo = f.Byte(5);
  v.LineNo = f.Byte(6);
  v.BonusSetNo = f.Byte(7);
  v.OppsSetNo = f.Byte(8);
  v.LevelMusic = rtl::Short(f.Text(9));
  v.PlayerPingPong = f.Flag(12);
  f.Flag(13);
  v.HunterPingPong = f.Flag(14);
  v.EnemyBumpAnim = f.Flag(16);
  v.EnemyWallAnim = f.Flag(17);
  v.PlayerFramePP = f.Byte(19);
  v.FrameMs = f.Byte(20);
  v.EnemyBumpFrameMs = f.Byte(21);
  v.EnemyWallFrameMs = f.Byte(22);
  v.HunterFrameMs = f.Byte(23);
  f.Byte(24);
  s.BorderSpeed = f.Byte(26);
  s.CutSpeed = f.Byte(27);
  // A speed of 0 leaves the marker standing where the level starts it.
  if (s.BorderSpeed == 0) f.RaiseRange(26, "The marker's speed along the walls is 0: it would never move.");
  if (s.CutSpeed == 0) f.RaiseRange(27, "The marker's speed when cutting is 0: it could never cut.");
  s.NitroStep = f.Byte(28);
  s.PlayerStartX = f.Int(30);
  s.PlayerStartY = f.Int(31);
  s.WinPercent = f.Byte(33);
  s.TimeLimit = f.ShortInt(34);
  s.TimeWarn = f.Byte(35);
  v.BonusMax = f.Byte(37);
  if (v.BonusMax > BonusSlotCount) v.BonusMax = BonusSlotCount;
  v.BonusChance = f.Byte(38);
  for (int k = 1; k <= 5; ++k) v.BonusWeight[size_t(k)] = f.Byte(38 + k);
  for (int k = 1; k <= 5; ++k) v.BonusLife[size_t(k)] = f.Byte(43 + k);

  // Only the player, eight field enemies and three hunters have sprite layers and slots.
  if (s.EnemyCount > 8) f.RaiseRange(1, "A level has at most 8 field enemies, not " + IntToStr(s.EnemyCount) + ".");
  if (s.HunterCount > 3) f.RaiseRange(2, "A level has at most 3 hunters, not " + IntToStr(s.HunterCount) + ".");
  for (int i = 1; i <= s.EnemyCount; ++i) {
    const int b = 50 + 5 * (i - 1);
    v.EnemySpeed[size_t(i)] = f.Word(b + 2);
    v.EnemyAnimOffset[size_t(i)] = f.Word(b + 3);
    v.EnemyKind[size_t(i)] = f.Byte(b + 4);
    if (v.EnemyKind[size_t(i)] > 5)
      f.RaiseRange(b + 4, "Field enemy " + IntToStr(i) + " has the kind " + IntToStr(v.EnemyKind[size_t(i)]) +
                      "; kinds run from 0 to 5.");
  }
  for (int j = 1; j <= s.HunterCount; ++j) {
    const int b = 51 + 5 * s.EnemyCount + 5 * (j - 1);
    v.HunterStart[size_t(j)].X = f.Int(b);
    v.HunterStart[size_t(j)].Y = f.Int(b + 1);
    v.HunterSpeed[size_t(j)] = f.Word(b + 2);
    v.HunterAnimOffset[size_t(j)] = f.Word(b + 3);
    v.HunterKind[size_t(j)] = f.Byte(b + 4);
    if (v.HunterKind[size_t(j)] > 1)
      f.RaiseRange(b + 4, "Hunter " + IntToStr(j) + " has the kind " + IntToStr(v.HunterKind[size_t(j)]) +
                      "; kinds run from 0 to 1.");
  }
  return v;
}

// An animation timing the level uses must not be 0: it divides the game time every frame.
void CheckFrameTimes(const TLevel& v) {
  const bool enemies = v.Stat.EnemyCount > 0;
  auto need = [](bool used, uint8_t ms, const char* name) {
    if (used && ms == 0) rtl::RaiseRange(std::string("The level's ") + name + " is 0 milliseconds.");
  };
  need(v.PlayerPingPong != 0, v.PlayerFramePP, "player frame time (forth and back)");
  need(v.PlayerPingPong == 0 || enemies, v.FrameMs, "frame time");
  need(enemies && v.EnemyBumpAnim != 0, v.EnemyBumpFrameMs, "bump frame time");
  need(enemies && v.EnemyWallAnim != 0, v.EnemyWallFrameMs, "wall frame time");
  need(v.Stat.HunterCount > 0, v.HunterFrameMs, "hunter frame time");
}

// The opponents set as it will be after the load: the new one or the one kept loaded.
struct TOpps {
  bool Loaded = false;  // new files were read
  int8_t SetNo = 0;
  std::unique_ptr<TBitmap32> Sheet, Empty;
  TGeom Player;
  std::array<TGeom, 7> Enemy{};
  std::array<TGeom, 3> Hunter{};
};

TOpps LoadOpps(uint8_t n) {
  TOpps o;
  if (int32_t(n) == int32_t(Vars.LoadedOppsSet)) {
    o.SetNo = Vars.LoadedOppsSet;
    o.Player = Vars.PlayerGeom;
    o.Enemy = Vars.EnemyGeom;
    o.Hunter = Vars.HunterGeom;
    return o;
  }
  o.Loaded = true;
  std::string suffix = IntToStr(n);
  if (rtl::DataFolder::FileExists("Pics\\Opps" + suffix + ".K7B")) {
    o.SetNo = rtl::Narrow<int8_t>(n);
  } else {
    o.SetNo = 0;
    suffix.clear();
  }
  const std::string sheetFile = "Pics\\Opps" + suffix + ".K7B";
  TGraphGr32::LoadBitmap(sheetFile, o.Sheet, true, false, "");
  const std::string empty = "Pics\\EmptyPlayer" + suffix + ".K7B";
  TGraphGr32::LoadBitmap(empty, o.Empty, true, false, empty);
  const std::string geomFile = "Pics\\PlayerOpps" + suffix + ".Ofs";
  const TLines f(geomFile, TFileLimits::Text);
  o.Player = ReadGeom(f, 1);
  for (int k = 1; k <= 6; ++k) o.Enemy[size_t(k)] = ReadGeom(f, 5 * k + 1);
  for (int j = 1; j <= 2; ++j) o.Hunter[size_t(j)] = ReadGeom(f, 5 * j + 31);
  // Each sprite takes ten frames of its cell a row: the player rows 0 to 3, field enemies of
  // kind k rows 4 + 4k to 7 + 4k, hunters of kind k rows 28 + 3k to 30 + 3k.
  auto fits = [&](const TGeom& g, int32_t rows, int line) {
    const int32_t w = 10 * g.W, h = rows * g.H;
    if (o.Sheet->Width() < w || o.Sheet->Height() < h)
      rtl::RaiseIn(rtl::Error(rtl::ErrorKind::Range,
                              "The sprite sheet of " + IntToStr(o.Sheet->Width()) + " x " + IntToStr(o.Sheet->Height()) +
                                  " pixels is smaller than the cells of " + IntToStr(g.W) + " x " + IntToStr(g.H) + " in " +
                                  geomFile + ", line " + IntToStr(line) + ", which need " + IntToStr(w) + " x " +
                                  IntToStr(h) + "."),
                   sheetFile);
  };
  fits(o.Player, 4, 1);
  for (int k = 0; k < 6; ++k) fits(o.Enemy[size_t(k) + 1], 8 + 4 * k, 5 * k + 6);
  for (int k = 0; k < 2; ++k) fits(o.Hunter[size_t(k) + 1], 31 + 3 * k, 5 * k + 36);
  return o;
}

// A cell outside the board would put the object off the field.
void CheckStartCell(int32_t x, int32_t y, int32_t cols, int32_t rows, const std::string& who) {
  if (x < 0 || y < 0 || x >= cols || y >= rows)
    rtl::RaiseRange("The start cell (" + IntToStr(x) + ", " + IntToStr(y) + ") of " + who +
                    " lies outside the field of " + IntToStr(cols) + " x " + IntToStr(rows) + " cells.");
}

// The picture fixes the board: cells of 4 pixels, room for the enemies' start lattice, and
// no more than the field holds beside the side panel.
void CheckPicture(const TBitmap32& pic, const TLevel& v) {
  if (pic.Width() % CellSize != 0 || pic.Height() % CellSize != 0 || pic.Empty())
    rtl::RaiseGame("Das Spielfeld konnte nicht erzeugt werden. Stimmt die Gr\xF6\xDF" "e des Rasters?");
  const int32_t room = FieldRight - PicSet.FieldLeft, depth = FieldBottom - PicSet.FieldTop;
  if (pic.Width() > room || pic.Height() > depth)
    rtl::RaiseRange("The picture of " + IntToStr(pic.Width()) + " x " + IntToStr(pic.Height()) +
                    " pixels is larger than the field at (" + IntToStr(PicSet.FieldLeft) + ", " +
                    IntToStr(PicSet.FieldTop) + "), which holds " + IntToStr(room) + " x " + IntToStr(depth) + ".");
  const int32_t cols = pic.Width() / CellSize, rows = pic.Height() / CellSize;
  if (v.Stat.EnemyCount > 0 && (cols < LatticeCells || rows < LatticeCells))
    rtl::RaiseRange("The picture of " + IntToStr(pic.Width()) + " x " + IntToStr(pic.Height()) +
                    " pixels is too small for field enemies, which need " + IntToStr(LatticeCells * CellSize) +
                    " pixels each way.");
}

// The start cells of the level file on the board the picture fixes.
void CheckStartCells(const TBitmap32& pic, const TLevel& v) {
  const int32_t cols = pic.Width() / CellSize, rows = pic.Height() / CellSize;
  CheckStartCell(v.Stat.PlayerStartX, v.Stat.PlayerStartY, cols, rows, "the player");
  for (int j = 1; j <= v.Stat.HunterCount; ++j)
    CheckStartCell(v.HunterStart[size_t(j)].X, v.HunterStart[size_t(j)].Y, cols, rows, "hunter " + IntToStr(j));
}

// A bitmap replaced by its newly loaded content; an existing one is refilled, not re-made.
void Take(std::unique_ptr<TBitmap32>& dst, std::unique_ptr<TBitmap32>& src) {
  if (dst)
    *dst = std::move(*src);
  else
    dst = std::move(src);
}

std::string FirstExisting(const std::string& a, const std::string& b, const std::string& last) {
  if (rtl::DataFolder::FileExists(a)) return a;
  if (rtl::DataFolder::FileExists(b)) return b;
  return last;
}

}  // namespace

void StartPicture() {
  if (Vars.PictureLayer == nullptr) rtl::RaiseGame("The layers do not exist yet.");
  const std::string set = PicSet.SetName;
  const std::string N = IntToStr(PicSet.Selected);

  // The level file.
  const std::string levelFile = "Pics\\" + set + "\\Vals" + N + ".txt";
  const TLevel v = ReadLevelFile(levelFile);
  rtl::InFile(levelFile, [&] { CheckFrameTimes(v); });

  // Bonus set.
  std::unique_ptr<TBitmap32> bonus, emptyBonus;
  TGeom bonusGeom;
  {
    std::string suffix = IntToStr(v.BonusSetNo);
    if (!rtl::DataFolder::FileExists("Pics\\Bonus" + suffix + ".K7B")) suffix.clear();
    TGraphGr32::LoadBitmap("Pics\\Bonus" + suffix + ".K7B", bonus, true, false, "");
    const std::string empty = "Pics\\EmptyBonus" + suffix + ".K7B";
    TGraphGr32::LoadBitmap(empty, emptyBonus, true, false, empty);
    bonusGeom = ReadGeom(TLines("Pics\\Bonus" + suffix + ".Ofs", TFileLimits::Text), 1);
  }

  // Opponents set, unless the level names the set already loaded.
  TOpps opps = LoadOpps(v.OppsSetNo);
  for (int i = 1; i <= v.Stat.EnemyCount; ++i) {
    const uint8_t kind = v.EnemyKind[size_t(i)];
    if (opps.Enemy[size_t(kind) + 1].Size == 0)
      rtl::RaiseRange("The sprite set gives field enemies of kind " + IntToStr(kind) + " no size.");
  }

  // Background and the panel on it.
  std::unique_ptr<TBitmap32> back;
  TGraphGr32::LoadBitmap(rtl::DataFolder::FileExists("Backs\\Back" + IntToStr(v.BackNo) + ".K7G")
                             ? "Backs\\Back" + IntToStr(v.BackNo) + ".K7G"
                             : std::string("Backs\\Back.K7G"),
                         back, false, false, "");
  std::unique_ptr<TBitmap32> sheet;
  const std::string percent = IntToStr(v.Stat.WinPercent);
  const std::string goalLabel = FirstExisting("Pics\\" + set + "\\" + percent + N + ".K7B",
                                              "Pics\\" + set + "\\" + percent + ".K7B", "Pics\\" + percent + ".K7B");
  // The goal is shown by its label: a goal the data has no label for is the level file's fault.
  if (!rtl::DataFolder::FileExists(goalLabel))
    rtl::RaiseIn(rtl::Error(rtl::ErrorKind::Range, "The goal of " + percent + " % has no label file (" + goalLabel + ")."),
                 levelFile + ", line 33");
  TGraphGr32::LoadBitmap(goalLabel, sheet, false, false, "");
  sheet->DrawTo(*back, 707, 263);
  std::string cover = "Pics\\" + set + "\\Hide" + N + ".K7G";
  if (!rtl::DataFolder::FileExists(cover)) {
    cover = "Backs\\" + IntToStr(v.HideNo) + ".K7G";
    if (v.HideNo == 0 || !rtl::DataFolder::FileExists(cover)) cover.clear();
  }
  if (!cover.empty()) {
    TGraphGr32::LoadBitmap(cover, sheet, false, false, "");
    sheet->DrawTo(*back, PicSet.FieldLeft, PicSet.FieldTop);
  }
  Panel::LoadGlyphSheet(sheet);
  Panel::BuildButtonCells(*back, *sheet);
  Panel::DrawButtonImages(*sheet, *back);
  std::unique_ptr<TBitmap32> text;
  Panel::LoadMessageStrips(text);
  const uint32_t bestTime = Panel::BestTimeSeconds();

  // The picture, which fixes the board.
  std::unique_ptr<TBitmap32> picture;
  TGraphGr32::LoadBitmap("Pics\\" + set + "\\Pic" + N + ".K7G", picture, false, false, "");
  rtl::InFile("Pics\\" + set + "\\Pic" + N + ".K7G", [&] { CheckPicture(*picture, v); });
  rtl::InFile(levelFile, [&] { CheckStartCells(*picture, v); });

  // Line stamp.
  std::unique_ptr<TBitmap32> line;
  {
    const std::string numbered = "Backs\\Line" + IntToStr(v.LineNo) + ".K7B";
    if (rtl::DataFolder::FileExists(numbered))
      TGraphGr32::LoadBitmap(numbered, line, rtl::DataFolder::FileExists("Backs\\Line" + IntToStr(v.LineNo) + "A.K7B"),
                             false, "");
    else
      TGraphGr32::LoadBitmap("Backs\\Line.K7B", line, true, false, "");
  }

  // All loaded: the new level replaces the old one.
  {
    TGameStat& s = Vars.GameStat;
    s.WinPercent = v.Stat.WinPercent;
    s.BorderSpeed = v.Stat.BorderSpeed;
    s.CutSpeed = v.Stat.CutSpeed;
    s.NitroStep = v.Stat.NitroStep;
    s.EnemyCount = v.Stat.EnemyCount;
    s.HunterCount = v.Stat.HunterCount;
    s.TimeWarn = v.Stat.TimeWarn;
    s.TimeLimit = v.Stat.TimeLimit;
    s.PlayerStartX = v.Stat.PlayerStartX;
    s.PlayerStartY = v.Stat.PlayerStartY;
  }
  Vars.LineColor = v.LineColor;
  Vars.BackNo = v.BackNo;
  PicSet.HideNo = v.HideNo;
  Vars.LineNo = v.LineNo;
  Vars.BonusSetNo = v.BonusSetNo;
  Vars.OppsSetNo = v.OppsSetNo;
  Vars.LevelMusic = v.LevelMusic;
  Vars.HunterStart = v.HunterStart;
  Vars.EnemySpeed = v.EnemySpeed;
  Vars.HunterSpeed = v.HunterSpeed;
  Vars.EnemyKind = v.EnemyKind;
  Vars.HunterKind = v.HunterKind;
  Vars.EnemyAnimOffset = v.EnemyAnimOffset;
  Vars.HunterAnimOffset = v.HunterAnimOffset;
  Vars.BonusMax = v.BonusMax;
  Vars.BonusChance = v.BonusChance;
  Vars.BonusWeight = v.BonusWeight;
  Vars.BonusLife = v.BonusLife;
  Vars.PlayerPingPong = v.PlayerPingPong;
  Vars.HunterPingPong = v.HunterPingPong;
  Vars.EnemyBumpAnim = v.EnemyBumpAnim;
  Vars.EnemyWallAnim = v.EnemyWallAnim;
  Vars.PlayerFramePP = v.PlayerFramePP;
  Vars.FrameMs = v.FrameMs;
  Vars.EnemyBumpFrameMs = v.EnemyBumpFrameMs;
  Vars.EnemyWallFrameMs = v.EnemyWallFrameMs;
  Vars.HunterFrameMs = v.HunterFrameMs;
  Vars.BonusGeom = bonusGeom;
  Take(Vars.BonusBmp, bonus);
  Take(Vars.EmptyBonusBmp, emptyBonus);
  if (opps.Loaded) {
    Take(Vars.OppsBmp, opps.Sheet);
    Take(Vars.EmptyPlayerBmp, opps.Empty);
    Vars.PlayerGeom = opps.Player;
    Vars.EnemyGeom = opps.Enemy;
    Vars.HunterGeom = opps.Hunter;
    Vars.LoadedOppsSet = opps.SetNo;
  }
  Take(Vars.BackBmp, back);
  Take(Vars.SheetBmp, sheet);
  Take(Vars.TextBmp, text);
  Take(Vars.LineBmp, line);
  TBitmapLayer& layer = *Vars.PictureLayer;
  layer.Bitmap = std::move(*picture);
  layer.Location = FloatRect(PicSet.FieldLeft, PicSet.FieldTop, float(PicSet.FieldLeft + layer.Bitmap.Width()),
                             float(PicSet.FieldTop + layer.Bitmap.Height()));

  // The new level gets its board even if the panel drawing fails, so it never runs on the old one.
  std::exception_ptr drawError;
  try {
    TGraphGr32::RestoreRect(0, 0, 800, 600);
    TGraphGr32::DrawPictureNumber(PicSet.Selected);
    TGraphGr32::DrawTime(bestTime, 1);
  } catch (...) {
    drawError = std::current_exception();
  }
  CreateBoard();
  if (drawError) std::rethrow_exception(drawError);
}

}  // namespace TGame
