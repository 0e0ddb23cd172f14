// Saves that survive a kill. A child process (fork, no exec) writes the two settings files, a
// best-time list and a set marker over and over through the game's own savers, every version
// recognisable in every line, and is killed with SIGKILL at a random moment. Every file left must
// read back through the game's own loaders as one complete version: the last one the child
// finished or the one it was writing when it died. Temporary files a kill leaves behind are
// allowed until the next save of their file removes them, but must never stand in for a data file.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <new>
#include <optional>
#include <random>
#include <thread>

#include "data/u_FileLimits.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSettings.h"
#include "rtl/DataFolder.h"
#include "rtl/Strings.h"
#include "tests/data/DataFixture.h"

namespace {

using TGame::PicSet;
using TGlobal::Vars;
namespace fs = std::filesystem;

const char* const kSet = "Kill";

enum FileId { kFirstInt, kGameCfg, kBestTimes, kMarker, kFileCount };
const char* const kFileLabel[kFileCount] = {"FIRSTINT.CFG", "GAME.CFG", "best times", "set marker"};

// The name the game spells the file with.
std::string NameOf(int id) {
  switch (id) {
    case kFirstInt: return "FIRSTINT.CFG";
    case kGameCfg: return "GAME.CFG";
    case kBestTimes: return TGlobal::HiscoreFileName(kSet, 1);
    default: return TGlobal::SolvedFileName(kSet);
  }
}
std::string BaseName(const std::string& name) { return name.substr(name.find_last_of('\\') + 1); }

// Version-dependent padding, so neighbouring versions differ in length as well as in text.
std::string Filler(uint32_t v) { return std::string(20 + v % 150, char('a' + v % 26)); }
std::string PlayerOf(uint32_t v) { return "Player " + rtl::IntToStr(v) + " " + Filler(v); }
std::string MusicOf(uint32_t v) { return "Theme" + rtl::IntToStr(v) + Filler(v + 7); }

rtl::TStringList BestTimesOf(uint32_t v) {
  rtl::TStringList list;
  for (uint32_t i = 0; i < 5; ++i)
    list.Add(TGlobal::FormatTime(int32_t(60 * i + v % 60)) + " - Run " + rtl::IntToStr(v) + " " + Filler(v + i));
  return list;
}
rtl::TStringList MarkerOf(uint32_t v) {
  rtl::TStringList list;
  list.Add(".");
  for (uint32_t i = 0; i < 3 + v % 5; ++i) list.Add("Version " + rtl::IntToStr(v));
  return list;
}

// Writes version V of a file through the game's saver for it.
void Save(int id, uint32_t v) {
  switch (id) {
    case kFirstInt:
      Vars.Language = uint8_t(v % 256);
      Vars.FullScreen = uint8_t(v % 2);
      TGlobal::SaveFirstIntCfg();
      break;
    case kGameCfg:
      Vars.PlayerName = PlayerOf(v);
      Vars.Volume = uint8_t(v % 256);
      Vars.MusicName = MusicOf(v);
      Vars.SoundOn = uint8_t(v % 2);
      Vars.CursorMode = 1;
      PicSet.SetName = kSet;
      PicSet.Selected = 1;
      Vars.PictureWon = 0;
      Vars.SetWon = 0;
      TGlobal::SaveGameConfig();
      break;
    case kBestTimes:
      Vars.Hiscores = BestTimesOf(v);
      TGlobal::SaveHiscores(NameOf(id));
      break;
    default:
      // Markers are written with the loaders' direction, as the game writes them.
      TEncrypt::SaveStrings(NameOf(id), 1, MarkerOf(v), TEncrypt::Vars.ScrambleBase);
      break;
  }
}

// The file's bytes unscrambled, or nothing when it does not exist.
std::optional<std::string> PlainText(int id) {
  const std::string name = NameOf(id);
  if (!rtl::DataFolder::FileExists(name)) return std::nullopt;
  auto stream = TEncrypt::LoadNewStream(name, id == kMarker ? 0 : 1, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  return std::string(stream->Bytes().begin(), stream->Bytes().end());
}

int LineEnds(const std::string& text) {
  int n = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
  return n;
}

// The file holds exactly version V, read through the game's loader (version 0: no file).
bool Holds(int id, uint32_t v) {
  const std::optional<std::string> text = PlainText(id);
  if (v == 0 || !text) return v == 0 && !text;
  // A whole file ends with its last line's CR LF.
  if (text->size() < 2 || text->compare(text->size() - 2, 2, "\r\n") != 0) return false;
  TGlobal::ResetVars();
  TGame::ResetPicSet();
  try {
    switch (id) {
      case kFirstInt:
        if (LineEnds(*text) != 2) return false;
        TGlobal::LoadFirstIntCfg();
        return Vars.Language == v % 256 && Vars.FullScreen == v % 2;
      case kGameCfg:
        if (LineEnds(*text) != 10) return false;
        TGlobal::LoadGameConfig();
        return Vars.PlayerName == PlayerOf(v) && Vars.Volume == v % 256 && Vars.MusicName == MusicOf(v) &&
               Vars.SoundOn == v % 2 && PicSet.SetName == kSet && PicSet.Selected == 1;
      case kBestTimes: {
        // The file's own lines: the list loaded from it would mend a torn one.
        rtl::TStringList lines;
        TEncrypt::LoadStrings(NameOf(id), 1, lines, TEncrypt::Vars.ScrambleBase, TFileLimits::BestTimes);
        if (lines.Lines() != BestTimesOf(v).Lines()) return false;
        for (int i = 0; i < 5; ++i) {
          const std::string& line = lines[i];
          if (!TGlobal::IsTimeLine(line) || TGlobal::TimeOfLine(line) != int32_t(60 * i + v % 60)) return false;
        }
        return true;
      }
      default: {
        rtl::TStringList lines;
        TEncrypt::LoadStrings(NameOf(id), 0, lines, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
        return lines.Lines() == MarkerOf(v).Lines();
      }
    }
  } catch (const rtl::Error&) {
    return false;
  }
}

// What a file holds, for failure messages.
std::string Describe(int id) {
  const std::optional<std::string> text = PlainText(id);
  if (!text) return std::string(kFileLabel[id]) + ": no file";
  std::string shown;
  for (char c : *text) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return std::string(kFileLabel[id]) + " (" + rtl::IntToStr(static_cast<long long>(text->size())) + " bytes): " + shown;
}

// A name the atomic writer gives its temporary for Base: "." + Base + ".tmp-" + six characters.
bool IsTempOf(const std::string& entry, const std::string& base) {
  const std::string head = "." + base + ".tmp-";
  if (entry.size() != head.size() + 6 || entry.compare(0, head.size(), head) != 0) return false;
  for (size_t i = head.size(); i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

// What the child reports through a shared page; it stays readable after the child is killed.
enum TPhase { kIdle, kSaving, kTempComplete };
struct Progress {
  std::atomic<uint32_t> Started[kFileCount];  // the version being written, once begun
  std::atomic<uint32_t> Done[kFileCount];     // the version whose save returned
  std::atomic<int> Current{-1};
  std::atomic<int> Phase{kIdle};
  std::atomic<int> Ready{0};
  char Failure[256] = {};
};

class SharedProgress {
 public:
  SharedProgress() {
    void* page = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) throw std::bad_alloc();
    p_ = new (page) Progress;
  }
  ~SharedProgress() {
    p_->~Progress();
    munmap(p_, sizeof(Progress));
  }
  SharedProgress(const SharedProgress&) = delete;
  SharedProgress& operator=(const SharedProgress&) = delete;
  Progress* operator->() const { return p_; }
  Progress* Get() const { return p_; }

 private:
  Progress* p_;
};

// The child: versions First, First + 1, ... of every file in turn until it is killed. It never
// returns into the test framework and leaves with _exit, so nothing of the parent's runs twice.
[[noreturn]] void WriteUntilKilled(Progress* p, uint32_t first) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  rtl::DataFolder::SetBeforeRenameHook([p] { p->Phase.store(kTempComplete); });
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  try {
    p->Ready.store(1);
    for (uint32_t v = first; std::chrono::steady_clock::now() < stop; ++v) {
      for (int f = 0; f < kFileCount; ++f) {
        p->Current.store(f);
        p->Phase.store(kSaving);
        p->Started[f].store(v);
        Save(f, v);
        p->Done[f].store(v);
        p->Phase.store(kIdle);
      }
    }
  } catch (const std::exception& e) {
    std::snprintf(p->Failure, sizeof p->Failure, "%s", e.what());
    _exit(2);
  }
  _exit(3);
}

class KillSaves : public DataFixture {
 protected:
  KillSaves() {
    TEncrypt::Vars.ScrambleBase = TEncrypt::ScrambleBaseConst;
    fs::create_directories(dir.Path() / "Pics" / kSet);
  }

  // Entries of the two folders that are neither data files nor temporaries of one; counts the
  // temporaries per file.
  std::vector<std::string> Strangers(int temps[kFileCount]) const {
    std::vector<std::string> strangers;
    for (int f = 0; f < kFileCount; ++f) temps[f] = 0;
    auto scan = [&](const std::string& folder, std::vector<int> files, std::vector<std::string> others) {
      for (const std::string& entry : dir.Entries(folder)) {
        bool known = std::find(others.begin(), others.end(), entry) != others.end();
        for (int f : files) {
          const std::string base = BaseName(NameOf(f));
          if (IsTempOf(entry, base)) ++temps[f];
          if (entry == base || IsTempOf(entry, base)) known = true;
        }
        if (!known) strangers.push_back(folder + "/" + entry);
      }
    };
    scan("", {kFirstInt, kGameCfg}, {"Pics"});
    scan("Pics", {}, {kSet});
    scan(std::string("Pics/") + kSet, {kBestTimes, kMarker}, {});
    return strangers;
  }

  // Every data file the game looks up is found under its own name, never as a temporary.
  void ExpectLookupsFindTheDataFiles() const {
    for (int f = 0; f < kFileCount; ++f) {
      auto p = rtl::DataFolder::Resolve(NameOf(f));
      if (p) {
        EXPECT_EQ(p->filename().string(), BaseName(NameOf(f))) << kFileLabel[f];
      }
    }
  }
};

TEST_F(KillSaves, EveryFileLeftIsTheWholeOldOrTheWholeNewVersion) {
  constexpr int kRuns = 300;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 12000);  // a save also clears its stale temporaries
  SharedProgress progress;

  uint32_t held[kFileCount] = {};  // the version each file holds; 0 = none yet
  uint32_t next = 1;
  int between = 0, writingTemp = 0, beforeRename = 0, afterRename = 0;
  int tempsBefore[kFileCount] = {};
  for (int run = 0; run < kRuns; ++run) {
    uint32_t heldAtStart[kFileCount];
    for (int f = 0; f < kFileCount; ++f) {
      heldAtStart[f] = held[f];
      progress->Started[f].store(held[f]);
      progress->Done[f].store(held[f]);
    }
    progress->Current.store(-1);
    progress->Phase.store(kIdle);
    progress->Ready.store(0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) WriteUntilKilled(progress.Get(), next);

    // The delay counts from the child's first save, so no kill lands before it began.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (progress->Ready.load() == 0 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << ": the child ended by itself: " << progress->Failure;

    int inFlight = -1;
    for (int f = 0; f < kFileCount; ++f) {
      const uint32_t done = progress->Done[f].load(), started = progress->Started[f].load();
      ASSERT_GE(started, done) << kFileLabel[f];
      const bool old = Holds(f, done);
      const bool fresh = started != done && Holds(f, started);
      ASSERT_TRUE(old || fresh) << "run " << run << ": " << kFileLabel[f] << " is neither version " << done
                                << " nor " << started << "; " << Describe(f);
      if (started != done) {
        ASSERT_EQ(inFlight, -1) << "two saves in flight";
        inFlight = f;
        const int phase = progress->Phase.load();
        if (fresh) {
          ASSERT_EQ(phase, kTempComplete) << "renamed before the temporary was complete";
          ++afterRename;
        } else {
          ++(phase == kTempComplete ? beforeRename : writingTemp);
        }
      }
      held[f] = fresh ? started : done;
      next = std::max(next, started + 1);
    }
    if (inFlight == -1) ++between;

    // A kill leaves at most one temporary, of the file it was writing, and nothing else; a save
    // that returned removed the ones earlier kills had left of its file.
    int temps[kFileCount];
    const std::vector<std::string> strangers = Strangers(temps);
    ASSERT_TRUE(strangers.empty()) << "run " << run << ": " << strangers.front();
    for (int f = 0; f < kFileCount; ++f) {
      if (progress->Done[f].load() != heldAtStart[f]) {
        ASSERT_LE(temps[f], inFlight == f ? 1 : 0) << "run " << run << ": " << kFileLabel[f] << " kept stale temporaries";
      } else if (inFlight != f) {  // a save killed after its rename may have removed some
        ASSERT_GE(temps[f], tempsBefore[f]);
      }
      if (temps[f] > tempsBefore[f]) {
        ASSERT_EQ(temps[f], tempsBefore[f] + 1) << kFileLabel[f];
        ASSERT_EQ(inFlight, f) << "a temporary of " << kFileLabel[f] << " without a save in flight";
      }
      tempsBefore[f] = temps[f];
    }
    ExpectLookupsFindTheDataFiles();
  }

  int tempsLeft = 0;
  for (int f = 0; f < kFileCount; ++f) tempsLeft += tempsBefore[f];
  const int midWrite = writingTemp + beforeRename + afterRename;
  std::printf("%d kills: %d mid-write (%d while writing the temporary, %d with it complete before the rename, "
              "%d after the rename before the save returned), %d between saves; %d temporaries left; "
              "versions up to %u\n",
              kRuns, midWrite, writingTemp, beforeRename, afterRename, between, tempsLeft, next - 1);
  RecordProperty("KillsMidWrite", midWrite);
  // Kills that miss every save prove nothing; the child spends nearly all its time saving.
  EXPECT_GT(midWrite, kRuns / 2);
  for (int f = 0; f < kFileCount; ++f) EXPECT_GT(held[f], 1u) << kFileLabel[f] << " was hardly written";
}

TEST_F(KillSaves, AKillBeforeTheRenameLeavesTheOldFileAndATemporaryNoLookupFinds) {
  for (int f = 0; f < kFileCount; ++f) {
    for (int g = 0; g < kFileCount; ++g) Save(g, 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Dies with the new version complete in its temporary, just before the rename.
      rtl::DataFolder::SetBeforeRenameHook([] { raise(SIGKILL); });
      try {
        Save(f, 2);
      } catch (...) {
      }
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << kFileLabel[f];

    for (int g = 0; g < kFileCount; ++g) EXPECT_TRUE(Holds(g, 1)) << Describe(g);
    int temps[kFileCount];
    const std::vector<std::string> strangers = Strangers(temps);
    ASSERT_TRUE(strangers.empty()) << strangers.front();
    for (int g = 0; g < kFileCount; ++g) EXPECT_EQ(temps[g], g == f ? 1 : 0) << kFileLabel[g];
    ExpectLookupsFindTheDataFiles();

    // The leftover holds the whole new version.
    const std::string base = BaseName(NameOf(f));
    const fs::path folder = rtl::DataFolder::Resolve(NameOf(f))->parent_path();
    std::string leftover;
    for (const auto& e : fs::directory_iterator(folder))
      if (IsTempOf(e.path().filename().string(), base)) {
        std::ifstream in(e.path(), std::ios::binary);
        leftover.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }

    // The next save goes through and removes the leftover.
    Save(f, 3);
    EXPECT_TRUE(Holds(f, 3)) << Describe(f);
    Strangers(temps);
    EXPECT_EQ(temps[f], 0);

    // Put in place, the leftover reads as version 2.
    std::ofstream(folder / base, std::ios::binary | std::ios::trunc) << leftover;
    EXPECT_TRUE(Holds(f, 2)) << Describe(f);
  }
}

// The checks above would see a file torn by a writer that is not atomic.
TEST_F(KillSaves, TornFilesAreNeverTakenForAVersion) {
  for (int f = 0; f < kFileCount; ++f) {
    Save(f, 7);
    ASSERT_TRUE(Holds(f, 7)) << Describe(f);
    EXPECT_FALSE(Holds(f, 6));
    EXPECT_FALSE(Holds(f, 0));
    const fs::path path = *rtl::DataFolder::Resolve(NameOf(f));
    const std::string whole = dir.Get(fs::relative(path, dir.Path()).string());
    for (size_t keep : {size_t(0), whole.size() / 2, whole.size() - 3, whole.size() - 2, whole.size() - 1}) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, keep);
      EXPECT_FALSE(Holds(f, 7)) << kFileLabel[f] << " cut to " << keep << " bytes";
      EXPECT_FALSE(Holds(f, 0));
    }
    // Version 7 written over a longer version 8 in place: the old tail stays.
    Save(f, 8);
    std::string longer = dir.Get(fs::relative(path, dir.Path()).string());
    Save(f, 7);
    std::string mixed = dir.Get(fs::relative(path, dir.Path()).string());
    if (longer.size() > mixed.size()) {
      mixed += longer.substr(mixed.size());
      std::ofstream(path, std::ios::binary | std::ios::trunc) << mixed;
      EXPECT_FALSE(Holds(f, 7)) << kFileLabel[f];
      EXPECT_FALSE(Holds(f, 8)) << kFileLabel[f];
    }
  }
}

}  // namespace
