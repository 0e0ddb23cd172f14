/*
 * Starts and stops the sample of a numbered slot, ignoring numbers outside 1 to SoundSlotCount.
 */
#include "data/u_Global.h"
#include "data/u_GlobalSound.h"
#include "data/u_K7Sound.h"
#include "game/u_Game.h"

namespace TGame {

void PlaySlot(int32_t slot) {
  if (!TGlobal::Vars.SoundOn || slot < 1 || slot > TGlobal::SoundSlotCount) return;
  TK7Sound::PlaySample(TGlobal::Sound.SoundChannels[size_t(slot)], TGlobal::Sound.SoundSamples[size_t(slot)]);
}

// Doesn't look at SoundOn, so a slot can be silenced after sound is switched off.
void StopSlot(int32_t slot) {
  if (slot < 1 || slot > TGlobal::SoundSlotCount) return;
  TK7Sound::StopChannel(TGlobal::Sound.SoundChannels[size_t(slot)]);
}

}  // namespace TGame
