// The SDL2_mixer back end on SDL's dummy audio driver, through the library layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlSound.h"
#include "platform/sound/SoundLib.h"

namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// A mono 16-bit 22050 Hz PCM WAV of n silent samples.
std::string SilentWav(uint32_t n) {
  std::string s = "RIFF";
  Put32(s, 36 + 2 * n);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put32(s, 1 | (1u << 16));  // PCM, one channel
  Put32(s, 22050);
  Put32(s, 44100);
  Put32(s, 2 | (16u << 16));  // block align 2, 16 bits
  s += "data";
  Put32(s, 2 * n);
  s.append(2 * n, '\0');
  return s;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = MakeSdlSoundBackend();
    SoundLib::SetBackend(backend.get());
  }
  void TearDown() override {
    FSOUND_Close();
    SoundLib::SetBackend(nullptr);
    backend.reset();
  }
  std::unique_ptr<TSoundBackend> backend;
};

TEST_F(SdlSoundTest, PlaysSamplesOnSixteenChannels) {
  ASSERT_TRUE(SoundLib::DevicePresent());
  ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
  const std::string wav = SilentWav(22050);
  const int32_t s = FSOUND_Sample_Load(FSOUND_FREE, wav.data(), FSOUND_LOADMEMORY, 0,
                                       static_cast<int32_t>(wav.size()));
  ASSERT_NE(s, 0);
  ASSERT_TRUE(FSOUND_Sample_SetMode(s, FSOUND_LOOP_NORMAL));
  std::vector<int32_t> channels;
  for (int i = 0; i < 16; ++i) {
    channels.push_back(FSOUND_PlaySound(FSOUND_FREE, s));
    ASSERT_GT(channels.back(), 0);
  }
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);  // all busy: looping
  EXPECT_TRUE(FSOUND_SetVolume(channels[3], 128));
  EXPECT_TRUE(FSOUND_StopSound(channels[3]));
  const int32_t again = FSOUND_PlaySound(FSOUND_FREE, s);
  EXPECT_GT(again, 0);
  EXPECT_FALSE(FSOUND_StopSound(channels[3]));  // its channel now plays the new one
  FSOUND_Sample_Free(s);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
}

TEST_F(SdlSoundTest, UndecodableBytesGiveNoHandle) {
  ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
  const std::string junk(200, 'x');
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, junk.data(), FSOUND_LOADMEMORY, 0, 200), 0);
  EXPECT_EQ(FSOUND_Stream_Open(junk.data(), FSOUND_LOADMEMORY, 0, 200), 0);
}

// Headers the mixer trusts: 0 channels divided by zero, 1.6 GHz made a negative allocation, a
// data length of 0xA0000000 in a 44-byte file allocated 2.7 GB; a short non-RIFF sample leaked
// the mixer's reader. Each gets no handle as sample and as music, and the game goes on.
TEST_F(SdlSoundTest, HostileHeadersGiveNoHandle) {
  ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
  auto with = [](std::string s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    return s;
  };
  const std::string wav = SilentWav(0);
  const std::string cases[] = {with(wav, 20, 1),           // PCM, 0 channels
                               with(wav, 24, 1600000000),  // sample rate
                               with(wav, 40, 0xA0000000u), // data length
                               "abcde", std::string("OggS\0\2", 6), std::string("RIFF\0\0\0\0", 8)};
  for (const std::string& bytes : cases) {
    const auto n = static_cast<int32_t>(bytes.size());
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, bytes.data(), FSOUND_LOADMEMORY, 0, n), 0) << bytes.size();
    EXPECT_EQ(FSOUND_Stream_Open(bytes.data(), FSOUND_LOADMEMORY, 0, n), 0) << bytes.size();
  }
  const std::string good = SilentWav(100);
  const auto n = static_cast<int32_t>(good.size());
  EXPECT_NE(FSOUND_Sample_Load(FSOUND_FREE, good.data(), FSOUND_LOADMEMORY, 0, n), 0);
  const int32_t music = FSOUND_Stream_Open(good.data(), FSOUND_LOADMEMORY, 0, n);
  ASSERT_NE(music, 0);
  EXPECT_GT(FSOUND_Stream_Play(FSOUND_FREE, music), 0);
  EXPECT_TRUE(FSOUND_Stream_Close(music));
}

TEST_F(SdlSoundTest, RestartsAfterClose) {
  ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
  FSOUND_Close();
  EXPECT_TRUE(FSOUND_Init(22050, 16, 0));
}

}  // namespace
