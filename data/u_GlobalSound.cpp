/*
 * Keeps the effect samples, their channels and the music stream in one global record and fills it
 * from the data folder through TK7Sound. InitSound must run first: it sets SoundAvailable, without
 * which LoadSoundSet and PlayMusic return at once, and makes the buffer that PlayMusic reads into.
 * LoadSoundSet then fills the slots for the current picture set, PlayMusic replaces the open
 * stream, and SetSoundActive stops the channels or starts that stream again.
 */
#include "data/u_GlobalSound.h"

#include <exception>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_K7Sound.h"
#include "data/u_PicSet.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"

namespace TGlobal {

// The row order fixes the slot number: Button is 1, Move is 4, BallRoll is 23. BallRoll alone has
// a different default name, so its fallback file is "Sounds\Default_MoveSec.K7V".
const std::array<TSoundSlot, SoundSlotCount> SoundSlots = {{
    {"Button", "Button", false},
    {"Start", "Start", false},
    {"Stop", "Stop", false},
    {"Move", "Move", true},
    {"Nitro", "Nitro", false},
    {"NitroStop", "NitroStop", false},
    {"EmptyNitro", "EmptyNitro", false},
    {"QixHitField", "QixHitField", false},
    {"QixHitQix", "QixHitQix", false},
    {"LostLive", "LostLive", false},
    {"Solved", "Solved", false},
    {"GameOver", "GameOver", false},
    {"Warning", "Warning", true},
    {"BonusIn", "BonusIn", false},
    {"BonusOut", "BonusOut", false},
    {"BonusCollect", "BonusCollect", false},
    {"BadBonusCollect", "BadBonusCollect", false},
    {"NewHiScore", "NewHiScore", false},
    {"NoOne", "NoOne", false},
    {"Hinweis", "Hinweis", false},
    {"Phoenix", "Phoenix", false},
    {"ButtonKlick", "ButtonKlick", false},
    {"BallRoll", "MoveSec", true},
    {"QixHitPlayer", "QixHitPlayer", false},
}};

TSoundState Sound;

namespace {

const std::string kDefaultMusic = "Default";

std::string MusicFile(const std::string& name) { return "Music\\" + name + ".ogg"; }

void LoadSlotFrom(const std::string& file, uint8_t slot) {
  // Freed before the handle is overwritten; afterwards nothing would refer to the old sample.
  if (Sound.SoundSamples[slot] != 0) TK7Sound::FreeSample(Sound.SoundSamples[slot]);
  Sound.SoundSamples[slot] = 0;  // silent until the new sample has loaded
  Sound.SoundChannels[slot] = -1;
  rtl::InFile(file, [&] { TK7Sound::LoadSample(file, Sound.SoundSamples[slot], TEncrypt::Vars.ScrambleBase); });
}

void StartMusic() {
  // PlayStream writes the new channel into MusicChannel, so the volume can only be set after it.
  TK7Sound::PlayStream(Sound.MusicChannel, Sound.MusicStream);
  TK7Sound::SetVolume(Sound.MusicChannel, Vars.Volume);
  Sound.MusicPlaying = 1;
}

}  // namespace

// Assigning a fresh state also destroys MusicBuffer, which an open stream still plays from.
void ResetSound() { Sound = TSoundState{}; }

void InitSound() {
  uint8_t& available = TCheckSystem2D::Vars.SoundAvailable;
  available = TCheckSystem2D::SoundDevicePresent();
  Sound.MusicChannel = -1;
  // Both non-zero results turn sound off, even 1, where the library did start.
  if (available && TK7Sound::Init(22050, 16, 0) != 0) available = 0;
  Sound.MusicBuffer = std::make_unique<rtl::TMemoryStream>();
  Vars.SoundOn = available;
  Sound.MusicPlaying = available;
  Vars.Volume = 153;
}

// SoundIsDefault saves a reload: when two sets in a row lack their own "Move" file, the second
// keeps the default sample already in slot 4. A set file is read again on every call.
void LoadSoundSlot(const std::string& SetFile, const std::string& DefaultFile, uint8_t Slot) {
  if (Slot < 1 || Slot > SoundSlotCount) rtl::RaiseRange();
  if (rtl::DataFolder::FileExists(SetFile)) {
    LoadSlotFrom(SetFile, Slot);
    Sound.SoundIsDefault[Slot] = 0;
  } else if (!Sound.SoundIsDefault[Slot]) {
    LoadSlotFrom(DefaultFile, Slot);
    Sound.SoundIsDefault[Slot] = 1;
  }
}

void LoadSoundSet() {
  if (!TCheckSystem2D::Vars.SoundAvailable) return;
  const std::string& set = TGame::PicSet.SetName;
  // A sound that is missing or does not load is a silent slot; the others still load, and the
  // first failure is raised at the end.
  std::exception_ptr failed;
  for (uint8_t k = 1; k <= SoundSlotCount; ++k) {
    const TSoundSlot& slot = SoundSlots[k - 1];
    try {
      LoadSoundSlot("Sounds\\" + set + "_" + slot.Name + ".K7V",
                    std::string("Sounds\\Default_") + slot.DefaultName + ".K7V", k);
    } catch (const rtl::Error&) {
      if (!failed) failed = std::current_exception();
    }
  }
  // The loop mode belongs to the sample, so it is set again after each load. This runs before a
  // stored failure is raised, so the slots that did load still loop.
  for (uint8_t k = 1; k <= SoundSlotCount; ++k)
    if (SoundSlots[k - 1].Loops && Sound.SoundSamples[k] != 0)
      TK7Sound::SetSampleLoop(Sound.SoundSamples[k], true);
  if (failed) std::rethrow_exception(failed);
}

void SetSoundActive(bool Active, bool Music) {
  if (!Active) {
    // Effects are stopped only while SoundOn is still set, so a caller that switches it off must
    // call this first.
    if (Vars.SoundOn)
      for (int k = 1; k <= SoundSlotCount; ++k) TK7Sound::StopChannel(Sound.SoundChannels[k]);
    if (Music) {
      TK7Sound::StopStream(Sound.MusicStream);
      Sound.MusicPlaying = 0;
    }
  } else if (Music && Vars.Volume != 0) {
    StartMusic();
  }
}

void PlayMusic(std::string Name, bool Start) {
  if (!TCheckSystem2D::Vars.SoundAvailable) return;
  Sound.MusicPlaying = 0;
  // The old stream must be closed before OpenStream, which clears the buffer it plays from.
  TK7Sound::CloseStream(Sound.MusicStream);
  // The closed handle is dropped, so nothing later touches it if the open below fails.
  Sound.MusicStream = 0;
  if (!rtl::DataFolder::FileExists(MusicFile(Name))) {
    // MusicName is written only on this fallback; when the file exists it stays as it was.
    Vars.MusicName = kDefaultMusic;
    Name = kDefaultMusic;
  }
  TK7Sound::OpenStream(MusicFile(Name), *Sound.MusicBuffer, Sound.MusicStream,
                       TEncrypt::Vars.ScrambleBase);
  TK7Sound::SetStreamLoop(Sound.MusicStream, true);
  // At volume 0 the stream is open but not started; SetSoundActive can start it once the volume is
  // raised.
  if (Start && Vars.Volume > 0) StartMusic();
}

}  // namespace TGlobal
