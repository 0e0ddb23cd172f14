// A fresh data folder under /tmp for one test; removed afterwards.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "rtl/DataFolder.h"

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "morva-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    rtl::DataFolder::SetRoot(path_);
  }
  ~TempFolder() {
    rtl::DataFolder::SetRoot(".");
    rtl::DataFolder::SetBeforeRenameHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes a file by its on-disk path (forward slashes), making its folders.
  void Put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Every entry name of a folder, sorted.
  std::vector<std::string> Entries(const std::string& rel = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_ / rel))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Copies a folder tree as hard links (quick, no space), or as plain copies where the two lie on
// different file systems (a /tmp of its own, as on many machines, cannot link to the tree).
inline void LinkOrCopyTree(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::filesystem::copy_options more = std::filesystem::copy_options::none) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links | more, ec);
  if (ec == std::errc::cross_device_link) {
    // The first link failed, so nothing but folders was made: copy the files.
    fs::copy(from, to, fs::copy_options::recursive | more);
  } else if (ec) {
    throw fs::filesystem_error("cannot link the tree", from, to, ec);
  }
}
