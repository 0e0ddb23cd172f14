/*
 * Answers questions about the system and starts programs on it. Screen facts, the locale, links
 * and the error box go to the platform back end, while link filtering, process start and folder
 * lookup are done here with POSIX calls. ShellOpen hands on a link only after IsOpenableLink has
 * passed it.
 */
#include "platform/sys/System.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/sys/Platform.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"

extern char** environ;

namespace Sys {
namespace {

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) {
  return AsciiLower(s.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}

}  // namespace

bool GetVersionEx(TOSVersionInfo& info) {
  info = TOSVersionInfo{2, 5, 1, ""};
  return true;
}

uint32_t ScreenBitsPerPixel() { return Platform::Backend().BitsPerPixel(); }

TPoint DesktopSize() { return Platform::Backend().DesktopSize(); }

std::vector<TDisplayMode> DisplayModes() {
  TPlatformBackend& b = Platform::Backend();
  std::vector<TDisplayMode> modes = b.DisplayModes();
  const uint32_t bpp = b.BitsPerPixel();
  const TPoint desk = b.DesktopSize();
  bool listed = false;
  for (const TDisplayMode& m : modes)
    if (m.Width == 800 && m.Height == 600 && m.BitsPerPixel == bpp) listed = true;
  // The depth must match too: a desktop of 32 bits that lists 800 x 600 only at 16 gets a second
  // entry.
  if (!listed && desk.X >= 800 && desk.Y >= 600) modes.push_back(TDisplayMode{800, 600, bpp, 0});
  return modes;
}

std::string LocaleLanguage(const std::string& locale) {
  // Without a separator the search gives npos and the whole name is kept: "C" becomes "c".
  return AsciiLower(locale.substr(0, locale.find_first_of("_.@")));
}

std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "C";
}

std::string UserLanguageName() {
  return LocaleLanguage(Platform::Backend().Locale()) == "de" ? "German" : "English";
}


void ShowTaskBar(bool) {}

bool IsOpenableLink(const std::string& link) {
  return StartsWith(link, "http://") || StartsWith(link, "https://") || StartsWith(link, "mailto:");
}

bool ShellOpen(const std::string& link) {
  if (!IsOpenableLink(link)) return false;
  Platform::Backend().OpenLink(link);
  return true;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The list points into argv's own strings and ends with the null that exec needs. It is built
  // before the fork, so the child need not allocate it.
  args.push_back(nullptr);
  // A grandchild runs the program, so nothing is left to reap once it ends.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // A session of its own detaches the program from the terminal, whose Ctrl+C would otherwise
    // reach it too.
    setsid();
    pid_t pid = 0;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
    // which would otherwise write their text twice. The code carries the spawn's result to the
    // parent.
    _exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  // Waits for the short-lived child only, not for the program it started.
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ErrorBox(const std::string& caption, const std::string& text) {
  Platform::Backend().ErrorBox(caption, text);
}

namespace {
std::string programFolderOverride;
}  // namespace

void SetProgramFolder(const std::string& folder) { programFolderOverride = folder; }

std::string ProgramFolder() {
  if (!programFolderOverride.empty()) return programFolderOverride;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  std::string folder = exe.parent_path().string();
  // A program in the root has the parent "/", which already ends in the separator; "/opt/game/run"
  // gives "/opt/game" and needs one.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void ChDir(const std::string& path) {
  if (chdir(path.c_str()) != 0) rtl::RaiseInOut("Cannot enter the folder " + path);
  // Names are looked up afresh in the new folder.
  rtl::DataFolder::SetRoot(".");
}

}  // namespace Sys
