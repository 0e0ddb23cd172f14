// What every fuzz target shares. A target file defines FuzzSetup (once per run) and FuzzInput
// (once per input); FuzzMain.cpp turns them into the libFuzzer entry points and applies the
// rule: the game's own error family is a correct outcome, anything else thrown is a finding.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/Errors.h"

void FuzzSetup();
void FuzzInput(const uint8_t* data, size_t size);

namespace fuzz {

// Runs one reader call; a game error ends only that call.
template <class F>
void Read(F&& call) {
  try {
    call();
  } catch (const rtl::Error&) {
  }
}

// A fresh data folder for the whole run, removed at exit; the data-folder root from then on.
void UseDataFolder();
// Writes a file of the data folder by its on-disk path (forward slashes), making its folders.
void PutFile(const std::string& path, const uint8_t* data, size_t size);
void PutFile(const std::string& path, std::string_view text);
void MakeFolder(const std::string& path);
// UseDataFolder filled with the game's own plain data folder: content/ and the generator's output.
void UseGameData();

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
