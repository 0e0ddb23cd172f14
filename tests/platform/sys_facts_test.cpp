#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sys/System.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(SystemFacts, TheUserLanguageComesFromTheLocalesLanguage) {
  THeadlessScope scope;
  const struct { const char* locale; const char* name; } cases[] = {
      {"de_DE.UTF-8", "German"}, {"de_AT", "German"}, {"de", "German"}, {"DE_ch.utf8", "German"},
      {"de@euro", "German"},     {"en_US.UTF-8", "English"}, {"C", "English"},
      {"", "English"},           {"deu", "English"},  {"fr_FR", "English"}};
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
  const struct { TPoint desktop; bool added; } cases[] = {
      {{1920, 1080}, true}, {{800, 600}, true}, {{799, 1200}, false}, {{1200, 599}, false}};
  for (const auto& c : cases) {
    b.Desktop = c.desktop;
    auto modes = Sys::DisplayModes();
    ASSERT_EQ(modes.size(), c.added ? 2u : 1u);
    if (c.added) {
      EXPECT_EQ(modes[1].Width, 800);
      EXPECT_EQ(modes[1].Height, 600);
      EXPECT_EQ(modes[1].BitsPerPixel, 32u);
    }
  }
  // A listed mode is not added twice.
  b.Modes.push_back(TDisplayMode{800, 600, 32, 75});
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
  std::vector<std::string> want;
  for (const auto& c : cases) {
    EXPECT_EQ(Sys::ShellOpen(c.link), c.opened) << c.link;
    if (c.opened) want.push_back(c.link);
  }
  EXPECT_EQ(scope.backend.OpenedLinks, want);
}

TEST(SystemFacts, SpawnRunsTheProgramWithItsArgumentsAsTheyStand) {
  char tmpl[] = "/tmp/morva-spawn-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string out = dir + "/out";
  // One argument with blanks and shell characters arrives whole; no shell sees it.
  ASSERT_TRUE(Sys::SpawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh",
                                  "a b;$(touch " + dir + "/pwned)", out}));
  std::string got;
  for (int i = 0; i < 200 && got.empty(); ++i) {
    usleep(10000);
    FILE* f = std::fopen(out.c_str(), "rb");
    if (!f) continue;
    char buf[128] = {};
    got.assign(buf, std::fread(buf, 1, sizeof buf, f));
    std::fclose(f);
  }
  EXPECT_EQ(got, "a b;$(touch " + dir + "/pwned)");
  EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
  EXPECT_FALSE(Sys::SpawnDetached({"/nonexistent/program"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
