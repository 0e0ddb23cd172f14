/*
 * Connects a target's FuzzSetup and FuzzInput to libFuzzer and gives the target a temporary folder
 * to read and write. Setup runs once before the first input and is the place to call UseDataFolder
 * or UseGameData. PutFile and MakeFolder resolve their paths against the same Folder, so they must
 * come after one of those calls.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "rtl/DataFolder.h"
#include "tests/fuzz/Fuzz.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder;

void RemoveFolder() {
  // The error code keeps a failed removal from throwing while the process exits.
  std::error_code ec;
  if (!Folder.empty()) fs::remove_all(Folder, ec);
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "==fuzz== finding: %s\n", what);
  // Abort makes libFuzzer stop and keep the input; it also skips the exit handlers, so the folder
  // stays on disk.
  std::abort();
}

}  // namespace

namespace fuzz {

void UseDataFolder() {
  if (!Folder.empty()) return;
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  // mkdtemp writes the final name over the X characters, so it needs a string it may change.
  std::string tmpl = (base / "morva-fuzz-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) Finding("no temporary folder");
  Folder = tmpl;
  std::atexit(RemoveFolder);
  rtl::DataFolder::SetRoot(Folder);
}

void PutFile(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path p = Folder / path;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void PutFile(const std::string& path, std::string_view text) {
  PutFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void MakeFolder(const std::string& path) { fs::create_directories(Folder / path); }

void UseGameData() {
  UseDataFolder();
  // Copies, not links: the targets overwrite files of the folder.
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  // The generated folder is copied second and wins where both hold the same path.
  for (const fs::path& src : {fs::path(MORVA_SOURCE_DIR) / "content", fs::path(MORVA_BUILD_DIR) / "generated"}) {
    if (!fs::is_directory(src)) Finding("the game's data folder is not built (content/ and build-fuzz/generated)");
    fs::copy(src, Folder, opts);
  }
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    FuzzInput(data, size);
  } catch (const rtl::Error&) {
    // The game's own error: the reader refused the data, as it should.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "==fuzz== uncaught %s\n", e.what());
    Finding("an exception outside the game's error family");
  } catch (...) {
    Finding("an exception outside the game's error family");
  }
  return 0;
}
