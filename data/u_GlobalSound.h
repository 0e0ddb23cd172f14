// The sound table of 24 effect slots, its loading per picture set, the music and the
// switching of sound on and off.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Classes.h"

namespace TGlobal {

constexpr int SoundSlotCount = 24;

struct TSoundSlot {
  const char* Name;         // set file: "Sounds\" + set name + "_" + Name + ".K7V"
  const char* DefaultName;  // default file: "Sounds\Default_" + DefaultName + ".K7V"
  bool Loops;
};

// Slot k is SoundSlots[k - 1].
extern const std::array<TSoundSlot, SoundSlotCount> SoundSlots;

// Library handles; the slot arrays are indexed 1 to 24 ([0] is unused).
struct TSoundState {
  std::array<int32_t, SoundSlotCount + 1> SoundSamples{};   // 0 when none
  std::array<int32_t, SoundSlotCount + 1> SoundChannels{};  // last play's channel, -1 none
  std::array<uint8_t, SoundSlotCount + 1> SoundIsDefault{};
  int32_t MusicStream = 0;
  int32_t MusicChannel = 0;  // -1 from the start of the sound until the first play
  uint8_t MusicPlaying = 0;
  // The unscrambled music file the open stream plays from.
  std::unique_ptr<rtl::TMemoryStream> MusicBuffer;
};

extern TSoundState Sound;

// Puts the sound state back to its initial value (tests; the library must be closed first).
void ResetSound();

// Starts the sound library when a device exists and sets SoundAvailable, SoundOn,
// MusicPlaying and Volume.
void InitSound();
// Loads one slot from its set file, or from its default file unless that is already there.
void LoadSoundSlot(const std::string& SetFile, const std::string& DefaultFile, uint8_t Slot);
// Loads all 24 slots for the current picture set and sets the looping slots to loop.
void LoadSoundSet();
// Active false stops the effects (when SoundOn) and, with Music, the music;
// Active true starts the music again (with Music, at Volume, when Volume is not 0).
void SetSoundActive(bool Active, bool Music);
// Closes the old music and opens "Music\" + Name + ".ogg" (or the default music when that
// file is missing), looping; starts it when Start and Volume is above 0.
void PlayMusic(std::string Name, bool Start);

}  // namespace TGlobal
