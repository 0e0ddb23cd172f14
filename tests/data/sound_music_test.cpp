// Music, switching sound on and off, and the slots' channels.
#include <gtest/gtest.h>

#include "data/u_K7Sound.h"
#include "tests/data/SoundFixture.h"

namespace {

using TGlobal::Sound;

// The two music files hold different bytes, so a test can tell from the bytes which one is
// playing.
class SoundMusicTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    folder.Put("Music/Default.ogg", Ogg("default"));
    folder.Put("Music/Calm.ogg", Ogg("calm"));
  }
  // A handle of 0 means that no music plays. The at() call throws if the playing handle is no
  // longer among the open musics, so a stream freed while it plays does not pass unnoticed.
  std::string PlayingMusic() const {
    return rec.PlayingMusic ? rec.Musics.at(rec.PlayingMusic) : std::string();
  }
};

// Opening and starting are separate steps. With false PlayMusic leaves an open, idle stream and
// MusicPlaying at 0, and a later SetSoundActive starts that same stream.
TEST_F(SoundMusicTest, OpensTheNamedMusicLoopingAndStartsItOnlyWhenAsked) {
  StartSound();
  TGlobal::Vars.MusicName = "Calm";
  TGlobal::PlayMusic("Calm", false);
  EXPECT_EQ(rec.CountLog("OpenMusic -> "), 1);
  EXPECT_EQ(PlayingMusic(), "");
  EXPECT_EQ(Sound.MusicPlaying, 0);
  TGlobal::SetSoundActive(true, true);  // closing the menu starts it
  EXPECT_EQ(PlayingMusic(), Ogg("calm"));
  EXPECT_TRUE(rec.MusicLoops);
  EXPECT_EQ(rec.MusicVolume, 153);
  EXPECT_EQ(Sound.MusicPlaying, 1);
  EXPECT_EQ(TGlobal::Vars.MusicName, "Calm");

  TGlobal::Vars.Volume = 200;
  TGlobal::PlayMusic("Default", true);
  EXPECT_EQ(PlayingMusic(), Ogg("default"));
  EXPECT_EQ(rec.MusicVolume, 200);
  EXPECT_EQ(rec.CountLog("FreeMusic"), 1);  // the old stream is closed first
  EXPECT_EQ(rec.Musics.size(), 1u);
}

// The fallback also writes "Default" into Vars.MusicName, so the setting names the music that
// really plays.
TEST_F(SoundMusicTest, MissingMusicFallsBackToTheDefault) {
  StartSound();
  TGlobal::Vars.MusicName = "Rock";
  TGlobal::PlayMusic("Rock", true);
  EXPECT_EQ(TGlobal::Vars.MusicName, "Default");
  EXPECT_EQ(PlayingMusic(), Ogg("default"));
  EXPECT_EQ(Sound.MusicPlaying, 1);
}

TEST_F(SoundMusicTest, VolumeZeroOpensButNeverStartsTheMusic) {
  StartSound();
  TGlobal::Vars.Volume = 0;
  TGlobal::PlayMusic("Calm", true);
  // The stream is open in spite of the silence, so it is the volume that keeps both PlayMusic and
  // SetSoundActive from starting it.
  EXPECT_NE(Sound.MusicStream, 0);
  TGlobal::SetSoundActive(true, true);
  EXPECT_EQ(rec.CountLog("PlayMusic"), 0);
  EXPECT_EQ(Sound.MusicPlaying, 0);
}

// Calm is closed before the new file is looked for, and then neither Missing nor the default can
// be opened. The stream handle must be back at 0 by then, or later calls would reach for a freed
// stream.
TEST_F(SoundMusicTest, WithoutDefaultMusicTheClosedStreamIsNotTouchedAgain) {
  StartSound();
  TGlobal::PlayMusic("Calm", true);
  std::filesystem::remove(folder.Path() / "Music/Default.ogg");
  ExpectFileOpenError([&] { TGlobal::PlayMusic("Missing", true); });
  EXPECT_EQ(Sound.MusicPlaying, 0);
  EXPECT_EQ(Sound.MusicStream, 0);
  EXPECT_TRUE(rec.Musics.empty());
  // An unchanged log length proves that neither switch nor a further close reached the library
  // with the handle 0.
  const size_t logged = rec.Log.size();
  TGlobal::SetSoundActive(false, true);
  TGlobal::SetSoundActive(true, true);
  TK7Sound::CloseStream(Sound.MusicStream);
  EXPECT_EQ(rec.Log.size(), logged);
}

// SetSoundActive leaves running music alone: there is no second play in the log, and the channel
// handle stays valid for a later stop or volume change.
TEST_F(SoundMusicTest, PlayingMusicIsNotStartedTwice) {
  StartSound();
  TGlobal::PlayMusic("Calm", true);
  const int32_t channel = Sound.MusicChannel;
  TGlobal::SetSoundActive(true, true);
  EXPECT_EQ(rec.CountLog("PlayMusic"), 1);
  EXPECT_EQ(Sound.MusicChannel, channel);
}

// Each case starts with an effect and the music both running, then makes one switch. In {0, false,
// true} SoundOn is 0, so the effect plays on while the music stops; in {1, false, false} it is the
// other way round.
TEST_F(SoundMusicTest, SetSoundActiveMatrix) {
  struct Case {
    uint8_t soundOn;
    bool active, music;
    uint8_t volume;
    bool effectAfter, musicAfter;
    uint8_t musicPlayingAfter;
  } cases[] = {
      // Switching off: effects stop only with SoundOn, the music only with Music.
      {1, false, true, 153, false, false, 0},
      {1, false, false, 153, false, true, 1},
      {0, false, true, 153, true, false, 0},
      {0, false, false, 153, true, true, 1},
      // Switching on touches no effect; the music goes on and stays a single play.
      {1, true, true, 153, true, true, 1},
      {1, true, false, 153, true, true, 1},
      {1, true, true, 0, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.soundOn) << c.active << c.music << int(c.volume));
    // A restart per case frees channel 0 for the effect and drops the old handles. The log is
    // cleared so that the count of PlayMusic covers this case alone.
    FSOUND_Close();
    TGlobal::ResetSound();
    rec.Log.clear();
    folder.Put("Sounds/Default_Button.K7V", Wav("button"));
    StartSound();
    // No Demo file exists, so the slot takes the default button sound.
    TGlobal::LoadSoundSlot("Sounds\\Demo_Button.K7V", "Sounds\\Default_Button.K7V", 1);
    TK7Sound::PlaySample(Sound.SoundChannels[1], Sound.SoundSamples[1]);
    TGlobal::PlayMusic("Calm", true);
    // These are set after the music has started, since a volume of 0 would keep PlayMusic from
    // starting it. The last case shows that volume 0 does not stop music that already runs.
    TGlobal::Vars.SoundOn = c.soundOn;
    TGlobal::Vars.Volume = c.volume;
    TGlobal::SetSoundActive(c.active, c.music);
    EXPECT_EQ(rec.PlayingBytes(0) == Wav("button"), c.effectAfter);
    EXPECT_EQ(rec.PlayingMusic != 0, c.musicAfter);
    EXPECT_EQ(Sound.MusicPlaying, c.musicPlayingAfter);
    // The one play is the one from the setup above, so switching on has not restarted the music.
    EXPECT_EQ(rec.CountLog("PlayMusic"), 1);
  }
}

// The stream is open but idle here, so the start depends on the volume and the second argument. A
// volume of 1 is enough and reaches the library as 1, while 0 or a false argument leaves the music
// silent.
TEST_F(SoundMusicTest, SwitchingOnStartsStoppedMusicAtTheVolume) {
  struct Case {
    uint8_t volume;
    bool music;
    bool plays;
  } cases[] = {{153, true, true}, {1, true, true}, {0, true, false}, {153, false, false}};
  for (const Case& c : cases) {
    FSOUND_Close();
    TGlobal::ResetSound();
    rec.Log.clear();
    StartSound();
    TGlobal::PlayMusic("Calm", false);
    TGlobal::Sound.MusicPlaying = 0;
    TGlobal::Vars.Volume = c.volume;
    TGlobal::SetSoundActive(true, c.music);
    EXPECT_EQ(rec.PlayingMusic != 0, c.plays) << int(c.volume);
    EXPECT_EQ(Sound.MusicPlaying, c.plays ? 1 : 0);
    if (c.plays) {
      EXPECT_EQ(rec.MusicVolume, c.volume);
    }
  }
}

// Both sounds run on channel 0, one after the other, and slot 8 keeps the handle of its finished
// play. A stop by the bare channel number would cut off slot 9's sound, so the handle has to tell
// the two plays apart.
TEST_F(SoundMusicTest, StaleStopOfASlotAfterItsChannelWasReusedDoesNothing) {
  folder.Put("Sounds/Default_QixHitField.K7V", Wav("field"));
  folder.Put("Sounds/Default_QixHitQix.K7V", Wav("qix"));
  StartSound();
  TGlobal::LoadSoundSlot("Sounds\\Demo_QixHitField.K7V", "Sounds\\Default_QixHitField.K7V", 8);
  TGlobal::LoadSoundSlot("Sounds\\Demo_QixHitQix.K7V", "Sounds\\Default_QixHitQix.K7V", 9);
  TK7Sound::PlaySample(Sound.SoundChannels[8], Sound.SoundSamples[8]);
  rec.Finish(0);  // slot 8's sound ends; slot 9 gets its channel
  TK7Sound::PlaySample(Sound.SoundChannels[9], Sound.SoundSamples[9]);
  ASSERT_EQ(rec.PlayingBytes(0), Wav("qix"));
  TK7Sound::StopChannel(Sound.SoundChannels[8]);
  EXPECT_EQ(rec.PlayingBytes(0), Wav("qix"));
  TK7Sound::StopChannel(Sound.SoundChannels[9]);
  EXPECT_EQ(rec.PlayingBytes(0), "");
}

TEST_F(SoundMusicTest, WithoutADeviceNothingIsReadOrPlayed) {
  rec.Device = false;
  // With the music gone and no sound files in place, an attempt to read one would raise a file
  // error and fail the test.
  std::filesystem::remove_all(folder.Path() / "Music");
  TGlobal::InitSound();
  TGlobal::PlayMusic("Calm", true);
  TGlobal::LoadSoundSet();
  TGlobal::Vars.SoundOn = 1;  // as a settings file may say
  TK7Sound::PlaySample(Sound.SoundChannels[2], Sound.SoundSamples[2]);
  TK7Sound::StopChannel(Sound.SoundChannels[2]);
  TGlobal::SetSoundActive(true, true);
  TGlobal::SetSoundActive(false, true);
  // The log stays empty even with SoundOn at 1: without a device the samples and the stream are 0,
  // and the calls end before they reach the library.
  EXPECT_TRUE(rec.Log.empty());
  EXPECT_EQ(Sound.SoundChannels[2], -1);
  EXPECT_EQ(Sound.SoundSamples[2], 0);
  EXPECT_EQ(Sound.MusicStream, 0);
}

}  // namespace
