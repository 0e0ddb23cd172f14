// The 24 sound slots: which file each loads, which loop, and how loading stops.
#include <gtest/gtest.h>

#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "tests/data/SoundFixture.h"
#include "tests/support/ErrorKind.h"

namespace {

using TGlobal::Sound;

// Default file names as they lie in the data folder, slot 1 first.
const char* const kDefaults[24] = {
    "Button",      "Start",       "Stop",       "Move",         "Nitro",      "NitroStop",
    "EmptyNitro",  "QixHitField", "QixHitQix",  "LostLive",     "Solved",     "GameOver",
    "Warning",     "BonusIn",     "BonusOut",   "BonusCollect", "BadBonusCollect",
    "NewHiScore",  "NoOne",       "Hinweis",    "Phoenix",      "ButtonKlick", "MoveSec",
    "QixHitPlayer"};

// Loads the slots from files put in the fixture's folder and plays them through the recording back
// end, whose log and channel states show what happened. Set files are looked for under the name in
// PicSet, which is Demo here.
class SoundTableTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    TGame::ResetPicSet();
    TGame::PicSet.SetName = "Demo";
  }
  void TearDown() override {
    TGame::ResetPicSet();
    SoundFixture::TearDown();
  }
  // Each file's content is made from its own name, so the bytes that play tell which file was
  // loaded. Slots count from 1, so the default of 0 leaves none out.
  void PutDefaults(int except = 0) {
    for (int k = 1; k <= 24; ++k)
      if (k != except)
        folder.Put(std::string("Sounds/Default_") + kDefaults[k - 1] + ".K7V",
                   Wav(kDefaults[k - 1]));
  }
  // Plays slot k as the game does; returns the bytes that play and whether they loop.
  std::pair<std::string, bool> Play(int k) {
    // The log length is taken first, because a silent slot may add no entry and the last one would
    // then belong to an earlier sound.
    const size_t logged = rec.Log.size();
    TK7Sound::PlaySample(Sound.SoundChannels[k], Sound.SoundSamples[k]);
    if (rec.Log.size() == logged) return {"", false};  // nothing reached the back end
    // The channel is the number behind the last space of the newest log entry; a negative one
    // means that nothing plays.
    const int channel = std::stoi(rec.Log.back().substr(rec.Log.back().rfind(' ') + 1));
    if (channel < 0) return {"", false};
    // Bytes and loop flag are copied before Finish ends the sound, which leaves the channel free
    // for the next call.
    const auto result = std::make_pair(rec.PlayingBytes(channel),
                                       rec.ChannelState[static_cast<size_t>(channel)].Loop);
    rec.Finish(channel);
    return result;
  }
};

TEST_F(SoundTableTest, OneSetFileAndDefaultsEverywhereElse) {
  PutDefaults();
  folder.Put("Sounds/Demo_Warning.K7V", Wav("demo warning"));
  // A file of another set must be ignored, so slot 1 still plays its default.
  folder.Put("Sounds/Other_Button.K7V", Wav("other button"));
  StartSound();
  TGlobal::LoadSoundSet();
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Sound.SoundChannels[k], -1);
    // Slot 13 is Warning, the one sound that Demo brings itself. It also loops, as do slots 4 and
    // 23, whichever file they came from.
    EXPECT_EQ(Sound.SoundIsDefault[k], k == 13 ? 0 : 1);
    const auto [bytes, loops] = Play(k);
    EXPECT_EQ(bytes, k == 13 ? Wav("demo warning") : Wav(kDefaults[k - 1]));
    EXPECT_EQ(loops, k == 4 || k == 13 || k == 23);
  }
}

TEST_F(SoundTableTest, SlotTwentyThreeIsBallRollWithTheMoveSecDefault) {
  PutDefaults();
  folder.Put("Sounds/Demo_BallRoll.K7V", Wav("demo roll"));
  // Slot 23 goes by two names: BallRoll in a set file and MoveSec in the default file. A set file
  // named MoveSec must therefore have no effect.
  folder.Put("Sounds/Demo_MoveSec.K7V", Wav("not a slot name"));
  StartSound();
  TGlobal::LoadSoundSet();
  EXPECT_EQ(Play(23).first, Wav("demo roll"));
  // SoundSlots counts from 0 while the arrays in Sound count from 1, so slot 23 is entry 22 here.
  EXPECT_EQ(TGlobal::SoundSlots[22].Name, std::string("BallRoll"));
}

TEST_F(SoundTableTest, AMissingOrBadSoundIsASilentSlotAndTheRestStillLoads) {
  PutDefaults(5);
  StartSound();
  // The error comes only after all the slots have been tried, which is why those behind slot 5 are
  // filled.
  ExpectFileOpenError([] { TGlobal::LoadSoundSet(); });
  for (int k = 1; k <= 24; ++k) EXPECT_EQ(Sound.SoundSamples[k] != 0, k != 5) << k;
  EXPECT_TRUE(Play(4).second);  // the loops are set for every slot that loaded
  // A slot whose new file fails holds no freed sample.
  folder.Put("Sounds/Demo_Button.K7V", "");
  ExpectFileOpenError([] { TGlobal::LoadSoundSet(); });  // still the missing one
  // The old sample was freed for the new file, so the slot must hold 0 and not the stale handle.
  EXPECT_EQ(Sound.SoundSamples[1], 0);
  EXPECT_NE(Sound.SoundSamples[2], 0);
}

TEST_F(SoundTableTest, MissingDefaultIsNoErrorWhenTheSetHasTheSound) {
  PutDefaults(5);
  folder.Put("Sounds/Demo_Nitro.K7V", Wav("demo nitro"));
  StartSound();
  TGlobal::LoadSoundSet();
  EXPECT_EQ(Play(5).first, Wav("demo nitro"));
}

TEST_F(SoundTableTest, DefaultAlreadyInTheSlotIsNotLoadedAgain) {
  folder.Put("Sounds/Default_Stop.K7V", Wav("stop"));
  StartSound();
  TGlobal::LoadSoundSlot("Sounds\\Demo_Stop.K7V", "Sounds\\Default_Stop.K7V", 3);
  const int32_t first = Sound.SoundSamples[3];
  // With the file gone, a second attempt to open it would fail. The unchanged handle and the
  // single LoadSample entry show that the slot was left alone.
  std::filesystem::remove(folder.Path() / "Sounds/Default_Stop.K7V");
  TGlobal::LoadSoundSlot("Sounds\\Demo_Stop.K7V", "Sounds\\Default_Stop.K7V", 3);
  EXPECT_EQ(Sound.SoundSamples[3], first);
  EXPECT_EQ(rec.CountLog("LoadSample"), 1);

  // A set file replaces it, freeing the default; with the set file gone the default returns.
  folder.Put("Sounds/Demo_Stop.K7V", Wav("demo stop"));
  // Playing first gives the slot a channel, so the -1 checked below shows that replacing the
  // sample resets it.
  Play(3);
  TGlobal::LoadSoundSlot("Sounds\\Demo_Stop.K7V", "Sounds\\Default_Stop.K7V", 3);
  EXPECT_EQ(rec.CountLog("FreeSample"), 1);
  EXPECT_EQ(Sound.SoundChannels[3], -1);
  EXPECT_EQ(Sound.SoundIsDefault[3], 0);
  EXPECT_EQ(Play(3).first, Wav("demo stop"));
  // The default file was removed above and must exist again before the slot can return to it.
  folder.Put("Sounds/Default_Stop.K7V", Wav("stop"));
  std::filesystem::remove(folder.Path() / "Sounds/Demo_Stop.K7V");
  TGlobal::LoadSoundSlot("Sounds\\Demo_Stop.K7V", "Sounds\\Default_Stop.K7V", 3);
  EXPECT_EQ(Play(3).first, Wav("stop"));
  EXPECT_EQ(Sound.SoundIsDefault[3], 1);
}

TEST_F(SoundTableTest, UndecodableSoundLeavesItsSlotSilent) {
  PutDefaults();
  // Unlike a missing file, one that cannot be decoded raises no error. The slot stays silent even
  // though Default_Start is there.
  folder.Put("Sounds/Demo_Start.K7V", "garbage");
  StartSound();
  TGlobal::LoadSoundSet();
  EXPECT_EQ(Sound.SoundSamples[2], 0);
  EXPECT_EQ(Play(2).first, "");
  EXPECT_EQ(Sound.SoundChannels[2], -1);
}

TEST_F(SoundTableTest, SlotOutsideTheTableRaisesTheRangeError) {
  StartSound();
  // These are the neighbours of the valid range 1 to 24. Neither file exists, so getting Range
  // instead of a file error shows that the slot is checked first.
  for (int slot : {0, 25}) {
    EXPECT_EQ(KindOf([&] { TGlobal::LoadSoundSlot("a", "b", static_cast<uint8_t>(slot)); }), rtl::ErrorKind::Range)
        << slot;
  }
}

}  // namespace
