// Scrambled data files: every file's bytes are shifted by draws of the process-wide generator,
// seeded with a key from the base value and the file's name as the program spells it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Classes.h"
#include "rtl/DataFolder.h"

namespace TEncrypt {

// The base value the data folder is scrambled with. Above 8,323,200 (the largest name sum of a
// 255-character name), so no key is 0 and no key computation overflows.
constexpr int32_t ScrambleBaseConst = 271828182;

struct TEncryptVars {
  // Set once by the start-up; every loader and writer is passed this value. 0 = files are plain.
  int32_t ScrambleBase = ScrambleBaseConst;
};
extern TEncryptVars Vars;
void ResetVars();

// Base minus the position-weighted sum of the ASCII-upper-cased name; 0 when Base is 0.
// The overflow error when the result leaves 32 bits.
int32_t KeyFromName(const std::string& name, int32_t base);
// Mode 0 adds the draws, Mode 1 subtracts them, any other mode changes nothing and draws nothing.
// Position is 0 afterwards; the generator's state is put back.
void CodeBytes(rtl::TMemoryStream& stream, uint8_t mode, int32_t key);
// CodeBytes unless the key is 0.
void CodeStream(rtl::TMemoryStream& stream, uint8_t mode, int32_t key);

// The loaders refuse a file larger than Limit (see u_FileLimits.h) with the range error naming it.
std::unique_ptr<rtl::TMemoryStream> LoadNewStream(const std::string& fileName, uint8_t mode, int32_t base,
                                                  const rtl::DataFolder::TSizeLimit& limit);
// The stream keeps its content when the file cannot be read.
void LoadIntoStream(const std::string& fileName, uint8_t mode, rtl::TMemoryStream& stream, int32_t base,
                    const rtl::DataFolder::TSizeLimit& limit);
// The list keeps its content when the file cannot be read.
void LoadStrings(const std::string& fileName, uint8_t mode, rtl::TStringList& strings, int32_t base,
                 const rtl::DataFolder::TSizeLimit& limit);
// Writes the list's text (every line + CR LF), transformed with Mode; atomically.
void SaveStrings(const std::string& fileName, uint8_t mode, const rtl::TStringList& strings, int32_t base);

}  // namespace TEncrypt
