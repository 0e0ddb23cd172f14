// The built data folder's sounds and music through the wrapper and SDL_mixer (dummy driver).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalSound.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sound/SoundLib.h"
#include "rtl/DataFolder.h"

namespace {

TEST(SoundDataFolder, EveryDefaultSoundAndTheMusicDecode) {
  const std::filesystem::path dir = std::filesystem::path(MORVA_BUILD_DIR) / "DATADMOR";
  if (!std::filesystem::is_directory(dir / "Sounds")) GTEST_SKIP() << "no data folder built";
  // Set before the back end is made, so SDL opens its dummy driver and the test needs no sound
  // card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = MakeSdlSoundBackend();
  SoundLib::SetBackend(backend.get());
  rtl::DataFolder::SetRoot(dir);
  TEncrypt::ResetVars();
  TGlobal::ResetVars();
  TGlobal::ResetSound();
  TGame::ResetPicSet();
  // Assigned after ResetPicSet so it is not overwritten. The name is meant to match no set, which
  // leaves the default sounds to be loaded.
  TGame::PicSet.SetName = "NoSuchSet";

  TGlobal::InitSound();
  ASSERT_EQ(TCheckSystem2D::Vars.SoundAvailable, 1);
  TGlobal::LoadSoundSet();
  // Sample slots count from 1 but the SoundSlots table from 0, hence k - 1 for the name.
  for (int k = 1; k <= TGlobal::SoundSlotCount; ++k)
    EXPECT_NE(TGlobal::Sound.SoundSamples[k], 0) << TGlobal::SoundSlots[k - 1].DefaultName;
  for (const char* name : {"Default", "Calm"}) {
    TGlobal::PlayMusic(name, true);
    EXPECT_NE(TGlobal::Sound.MusicStream, 0) << name;
    EXPECT_GT(TGlobal::Sound.MusicChannel, 0) << name;
  }

  // Sound is switched off first, then samples and stream are freed, and the device is closed last.
  TGlobal::SetSoundActive(false, true);
  for (int k = 1; k <= TGlobal::SoundSlotCount; ++k)
    if (TGlobal::Sound.SoundSamples[k] != 0) TK7Sound::FreeSample(TGlobal::Sound.SoundSamples[k]);
  TK7Sound::CloseStream(TGlobal::Sound.MusicStream);
  TK7Sound::Close();
  // The library holds a bare pointer, so it is detached before backend is destroyed at the end of
  // the test.
  SoundLib::SetBackend(nullptr);
  TGlobal::ResetSound();
  TGame::ResetPicSet();
  rtl::DataFolder::SetRoot(".");
}

}  // namespace
