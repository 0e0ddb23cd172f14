/*
 * Checks how the platform layer picks its back ends and what it reports about the system. Most
 * tests open a THeadlessScope, set fields of its back end and compare what the Sys functions make
 * of them. The back ends are global to the process, so each scope has to put back what it found,
 * and the test of the null platform relies on none being installed. The last two tests use no
 * scope: they start a real child process and change the real working directory, and clean up after
 * themselves.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sound/SoundLib.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Printing.h"
#include "platform/sys/System.h"
#include "platform/text/Text.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ErrorKind.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// What one scope installs, as the four seams report it.
void ExpectInstalled(THeadlessScope& s) {
  // Compared by address, which tells an inner scope's back ends from those of an outer one of the
  // same type.
  EXPECT_EQ(Platform::InstalledBackend(), &s.backend);
  EXPECT_EQ(SoundLib::Backend(), &s.sound);
  EXPECT_EQ(Text::Engine(), &s.text);
  EXPECT_EQ(Printing::InstalledBackend(), &s.printers);
}

TEST(HeadlessScope, NestedScopesPutBackWhatWasInstalledBefore) {
  // The test needs a clean start: a back end left behind by an earlier test would spoil the checks
  // for null at the end.
  ASSERT_EQ(Platform::InstalledBackend(), nullptr);
  {
    THeadlessScope outer;
    ExpectInstalled(outer);
    // Opens the outer sound so that there is something to close when the inner scope takes over.
    ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
    {
      THeadlessScope inner;
      ExpectInstalled(inner);
      EXPECT_FALSE(outer.sound.IsOpen);  // switching the sound back end closes the library
    }
    ExpectInstalled(outer);
  }
  EXPECT_EQ(Platform::InstalledBackend(), nullptr);
  EXPECT_EQ(SoundLib::Backend(), nullptr);
  EXPECT_EQ(Text::Engine(), nullptr);
  EXPECT_EQ(Printing::InstalledBackend(), nullptr);
}

TEST(NullPlatform, ServesUntilABackEndIsInstalled) {
  // No window on show, no input, nothing measured; the clock still runs.
  TPlatformBackend& b = Platform::Backend();
  const TWindowId w = b.CreateWindow(800, 600);
  EXPECT_GT(w, 0);
  TPlatformEvent e;
  EXPECT_FALSE(b.PollEvent(e));
  EXPECT_FALSE(b.SetFullScreen(w, true));
  EXPECT_FALSE(Sys::GetAsyncKeyState(VK_LEFT));
  EXPECT_EQ(Text::TextExtent(TFont{}, "Morva").cx, 0);
  int64_t f = 0, c1 = 0, c2 = 0;
  ASSERT_TRUE(Sys::QueryPerformanceFrequency(f));
  ASSERT_TRUE(Sys::QueryPerformanceCounter(c1));
  ASSERT_TRUE(Sys::QueryPerformanceCounter(c2));
  // Two readings in direct succession must differ, so the counter has to be finer than the time
  // between two calls.
  EXPECT_GT(c2, c1);
}

TEST(SystemFacts, TheUserLanguageComesFromTheLocalesLanguage) {
  THeadlessScope scope;
  const struct { const char* locale; const char* name; } cases[] = {
      {"de_DE.UTF-8", "German"}, {"de_AT", "German"}, {"de", "German"}, {"DE_ch.utf8", "German"},
      {"de@euro", "German"},     {"en_US.UTF-8", "English"}, {"C", "English"},
      {"", "English"},           {"deu", "English"},  {"fr_FR", "English"}};
  // Only the language part counts, in either case and with or without country, encoding or
  // modifier. "deu" shows that a bare prefix test on "de" would be wrong; whatever is not German
  // comes out as English.
  for (const auto& c : cases) {
    scope.backend.LocaleName = c.locale;
    EXPECT_EQ(Sys::UserLanguageName(), c.name) << c.locale;
  }
}

TEST(SystemFacts, The800By600ModeCountsWhenTheDesktopHoldsIt) {
  THeadlessScope scope;
  auto& b = scope.backend;
  b.Modes = {TDisplayMode{1920, 1080, 32, 60}};
  b.Bpp = 32;
  // Width and height are each tested one pixel short: 799 by 1200 and 1200 by 599 both fail,
  // although the other side is ample.
  const struct { TPoint desktop; bool added; } cases[] = {
      {{1920, 1080}, true}, {{800, 600}, true}, {{799, 1200}, false}, {{1200, 599}, false}};
  for (const auto& c : cases) {
    b.Desktop = c.desktop;
    auto modes = Sys::DisplayModes();
    // Has to be an ASSERT, since modes[1] is read below and exists only if the mode was added.
    ASSERT_EQ(modes.size(), c.added ? 2u : 1u);
    if (c.added) {
      EXPECT_EQ(modes[1].Width, 800);
      EXPECT_EQ(modes[1].Height, 600);
      EXPECT_EQ(modes[1].BitsPerPixel, 32u);
    }
  }
  // A listed mode is not added twice.
  b.Modes.push_back(TDisplayMode{800, 600, 32, 75});
  // The last case left a desktop too low for 800 by 600. Without this reset the mode would not be
  // added anyway, and the check for duplicates would prove nothing.
  b.Desktop = TPoint{1920, 1080};
  EXPECT_EQ(Sys::DisplayModes().size(), 2u);
}

TEST(SystemFacts, OnlyWebAndMailLinksAreOpened) {
  THeadlessScope scope;
  const struct { const char* link; bool opened; } cases[] = {
      {"http://example.org/a b", true}, {"https://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},    {"mailto:someone@example.org", true},
      {"file:///etc/passwd", false},    {"javascript:alert(1)", false},
      {"-help", false},                 {"", false},
      {"http:/x", false},               {"/usr/bin/xterm", false},
      {"httpx://x", false}};
  // Collects the accepted links in order. The comparison at the end shows that each reached the
  // back end unchanged, blank and capitals included, and that no refused one did.
  std::vector<std::string> want;
  for (const auto& c : cases) {
    EXPECT_EQ(Sys::ShellOpen(c.link), c.opened) << c.link;
    if (c.opened) want.push_back(c.link);
  }
  EXPECT_EQ(scope.backend.OpenedLinks, want);
}

TEST(SystemFacts, SpawnRunsTheProgramWithItsArgumentsAsTheyStand) {
  char tmpl[] = "/tmp/morva-spawn-XXXXXX";
  // mkdtemp writes the final name over the X characters, hence the writable array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string out = dir + "/out";
  // One argument with blanks and shell characters arrives whole; no shell sees it.
  ASSERT_TRUE(Sys::SpawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh",
                                  "a b;$(touch " + dir + "/pwned)", out}));
  std::string got;
  // The child runs on its own, so its output is polled for up to 200 times 10 ms, about 2 seconds.
  // An empty file counts as not ready, because the shell creates it before printf writes.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    usleep(10000);
    FILE* f = std::fopen(out.c_str(), "rb");
    if (!f) continue;
    char buf[128] = {};
    // fread is an argument of assign, so the buffer is filled before its bytes are copied.
    got.assign(buf, std::fread(buf, 1, sizeof buf, f));
    std::fclose(f);
  }
  EXPECT_EQ(got, "a b;$(touch " + dir + "/pwned)");
  // This file would exist if a shell had expanded the $(touch ...) inside the argument.
  EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
  // A program that cannot be started is reported to the caller, even though the child is detached.
  EXPECT_FALSE(Sys::SpawnDetached({"/nonexistent/program"}));
  std::filesystem::remove_all(dir);
}

TEST(SystemFacts, TheDataFolderBecomesTheWorkingDirectoryOrRaises) {
  const std::string program = Sys::ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(program));

  // The working directory belongs to the whole process; it is restored at the end so that later
  // tests find it as it was.
  const std::filesystem::path before = std::filesystem::current_path();
  TempFolder data;
  rtl::DataFolder::SetRoot(".");
  data.Put("Langs/SPLASH0.txt", "x");
  EXPECT_FALSE(rtl::DataFolder::FileExists("Langs\\SPLASH0.txt"));  // listed in the old folder
  Sys::ChDir(data.Path().string());
  // The root "." now means the new folder, so ChDir must also make the data folder look afresh.
  // The lookup takes a backslash and ignores case.
  EXPECT_TRUE(rtl::DataFolder::FileExists("Langs\\splash0.TXT"));
  const TRaised r = RaisedBy([&] { Sys::ChDir((data.Path() / "DATADMOR").string()); });
  EXPECT_EQ(r.Kind, rtl::ErrorKind::InOut);
  EXPECT_TRUE(r.Names("DATADMOR")) << r.Message;
  // The failed change left the directory where it was. The canonical path is needed because the
  // temporary folder may be reached through a symbolic link.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(data.Path()));
  std::filesystem::current_path(before);
}

}  // namespace
