// File access inside the data folder. Names are spelt as the program spells them, with
// backslashes ("Pics\Demo\Vals1.txt"); each component is matched without regard to case.
// Names that would leave the folder (absolute paths, ".." components) and names holding a NUL
// are refused.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl::DataFolder {

// The folder every name is relative to; the working directory until set.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();

// The file or folder on disk for a name, or nothing when none exists or the name is refused.
std::optional<std::filesystem::path> Resolve(std::string_view name);
// A regular file of that name exists.
bool FileExists(std::string_view name);
bool DirectoryExists(std::string_view name);
// The names (as spelt on disk, sorted) of the folders or regular files inside a folder.
std::vector<std::string> List(std::string_view folder, bool folders);

// The most bytes a kind of file may hold; Kind names it in the error ("text file").
struct TSizeLimit {
  uint64_t Bytes;
  const char* Kind;
};

// The whole file; the file-open error when it is missing, unreadable or refused.
std::vector<uint8_t> ReadFile(std::string_view name);
// The same, but a file larger than the limit is refused before it is read, with the range
// error naming the file.
std::vector<uint8_t> ReadFile(std::string_view name, const TSizeLimit& limit);
// Creates or replaces the file; an existing file whose name differs only in case is replaced
// under its own spelling. The file-create error when its folder is missing or the write fails;
// the old file then stays whole.
void WriteFile(std::string_view name, const std::vector<uint8_t>& bytes);

// Writes Path through a temporary file in its folder and a rename; false on failure, with no
// temporary left behind and the old file untouched.
bool WriteAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Removes the temporaries ".NAME.tmp-XXXXXX" that writes killed before their rename left
// anywhere in the folder; one that a write under way (in any process) holds stays.
void RemoveStaleTemporaries();

// Called between writing the temporary file and the rename; a throw aborts the write (tests).
void SetBeforeRenameHook(std::function<void()> hook);

}  // namespace rtl::DataFolder
