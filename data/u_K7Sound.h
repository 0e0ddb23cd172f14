// A thin wrapper over the sound library: start, samples and streams from scrambled data
// files, loop mode, play, stop, free, volume, close. Handles live in the caller's variables.
#pragma once
#include <cstdint>
#include <string>

#include "rtl/Classes.h"

namespace TK7Sound {

// 0 started, 1 library too old (but started), 2 start failed.
uint8_t Init(uint16_t MixRate, uint8_t MaxChannels, uint8_t Flags);
// Reads and unscrambles the file and loads it as a sample; true when Sample is not 0.
// The file-open error when the file is missing.
bool LoadSample(const std::string& FileName, int32_t& Sample, int32_t Base);
// Reads and unscrambles the file into Buffer and opens a stream over it; Buffer must live
// unchanged while the stream is open. True when Stream is not 0 and Buffer is not empty.
bool OpenStream(const std::string& FileName, rtl::TMemoryStream& Buffer, int32_t& Stream,
                int32_t Base);
void SetSampleLoop(int32_t& Sample, bool Loop);
void SetStreamLoop(int32_t& Stream, bool Loop);
// Plays on a free channel and records it in Channel (-1 when nothing plays).
void PlaySample(int32_t& Channel, int32_t& Sample);
int32_t PlayStream(int32_t& Channel, int32_t& Stream);
void StopChannel(int32_t& Channel);
void StopStream(int32_t& Stream);
// Free and close leave the variable as it was.
void FreeSample(int32_t& Sample);
void CloseStream(int32_t& Stream);
void SetVolume(int32_t& Channel, uint8_t Volume);
void Close();

}  // namespace TK7Sound
