// A scene with real layers, a glyph sheet and a background whose every pixel names its own
// place, and the recording sound back end with one sample per slot.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/u_Global.h"
#include "data/u_GlobalSound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/app/Image32.h"
#include "platform/headless/RecordingSound.h"
#include "platform/sound/SoundLib.h"
#include "rtl/Random.h"

namespace gdraw {

// Pixels that name their place: flag | x << 11 | y. The sheets and the background carry
// different flags, so a copy shows where it came from; the cleared scene carries none.
constexpr TColor32 SheetFlag = 0xFF800000u;
constexpr TColor32 BackFlag = 0xFF400000u;
constexpr TColor32 Nothing = 0xFF000000u;

inline TColor32 Named(TColor32 flag, int32_t x, int32_t y) { return flag | TColor32(x) << 11 | TColor32(y); }

inline void FillNamed(TBitmap32& bmp, int32_t w, int32_t h, TColor32 flag) {
  bmp.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) bmp.Pixel(x, y) = Named(flag, x, y);
}

// The source point a pixel was copied from, or (-1, -1) when it carries another flag.
inline TPoint SourceOf(TColor32 c, TColor32 flag) {
  if ((c & 0xFFC00000u) != flag) return TPoint{-1, -1};
  return TPoint{int32_t((c >> 11) & 0x7FF), int32_t(c & 0x7FF)};
}

// The top-left source point of a W x H block of Bmp at (X, Y) when the whole block is one
// unbroken copy of that size out of a sheet; (-1, -1) otherwise.
inline TPoint BlockSource(const TBitmap32& bmp, int32_t x, int32_t y, int32_t w, int32_t h,
                          TColor32 flag = SheetFlag) {
  const TPoint s = SourceOf(bmp.Pixel(x, y), flag);
  if (s.X < 0) return s;
  for (int32_t dy = 0; dy < h; ++dy)
    for (int32_t dx = 0; dx < w; ++dx)
      if (bmp.Pixel(x + dx, y + dy) != Named(flag, s.X + dx, s.Y + dy)) return TPoint{-1, -1};
  return s;
}

// The inverse step of the generator, so a test can choose what a draw gives.
inline uint32_t PrevSeed(uint32_t s) {
  uint32_t inv = 134775813u;  // Newton's iteration for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inv *= 2u - 134775813u * inv;
  return (s - 1u) * inv;
}
// The smallest state after a draw for which Random(N) gives R.
inline uint32_t StateGiving(int32_t r, int32_t n) {
  return uint32_t(((uint64_t(uint32_t(r)) << 32) + uint32_t(n) - 1) / uint32_t(n));
}
// How many draws lead from Before to the generator's present state (up to 16, else -1).
inline int32_t DrawsSince(uint32_t before) {
  uint32_t s = before;
  for (int32_t k = 0; k <= 16; ++k, s = s * 134775813u + 1u)
    if (s == rtl::Rand.RandSeed) return k;
  return -1;
}

class SceneFixture : public testing::Test {
 protected:
  void SetUp() override {
    TGame::ResetVars();
    TGlobal::ResetVars();
    TGame::ResetPicSet();
    TGlobal::ResetSound();
    scene_.SetBounds(0, 0, 800, 600);
    scene_.SetupBitmap(true, Nothing);
    TGame::Vars.Scene = &scene_;
    TGame::CreateLayers();
    FillNamed(*TGame::Vars.SheetBmp, 320, 140, SheetFlag);
    TGame::Vars.BackBmp = std::make_unique<TBitmap32>();
    FillNamed(*TGame::Vars.BackBmp, 800, 600, BackFlag);

    SoundLib::SetBackend(&rec_);
    ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
    for (int32_t slot = 1; slot <= TGlobal::SoundSlotCount; ++slot) {
      const std::string bytes = "RIFF slot " + std::to_string(slot);
      const int32_t id = FSOUND_Sample_Load(FSOUND_FREE, bytes.data(), FSOUND_LOADMEMORY, 0, int32_t(bytes.size()));
      TGlobal::Sound.SoundSamples[size_t(slot)] = id;
    }
    TGlobal::Vars.SoundOn = 1;
    rec_.Log.clear();
  }
  void TearDown() override {
    FSOUND_Close();
    SoundLib::SetBackend(nullptr);
    TGlobal::ResetSound();
    TGame::Vars.Scene = nullptr;
    TGame::ResetVars();
    TGlobal::ResetVars();
    TGame::ResetPicSet();
  }

  // The slots played since the last call, in order.
  std::vector<int32_t> Played() {
    std::vector<int32_t> slots;
    for (const std::string& line : rec_.Log)
      if (line.rfind("PlaySample ", 0) == 0) {
        // The recorder names its own sample ids; the bytes tell the slot.
        const std::string& bytes = rec_.Samples.at(std::stoi(line.substr(11))).Bytes;
        slots.push_back(std::stoi(bytes.substr(bytes.rfind(' ') + 1)));
      }
    rec_.Log.clear();
    return slots;
  }
  // Some channel still plays the slot's sample.
  bool Sounding(int32_t slot) const {
    const std::string bytes = "RIFF slot " + std::to_string(slot);
    for (const auto& ch : rec_.ChannelState)
      if (ch.Sample != 0 && rec_.Samples.at(ch.Sample).Bytes == bytes) return true;
    return false;
  }

  TBitmap32& SceneBmp() { return scene_.Bitmap; }

  TImage32 scene_;
  TRecordingSound rec_;
};

}  // namespace gdraw
