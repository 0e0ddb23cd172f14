// The sound wrapper and the start of the sound.
#include <gtest/gtest.h>

#include "data/u_K7Sound.h"
#include "tests/data/SoundFixture.h"

namespace {

using SoundWrapperTest = SoundFixture;

// The result is 0 for success, 1 for a library that is too old and 2 for a failed start. Version
// 3.74 passes and 3.73 does not. A failed start counts first, so 3.0 gives 2 and not 1.
TEST_F(SoundWrapperTest, InitReportsTooOldAndFailedStarts) {
  struct Case {
    float version;
    bool opens;
    uint8_t result;
    bool started;
  } cases[] = {{3.75f, true, 0, true}, {3.74f, true, 0, true}, {3.73f, true, 1, true},
               {3.75f, false, 2, false}, {3.0f, false, 2, false}};
  for (const Case& c : cases) {
    rec.ReportedVersion = c.version;
    rec.OpenSucceeds = c.opens;
    EXPECT_EQ(TK7Sound::Init(22050, 16, 0), c.result) << c.version;
    EXPECT_EQ(SoundLib::Started(), c.started);
    EXPECT_EQ(rec.Log.back(), "Open 22050 16");
    // A version that is too old still leaves the library started, so it needs a close before the
    // next case as much as a good start does.
    TK7Sound::Close();
  }
}

// SoundOn and MusicPlaying simply take over the availability, so MusicPlaying is 1 before any
// music is open. The volume goes to 153 whatever it was, here 7, and the music buffer is created
// even without a device.
TEST_F(SoundWrapperTest, InitSoundSetsTheSoundState) {
  struct Case {
    bool device;
    float version;
    bool opens;
    uint8_t available;
  } cases[] = {{true, 3.75f, true, 1}, {true, 3.70f, true, 0}, {true, 3.75f, false, 0},
               {false, 3.75f, true, 0}};
  for (const Case& c : cases) {
    TGlobal::ResetVars();
    TGlobal::Vars.Volume = 7;
    rec.Device = c.device;
    rec.ReportedVersion = c.version;
    rec.OpenSucceeds = c.opens;
    rec.Log.clear();
    TGlobal::InitSound();
    EXPECT_EQ(TCheckSystem2D::Vars.SoundAvailable, c.available);
    EXPECT_EQ(TGlobal::Vars.SoundOn, c.available);
    EXPECT_EQ(TGlobal::Sound.MusicPlaying, c.available);
    EXPECT_EQ(TGlobal::Vars.Volume, 153);
    EXPECT_EQ(TGlobal::Sound.MusicChannel, -1);
    ASSERT_NE(TGlobal::Sound.MusicBuffer, nullptr);
    EXPECT_EQ(rec.CountLog("Open"), c.device ? 1 : 0);  // no device: the library is not started
    TK7Sound::Close();
  }
}

TEST_F(SoundWrapperTest, LoadsScrambledFilesAndPlaysWhatTheyHold) {
  TEncrypt::ResetVars();
  PutScrambled("Sounds\\Default_Stop.K7V", Wav("stop"));
  PutScrambled("Music\\Default.ogg", Ogg("tune"));
  ASSERT_EQ(TK7Sound::Init(22050, 16, 0), 0);
  // Both loads need the base under which the files were scrambled, so it is taken after the reset
  // and passed on unchanged.
  const int32_t base = TEncrypt::Vars.ScrambleBase;
  int32_t sample = 0, channel = -1, stream = 0, music = -1;
  EXPECT_TRUE(TK7Sound::LoadSample("Sounds\\Default_Stop.K7V", sample, base));
  TK7Sound::PlaySample(channel, sample);
  EXPECT_EQ(rec.PlayingBytes(0), Wav("stop"));
  rtl::TMemoryStream buffer;
  EXPECT_TRUE(TK7Sound::OpenStream("Music\\Default.ogg", buffer, stream, base));
  // PlayStream hands back the channel twice, as its result and through the first argument.
  EXPECT_EQ(TK7Sound::PlayStream(music, stream), music);
  EXPECT_GT(music, 0);
  EXPECT_EQ(rec.Musics.begin()->second, Ogg("tune"));
  // Read under another spelling the bytes are noise, which the library refuses.
  int32_t other = 0;
  // The copy holds the same bytes, so the file name is the only thing that differs. The name is
  // part of the key, which is why a renamed sound file cannot be read.
  folder.Put("Sounds/Other.K7V", folder.Get("Sounds/Default_Stop.K7V"));
  EXPECT_FALSE(TK7Sound::LoadSample("Sounds\\Other.K7V", other, base));
  EXPECT_EQ(other, 0);
}

TEST_F(SoundWrapperTest, MissingFileRaisesTheFileOpenError) {
  ASSERT_EQ(TK7Sound::Init(22050, 16, 0), 0);
  // A 5 is put in beforehand to show that the error comes before the caller's sample is changed.
  int32_t sample = 5;
  ExpectFileOpenError([&] { TK7Sound::LoadSample("Sounds\\Nothing.K7V", sample, 0); });
  EXPECT_EQ(sample, 5);
}

TEST_F(SoundWrapperTest, CallsWithoutAStartedLibraryDoNothing) {
  // The file exists, so the false from LoadSample comes from the library not being started and not
  // from a missing file.
  folder.Put("Sounds/A.K7V", Wav("a"));
  int32_t sample = 0, channel = 0, stream = 0;
  EXPECT_FALSE(TK7Sound::LoadSample("Sounds\\A.K7V", sample, 0));
  TK7Sound::PlaySample(channel, sample);
  // The channel began as 0, which could be taken for a real one; a play that fails marks it as -1.
  EXPECT_EQ(channel, -1);
  TK7Sound::StopChannel(channel);
  TK7Sound::SetVolume(channel, 9);
  TK7Sound::PlayStream(channel, stream);
  TK7Sound::StopStream(stream);
  TK7Sound::CloseStream(stream);
  TK7Sound::FreeSample(sample);
  TK7Sound::Close();
  EXPECT_TRUE(rec.Log.empty());
}

}  // namespace
