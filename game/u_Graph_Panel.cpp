// The side-panel display: lights, percentage, clocks, picture number, the time bar with the
// time limit on claimed ground, and the frame-rate text. Every glyph comes from SheetBmp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/u_Global.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"

namespace {

using TGame::Vars;

struct TLightPos {
  int32_t X, Y;
};
constexpr TLightPos LivesPos[4] = {{0, 0}, {708, 177}, {716, 190}, {723, 177}};
constexpr TLightPos NitrosPos[4] = {{0, 0}, {708, 137}, {716, 150}, {723, 137}};

constexpr TRect LightOn{148, 0, 158, 10};
constexpr TRect LightOff{148, 10, 158, 20};
constexpr TRect BlankDigit{158, 0, 172, 23};
constexpr TRect EmptyBar{0, 30, 112, 37};
constexpr int32_t BarX = 625, BarY = 217;
constexpr int32_t BarLength = 112;
constexpr int32_t WarningSlot = 13;

TRect Digit(int32_t d) { return TRect{14 * d, 0, 14 * d + 14, 23}; }

TBitmap32* SceneBitmap() { return Vars.Scene != nullptr ? &Vars.Scene->Bitmap : nullptr; }

// Copies a sheet rectangle onto Target with its top-left at (X, Y). Nothing happens while the
// sheet or the target is missing (no level loaded yet).
void Glyph(TBitmap32* target, const TRect& src, int32_t x, int32_t y) {
  if (target == nullptr || !Vars.SheetBmp) return;
  Vars.SheetBmp->DrawTo(*target, x, y, src);
}

void DrawLights(const TLightPos (&pos)[4], uint8_t count, bool all, bool gained) {
  TBitmap32* scene = SceneBitmap();
  if (all) {
    for (int32_t i = 3; i >= 1; --i) Glyph(scene, LightOff, pos[i].X, pos[i].Y);
    for (int32_t i = 1; i <= 3; ++i)
      if (count >= i) Glyph(scene, LightOn, pos[i].X, pos[i].Y);
  } else if (gained) {
    if (count >= 1 && count <= 3) Glyph(scene, LightOn, pos[count].X, pos[count].Y);
  } else if (count <= 2) {
    Glyph(scene, LightOff, pos[count + 1].X, pos[count + 1].Y);
  }
}

// The four digits of a clock at the given positions.
void ClockDigits(TBitmap32* target, const int32_t (&digits)[4], const int32_t (&xs)[4], int32_t y) {
  for (int32_t i = 0; i < 4; ++i) Glyph(target, Digit(digits[i]), xs[i], y);
}

}  // namespace

namespace TGraphGr32 {

void RestoreRect(uint16_t Left, uint16_t Top, uint16_t Right, uint16_t Bottom) {
  TBitmap32* scene = SceneBitmap();
  if (scene == nullptr || !Vars.BackBmp) return;
  Vars.BackBmp->DrawTo(*scene, Left, Top, TRect{Left, Top, Right, Bottom});
}

void DrawLives(bool All, bool Gained) { DrawLights(LivesPos, Vars.GameStat.Lives, All, Gained); }

void DrawNitros(bool All, bool Gained) { DrawLights(NitrosPos, Vars.GameStat.Nitros, All, Gained); }

void DrawPictureNumber(uint16_t Number) {
  const int32_t tens = Number / 10;
  const int32_t ones = Number - 10 * tens;
  TBitmap32* back = Vars.BackBmp.get();
  Glyph(back, Digit(tens), 612, 537);
  Glyph(back, Digit(ones), 626, 537);
}

void DrawPercent(uint16_t Tenths) {
  const int32_t v = std::min<int32_t>(Tenths, 999);
  const int32_t hundreds = v / 100;
  const int32_t tens = (v - 100 * hundreds) / 10;
  const int32_t ones = v % 10;
  TBitmap32* scene = SceneBitmap();
  Glyph(scene, Digit(hundreds), 626, 257);
  Glyph(scene, Digit(tens), 640, 257);
  Glyph(scene, Digit(ones), 662, 257);
}

void DrawTime(uint32_t Seconds, uint8_t Mode) {
  uint32_t minutes = Seconds / 60;
  uint32_t seconds = Seconds % 60;
  if (minutes > 59) {
    minutes = 59;
    seconds = 59;
  }
  const int32_t digits[4] = {int32_t((minutes / 10) % 10), int32_t(minutes % 10), int32_t((seconds / 10) % 10),
                             int32_t(seconds % 10)};
  if (Mode == 0) {
    static constexpr int32_t xs[4] = {667, 681, 703, 717};
    ClockDigits(SceneBitmap(), digits, xs, 297);
    Vars.ClockSecond = uint16_t(seconds);
    return;
  }
  static constexpr int32_t xs[4] = {697, 711, 733, 747};
  if (Seconds == 0) {
    // No best time yet: blank cells, on the background only.
    for (int32_t x : xs) Glyph(Vars.BackBmp.get(), BlankDigit, x, 537);
    return;
  }
  ClockDigits(Vars.BackBmp.get(), digits, xs, 537);
  if (Mode == 2) ClockDigits(SceneBitmap(), digits, xs, 537);
}

void DrawTimeBar(bool Full) {
  TGame::TGameStat& stat = Vars.GameStat;
  if (stat.TimeLimit <= 0) return;  // no time limit, no bar
  if (!Vars.Board) return;          // no level running
  const bool cutting = Vars.Board->Player != nullptr && Vars.Board->Player->Drawing;
  if (Full || (cutting && stat.TimeBar > 0)) {
    TGame::StopSlot(WarningSlot);
    Glyph(SceneBitmap(), EmptyBar, BarX, BarY);
    stat.LastTimeBar = stat.TimeBar;
    return;
  }
  // Time spent cutting never counts, however long the frame.
  if (cutting) return;
  // Only time in play counts; the sum saturates so that no frame, however long, wraps it.
  if (TGlobal::Vars.GameState == TGame::gsPlaying)
    stat.TimeUsed = int32_t(std::clamp<int64_t>(int64_t(stat.TimeUsed) + TGlobal::Vars.FrameDelta, INT32_MIN, INT32_MAX));
  const int64_t limitMs = int64_t(stat.TimeLimit) * 1000;
  stat.TimeBar = uint8_t(std::clamp<int64_t>(int64_t(stat.TimeUsed) * BarLength / limitMs, 0, BarLength));
  if (stat.TimeUsed > limitMs && !stat.Dead) {
    // Too long on claimed ground: the frame step takes the life in the next frame.
    stat.Dead = 1;
    stat.TimeBar = 0;
    stat.TimeUsed = 0;
  }
  if (stat.TimeBar != stat.LastTimeBar) {
    if (stat.TimeBar >= stat.TimeWarn && stat.LastTimeBar < stat.TimeWarn) TGame::PlaySlot(WarningSlot);
    // A shorter bar draws over the longer one without hiding it: the bar only grows.
    Glyph(SceneBitmap(), TRect{0, 23, stat.TimeBar, 30}, BarX, BarY);
    stat.LastTimeBar = stat.TimeBar;
  }
}

void DrawFPS(bool Show) {
  RestoreRect(0, 0, 65, 13);
  TBitmap32* scene = SceneBitmap();
  if (!Show || scene == nullptr || !TGame::Window.HiTimerDelta) return;
  constexpr long double MinDelta = 0.0010011L;
  long double d = TGame::Window.HiTimerDelta();
  if (!(d >= MinDelta)) d = MinDelta;  // also a delta that is no number
  const std::string text = "FPS: " + std::to_string(int64_t(std::nearbyintl(1.0L / d)));
  scene->Font.Color = 0x000000;  // black shadow
  scene->Textout(2, 1, text);
  scene->Font.Color = 0x0000FF;  // red ($00BBGGRR)
  scene->Textout(1, 0, text);
}

}  // namespace TGraphGr32
