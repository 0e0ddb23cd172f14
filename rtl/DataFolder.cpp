/*
 * Turns program names into paths under State.Root and reads, lists and replaces the files there.
 * Split checks a name and cuts it into components, then ResolveParts walks them from the root,
 * with FindEntry matching each against the disk or a cached listing. Reads go through ReadBounded.
 * Writes go through WriteAtomic, which fills a locked temporary file and renames it over the
 * target; that lock is also how the clean-up tells a write in progress from a leftover.
 */
#include "rtl/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace fs = std::filesystem;

namespace rtl::DataFolder {

namespace {

// The state shared by all functions here. A listing is a multimap because a case-sensitive disk
// can hold several names with the same upper-cased form. Listings can be out of date, so users of
// the cache check the disk as well.
struct TFolderState {
  fs::path Root = ".";
  // Upper-cased entry name -> spellings on disk, per folder already listed.
  std::map<fs::path, std::multimap<std::string, std::string>> Listings;
  std::function<void()> BeforeRename;
};
TFolderState State;

// Splits a name into its components; false when it would leave the folder. A NUL would end
// the name on disk early ("..\0" is ".." there), so a name holding one is refused.
bool Split(std::string_view name, std::vector<std::string>& parts) {
  parts.clear();
  // A leading separator marks an absolute path.
  if (name.empty() || name.front() == '\\' || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return false;
    // Empty and "." components are dropped, so "Pics\\.\Demo" and "Pics\Demo" give the same parts.
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  // A name such as "." leaves no parts and is refused, so the root itself cannot be reached by
  // name.
  return !parts.empty();
}

// Returns the folder's entries, reading the disk on first use or when refresh is set. The
// reference points into State.Listings, so it lasts only until that entry is erased, and a refresh
// changes what it shows.
const std::multimap<std::string, std::string>& Listing(const fs::path& dir, bool refresh) {
  auto it = State.Listings.find(dir);
  if (it != State.Listings.end() && !refresh) return it->second;
  std::multimap<std::string, std::string> entries;
  std::error_code ec;
  // The error_code forms end the loop instead of throwing; an unreadable folder then yields an
  // empty listing.
  for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
    std::string entry = d->path().filename().string();
    entries.emplace(UpperCase(entry), entry);
  }
  return State.Listings[dir] = std::move(entries);
}

// The entry of Dir named Part without regard to case; the exact spelling wins.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  fs::path exact = dir / part;
  // An exact match needs no listing and settles the choice when several spellings exist.
  if (fs::exists(exact, ec)) return exact;
  // The first pass uses the cache. Only if it finds nothing is the folder read again, which
  // catches files added since the last listing.
  for (bool refresh : {false, true}) {
    const auto& entries = Listing(dir, refresh);
    auto range = entries.equal_range(UpperCase(part));
    for (auto i = range.first; i != range.second; ++i) {
      fs::path candidate = dir / i->second;
      // A cached name may have been deleted since, so it counts only if it is still on disk.
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

// Resolves the first count components. WriteFile leaves out the last one to get the folder; with a
// count of 0 the result is the root.
std::optional<fs::path> ResolveParts(const std::vector<std::string>& parts, size_t count) {
  fs::path p = State.Root;
  for (size_t i = 0; i < count; ++i) {
    auto next = FindEntry(p, parts[i]);
    if (!next) return std::nullopt;
    p = *next;
  }
  return p;
}

[[noreturn]] void RaiseRefused(ErrorKind kind, std::string_view name) {
  throw Error(kind, "Path leaves the data folder: \"" + std::string(name) + "\"");
}

}  // namespace

void SetRoot(const fs::path& root) {
  State.Root = root.empty() ? fs::path(".") : root;
  // Cached listings are keyed by paths built from the root, so they are dropped with the old one.
  State.Listings.clear();
}

const fs::path& Root() { return State.Root; }

std::optional<fs::path> Resolve(std::string_view name) {
  std::vector<std::string> parts;
  if (!Split(name, parts)) return std::nullopt;
  return ResolveParts(parts, parts.size());
}

bool FileExists(std::string_view name) {
  auto p = Resolve(name);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

bool DirectoryExists(std::string_view name) {
  auto p = Resolve(name);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

std::vector<std::string> List(std::string_view folder, bool folders) {
  std::vector<std::string> names;
  auto dir = Resolve(folder);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return names;
  // Always reads the disk again, so that the result shows files added or removed since the last
  // listing.
  for (const auto& [upper, entry] : Listing(*dir, true)) {
    if (folders ? fs::is_directory(*dir / entry, ec) : fs::is_regular_file(*dir / entry, ec))
      names.push_back(entry);
  }
  // The listing is ordered by upper-cased name; this sorts by the spelling on disk instead, which
  // puts "Zeta" before "alpha".
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Shared body of both ReadFile forms; a null limit means any size. A refused name, a missing file
// and a folder all give the file-open error.
std::vector<uint8_t> ReadBounded(std::string_view name, const TSizeLimit* limit) {
  std::vector<std::string> parts;
  if (!Split(name, parts)) RaiseRefused(ErrorKind::FileOpen, name);
  auto p = ResolveParts(parts, parts.size());
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) RaiseFileOpen(std::string(name));
  std::ifstream in(*p, std::ios::binary);
  if (!in) RaiseFileOpen(std::string(name));
  if (limit != nullptr) {
    const uintmax_t size = fs::file_size(*p, ec);
    if (ec) RaiseFileOpen(std::string(name));
    // A file of exactly the limit passes. The final true marks the error as placed, since its
    // message already names the file and RaiseIn must not add the name again.
    if (size > limit->Bytes)
      throw Error(ErrorKind::Range,
                  std::string(name) + ": This " + limit->Kind + " holds " + std::to_string(size) +
                      " bytes, more than the " + std::to_string(limit->Bytes) + " it may hold.",
                  true);
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) RaiseFileOpen(std::string(name));
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadFile(std::string_view name) { return ReadBounded(name, nullptr); }

std::vector<uint8_t> ReadFile(std::string_view name, const TSizeLimit& limit) { return ReadBounded(name, &limit); }

void WriteFile(std::string_view name, const std::vector<uint8_t>& bytes) {
  std::vector<std::string> parts;
  if (!Split(name, parts)) RaiseRefused(ErrorKind::FileCreate, name);
  // Only the folder has to exist; the last component may be a new file.
  auto dir = ResolveParts(parts, parts.size() - 1);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) RaiseFileCreate(std::string(name));
  fs::path target = *dir / parts.back();
  // Without this lookup a case-sensitive disk could end up with both "Save.txt" and "SAVE.TXT".
  if (auto existing = FindEntry(*dir, parts.back())) {
    if (fs::is_directory(*existing, ec)) RaiseFileCreate(std::string(name));
    target = *existing;
  }
  if (!WriteAtomic(target, bytes)) RaiseFileCreate(std::string(name));
  // The folder may now hold a new name, so its cached listing is dropped.
  State.Listings.erase(*dir);
}

namespace {

// ".NAME.tmp-XXXXXX", the names WriteAtomic's temporaries get (mkstemp fills the six places).
bool IsTemporaryName(const std::string& name) {
  const std::string tag = ".tmp-";
  // The shortest match has 13 characters: the dot, one character of name, the five of the tag and
  // six at the end, as in ".a.tmp-Ab3dE9".
  if (name.size() < 1 + 1 + tag.size() + 6 || name[0] != '.') return false;
  const size_t at = name.size() - 6 - tag.size();
  if (name.compare(at, tag.size(), tag) != 0) return false;
  return std::all_of(name.end() - 6, name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Removes a temporary unless a write under way holds it (its writer keeps it locked).
void RemoveUnlessWriting(const fs::path& path) {
  // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a pipe that
  // has no writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // LOCK_NB makes the attempt fail at once when a writer holds the lock, and the file then stays.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
  close(fd);
}

// Temporaries of Path that a write killed before its rename left behind.
void RemoveStaleTemporaries(const fs::path& path) {
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The exact length limits this to temporaries of this one target; ".a.txt.tmp-b.tmp-123456"
    // starts with the prefix for "a.txt" but belongs to another file.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        IsTemporaryName(name) && it->is_regular_file(ec))
      RemoveUnlessWriting(it->path());
  }
}

}  // namespace

void RemoveStaleTemporaries() {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(State.Root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    // symlink_status looks at the entry itself, so a link to a regular file does not count.
    if (IsTemporaryName(it->path().filename().string()) && it->symlink_status(ec).type() == fs::file_type::regular)
      RemoveUnlessWriting(it->path());
  }
}

bool WriteAtomic(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The temporary sits beside the target because a rename cannot cross file systems.
  std::string tmp = (path.parent_path() / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  // Held until the rename, so no clean-up of stale temporaries takes this one.
  bool ok = flock(fd, LOCK_EX) == 0;
  // mkstemp creates the file for its owner alone; this lets others read it too.
  ok = ok && fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    // A write may take fewer bytes than asked, so the loop goes on from done until all are written
    // or a call fails.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  ok = ok && fsync(fd) == 0;
  try {
    if (ok && State.BeforeRename) State.BeforeRename();
  } catch (...) {
    // A throwing hook skips the normal ending below, so the temporary is removed and the
    // descriptor closed here before the error goes on.
    unlink(tmp.c_str());
    close(fd);
    throw;
  }
  // Replaces the target in one step: a reader opening it gets either the old file or the new one,
  // never a mixture.
  if (ok) ok = rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(tmp.c_str());
  close(fd);  // fsync has reported any write error
  if (ok) RemoveStaleTemporaries(path);
  return ok;
}

void SetBeforeRenameHook(std::function<void()> hook) { State.BeforeRename = std::move(hook); }

}  // namespace rtl::DataFolder
