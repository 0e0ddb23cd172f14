// The sound library layer over the recording back end.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sound/SoundLib.h"

namespace {

// The recording back end takes these short tags as sounds, while the tests below show "not a
// sound" and "garbage" getting no handle. A and B differ so that PlayingBytes can tell which
// sample holds a channel.
const std::string kWavA = "RIFF-a";
const std::string kWavB = "RIFF-b";
const std::string kOgg = "OggS-music";

// Gives the sample handle, or 0 when nothing was loaded. The library copies the bytes, so the
// string may change or go away afterwards.
int32_t LoadSample(const std::string& bytes) {
  return FSOUND_Sample_Load(FSOUND_FREE, bytes.data(), FSOUND_LOADMEMORY, 0,
                            static_cast<int32_t>(bytes.size()));
}

// The stream keeps reading the caller's bytes, so the string has to outlive the stream. A
// temporary string is fine only where the open is expected to fail.
int32_t OpenStream(const std::string& bytes) {
  return FSOUND_Stream_Open(bytes.data(), FSOUND_LOADMEMORY, 0,
                            static_cast<int32_t>(bytes.size()));
}

// Puts a fresh recorder under the library for each test. A test calls Start, uses the FSOUND
// functions, then reads in rec what reached the back end.
class SoundLibTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the library closes while the recorder
  // still exists.
  void TearDown() override { FSOUND_Close(); }
  // A failed ASSERT here leaves only this helper; the test that called it runs on.
  void Start(int channels = 16) { ASSERT_TRUE(FSOUND_Init(22050, channels, 0)); }
  THeadlessScope scope;  // installs the recorder
  TRecordingSound& rec = scope.sound;
};

// The handles are made up, as none can exist yet. The empty log at the end shows that the library
// itself turned the calls down, including the close without a start.
TEST_F(SoundLibTest, EveryCallBeforeTheStartDoesNothing) {
  std::string wav = kWavA, ogg = kOgg;
  EXPECT_EQ(LoadSample(wav), 0);
  EXPECT_EQ(OpenStream(ogg), 0);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, 1), -1);
  EXPECT_FALSE(FSOUND_StopSound(33));
  EXPECT_FALSE(FSOUND_SetVolume(33, 100));
  EXPECT_FALSE(FSOUND_Sample_SetMode(1, FSOUND_LOOP_NORMAL));
  FSOUND_Sample_Free(1);
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_FREE, 1), -1);
  EXPECT_FALSE(FSOUND_Stream_Stop(1));
  EXPECT_FALSE(FSOUND_Stream_Close(1));
  FSOUND_Close();
  EXPECT_TRUE(rec.Log.empty());
}

// A start needs a device, a back end that opens and an accepted channel count. The table brackets
// that count: 31 starts, 0 and 32 do not.
TEST_F(SoundLibTest, StartOpensTheBackEndOrFails) {
  struct Case {
    bool device, opens;
    int channels;
    bool started;
  } cases[] = {
      {true, true, 16, true},   {false, true, 16, false}, {true, false, 16, false},
      {true, true, 0, false},   {true, true, 32, false},  {true, true, 31, true},
  };
  // Closing after each case makes the next one begin from a library that is not started.
  for (const Case& c : cases) {
    rec.Device = c.device;
    rec.OpenSucceeds = c.opens;
    EXPECT_EQ(FSOUND_Init(22050, c.channels, 0), c.started) << c.channels;
    EXPECT_EQ(SoundLib::Started(), c.started);
    FSOUND_Close();
  }
  EXPECT_FALSE(rec.IsOpen);
  // With no back end installed, the start fails and no device is reported. TearDown then closes
  // the library in that state too.
  SoundLib::SetBackend(nullptr);
  EXPECT_FALSE(FSOUND_Init(22050, 16, 0));
  EXPECT_FALSE(SoundLib::DevicePresent());
}

TEST_F(SoundLibTest, ChannelHandlesAreNeverZeroAndDifferPerPlay) {
  Start();
  const int32_t s = LoadSample(kWavA);
  ASSERT_NE(s, 0);
  const int32_t h1 = FSOUND_PlaySound(FSOUND_FREE, s);
  // Ends the first play so that the second lands on channel 0 again. The handles must still
  // differ, so a channel number alone cannot serve as one.
  rec.Finish(0);
  const int32_t h2 = FSOUND_PlaySound(FSOUND_FREE, s);
  EXPECT_GT(h1, 0);
  EXPECT_GT(h2, 0);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(rec.Log.back(), "PlaySample 1 -> 0");
}

// Guards a caller that keeps a handle after its sound has ended: using it must not silence or
// change whatever plays on that channel now.
TEST_F(SoundLibTest, StaleStopAfterChannelReuseDoesNothing) {
  Start();
  const int32_t a = LoadSample(kWavA), b = LoadSample(kWavB);
  const int32_t ha = FSOUND_PlaySound(FSOUND_FREE, a);
  rec.Finish(0);  // a ends; b gets the same channel
  const int32_t hb = FSOUND_PlaySound(FSOUND_FREE, b);
  ASSERT_EQ(rec.PlayingBytes(0), kWavB);
  // The log length is the witness: if it has not grown, the refused calls never got as far as the
  // back end.
  const size_t logged = rec.Log.size();
  EXPECT_FALSE(FSOUND_StopSound(ha));
  EXPECT_FALSE(FSOUND_SetVolume(ha, 10));
  EXPECT_EQ(rec.Log.size(), logged);
  EXPECT_EQ(rec.PlayingBytes(0), kWavB);
  EXPECT_TRUE(FSOUND_StopSound(hb));
  EXPECT_EQ(rec.PlayingBytes(0), "");
  // A handle whose play was stopped stays stale.
  EXPECT_FALSE(FSOUND_StopSound(hb));
}

TEST_F(SoundLibTest, NoneHandlesNeverReachTheBackEnd) {
  Start();
  const int32_t s = LoadSample(kWavA);
  FSOUND_PlaySound(FSOUND_FREE, s);
  const size_t logged = rec.Log.size();
  // One sample is playing meanwhile, so a handle wrongly matched to its channel would show in the
  // log. The value -1 is what a failed play returns, and a caller may well pass it on.
  for (int32_t h : {0, -1, -33, 31, 1 << 20}) {
    EXPECT_FALSE(FSOUND_StopSound(h)) << h;
    EXPECT_FALSE(FSOUND_SetVolume(h, 0)) << h;
  }
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, 0), -1);
  EXPECT_EQ(FSOUND_PlaySound(0, s), -1);  // only a free channel is asked for
  FSOUND_Sample_Free(0);
  EXPECT_EQ(rec.Log.size(), logged);
}

// The mode is read when a play starts. No play finishes here, so the three take channels 0, 1 and
// 2, and only the one started between the two mode changes loops.
TEST_F(SoundLibTest, LoopModeAppliesToLaterPlays) {
  Start();
  const int32_t s = LoadSample(kWavA);
  FSOUND_PlaySound(FSOUND_FREE, s);
  ASSERT_TRUE(FSOUND_Sample_SetMode(s, FSOUND_LOOP_NORMAL));
  FSOUND_PlaySound(FSOUND_FREE, s);
  ASSERT_TRUE(FSOUND_Sample_SetMode(s, FSOUND_LOOP_OFF));
  FSOUND_PlaySound(FSOUND_FREE, s);
  EXPECT_FALSE(rec.ChannelState[0].Loop);
  EXPECT_TRUE(rec.ChannelState[1].Loop);
  EXPECT_FALSE(rec.ChannelState[2].Loop);
}

TEST_F(SoundLibTest, SamplesAreCopiedAndBadBytesGiveZero) {
  Start();
  std::string bytes = "xxRIFF-data";
  // Offset 2 skips "xx" and length 9 covers "RIFF-data". The next line overwrites the caller's
  // string at the same size, so the recorder can only hold the old text if the load made a copy.
  const int32_t s = FSOUND_Sample_Load(FSOUND_FREE, bytes.data(), FSOUND_LOADMEMORY, 2, 9);
  bytes.assign(bytes.size(), '!');
  ASSERT_NE(s, 0);
  EXPECT_EQ(rec.Samples.begin()->second.Bytes, "RIFF-data");
  const std::string bad = "not a sound";
  EXPECT_EQ(LoadSample(bad), 0);
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, kWavA.data(), 0, 0, 6), 0);  // a file name: refused
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, kWavA.data(), FSOUND_LOADMEMORY, 0, 0), 0);
  FSOUND_Sample_Free(s);
  EXPECT_TRUE(rec.Samples.empty());
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
}

// Two channels hold two plays; the third is refused and does not push out a running one.
TEST_F(SoundLibTest, AllChannelsBusyGivesMinusOne) {
  Start(2);
  const int32_t s = LoadSample(kWavA);
  EXPECT_GT(FSOUND_PlaySound(FSOUND_FREE, s), 0);
  EXPECT_GT(FSOUND_PlaySound(FSOUND_FREE, s), 0);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
}

TEST_F(SoundLibTest, StreamPlaysFromTheCallersBytesAndIsNotStartedTwice) {
  Start();
  std::string bytes = kOgg;
  const int32_t st = OpenStream(bytes);
  ASSERT_NE(st, 0);
  ASSERT_TRUE(FSOUND_Stream_SetMode(st, FSOUND_LOOP_NORMAL));
  bytes[5] = 'M';  // the stream reads the caller's memory, not a copy
  const int32_t ch = FSOUND_Stream_Play(FSOUND_FREE, st);
  ASSERT_GT(ch, 0);
  EXPECT_EQ(rec.Musics.begin()->second, "OggS-Music");
  EXPECT_TRUE(rec.MusicLoops);
  // Playing a stream that already runs gives back the handle of the running play, and the back end
  // sees a single PlayMusic.
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_FREE, st), ch);
  EXPECT_EQ(rec.CountLog("PlayMusic"), 1);
  // Music takes its volume through the same call as samples; the library recognises the handle and
  // passes the value to the music.
  EXPECT_TRUE(FSOUND_SetVolume(ch, 153));
  EXPECT_EQ(rec.MusicVolume, 153);

  EXPECT_TRUE(FSOUND_Stream_Stop(st));
  EXPECT_EQ(rec.PlayingMusic, 0);
  EXPECT_FALSE(FSOUND_SetVolume(ch, 10));  // the stopped play's handle is stale
  // The same stream played again counts as a new play, with a new handle and a second PlayMusic.
  const int32_t ch2 = FSOUND_Stream_Play(FSOUND_FREE, st);
  EXPECT_NE(ch2, ch);
  EXPECT_EQ(rec.CountLog("PlayMusic"), 2);
  // Stopping the music's channel stops the stream.
  EXPECT_TRUE(FSOUND_StopSound(ch2));
  EXPECT_EQ(rec.PlayingMusic, 0);
}

TEST_F(SoundLibTest, ClosedStreamIsNeverTouchedAgain) {
  Start();
  const int32_t st = OpenStream(kOgg);
  const int32_t ch = FSOUND_Stream_Play(FSOUND_FREE, st);
  ASSERT_TRUE(FSOUND_Stream_Close(st));
  EXPECT_EQ(rec.PlayingMusic, 0);
  EXPECT_TRUE(rec.Musics.empty());
  // After the close the caller may release the stream's bytes, so neither the stream handle nor
  // its old channel handle may reach the back end.
  const size_t logged = rec.Log.size();
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_FREE, st), -1);
  EXPECT_FALSE(FSOUND_Stream_Stop(st));
  EXPECT_FALSE(FSOUND_Stream_Close(st));
  EXPECT_FALSE(FSOUND_SetVolume(ch, 1));
  EXPECT_EQ(rec.Log.size(), logged);
  EXPECT_EQ(OpenStream("garbage"), 0);
}

// Only one stream plays at a time. Starting s2 makes c1 stale, so stopping by c1 fails and leaves
// the music of s2 running.
TEST_F(SoundLibTest, AnotherStreamReplacesThePlayingOne) {
  Start();
  const int32_t s1 = OpenStream(kOgg), s2 = OpenStream(kOgg);
  const int32_t c1 = FSOUND_Stream_Play(FSOUND_FREE, s1);
  const int32_t c2 = FSOUND_Stream_Play(FSOUND_FREE, s2);
  EXPECT_NE(c1, c2);
  EXPECT_FALSE(FSOUND_StopSound(c1));
  EXPECT_NE(rec.PlayingMusic, 0);
  const size_t logged = rec.Log.size();
  // An open stream that is not playing still answers true, unlike a closed one, which answers
  // false.
  EXPECT_TRUE(FSOUND_Stream_Stop(s1));  // not playing: nothing to stop
  EXPECT_EQ(rec.Log.size(), logged);
}

// Handles must not come back to life after a restart. The sample is not loaded again, so its old
// number has to be refused just as the old channel handle is.
TEST_F(SoundLibTest, CloseReleasesEverythingAndOldHandlesStayStale) {
  Start();
  const int32_t s = LoadSample(kWavA);
  const int32_t ch = FSOUND_PlaySound(FSOUND_FREE, s);
  OpenStream(kOgg);
  FSOUND_Close();
  EXPECT_FALSE(rec.IsOpen);
  EXPECT_FALSE(SoundLib::Started());
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
  Start();
  // Taken after the second start, so whatever the restart itself logs is not counted.
  const size_t logged = rec.Log.size();
  EXPECT_FALSE(FSOUND_StopSound(ch));
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
  EXPECT_EQ(rec.Log.size(), logged);
}

TEST_F(SoundLibTest, VersionComesFromTheBackEnd) {
  // The library is not started here: the version is answered without FSOUND_Init, and falls back
  // to kVersion once no back end is installed.
  rec.ReportedVersion = 3.61f;
  EXPECT_FLOAT_EQ(FSOUND_GetVersion(), 3.61f);
  SoundLib::SetBackend(nullptr);
  EXPECT_FLOAT_EQ(FSOUND_GetVersion(), SoundLib::kVersion);
}

}  // namespace
