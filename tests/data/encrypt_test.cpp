/*
 * Checks how a file name and a base number become a key, how that key scrambles bytes in memory,
 * and how the file loaders and the writer apply both. A saved list becomes CR LF text, is coded
 * with the key of its path in mode 0, and comes back through mode 1. The key depends on the path
 * as it is spelled, so finding the file is not enough to read it. The random generator is shared
 * global state, and its seed must be unchanged afterwards.
 */
#include <gtest/gtest.h>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ErrorKind.h"

namespace {

rtl::TMemoryStream StreamOf(const std::string& s) { return rtl::TMemoryStream({s.begin(), s.end()}); }
std::string TextOf(const rtl::TMemoryStream& s) { return {s.Bytes().begin(), s.Bytes().end()}; }

// The sum weights each byte, folded to upper case, by its place counted from 1, and the key is the
// base minus that sum. ABC gives 65 + 2*66 + 3*67 = 398, so base 1000 leaves 602.
TEST(Encrypt, KeysFollowTheNameSum) {
  EXPECT_EQ(TEncrypt::KeyFromName("FIRSTINT.CFG", 12345678), 12340102);
  EXPECT_EQ(TEncrypt::KeyFromName("GAME.CFG", 10000), 10000 - 2398);
  EXPECT_EQ(TEncrypt::KeyFromName("game.cfg", 10000), 10000 - 2398);
  EXPECT_EQ(TEncrypt::KeyFromName("abc", 398), 0);
  EXPECT_EQ(TEncrypt::KeyFromName("ABC", 1000), 602);
  // Base 0 yields key 0 rather than minus the sum, and key 0 leaves bytes as they are.
  EXPECT_EQ(TEncrypt::KeyFromName("anything", 0), 0);
  // Only ASCII letters fold: other spellings of a path give other keys.
  const int32_t base = 12345678;
  const int32_t key = TEncrypt::KeyFromName("Pics\\Demo\\Vals1.txt", base);
  EXPECT_EQ(TEncrypt::KeyFromName("PICS\\DEMO\\VALS1.TXT", base), key);
  // A slash is 47 and a backslash 92; at places 5 and 10 that makes the sum 45 * 15 = 675 smaller.
  EXPECT_NE(TEncrypt::KeyFromName("Pics/Demo/Vals1.txt", base), key);
  EXPECT_NE(TEncrypt::KeyFromName(".\\Pics\\Demo\\Vals1.txt", base), key);
  EXPECT_NE(TEncrypt::KeyFromName("\xe4", base), TEncrypt::KeyFromName("\xc4", base));
  // 255 bytes of 255 sum to 8,323,200: the program's base stays positive.
  EXPECT_GT(TEncrypt::KeyFromName(std::string(255, '\xff'), TEncrypt::ScrambleBaseConst), 0);
  EXPECT_THROW(TEncrypt::KeyFromName("A", INT32_MIN), rtl::Error);
}

TEST(Encrypt, ScramblesTheKnownBytesAndBack) {
  rtl::Randomize(777);
  auto s = StreamOf("0\r\n-1\r\n");
  // The pass must cover the stream from its first byte despite this position, and leave it rewound
  // for the next reader.
  s.SetPosition(3);
  TEncrypt::CodeStream(s, 0, TEncrypt::KeyFromName("FIRSTINT.CFG", 12345678));
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{214, 87, 194, 225, 57, 123, 28}));
  EXPECT_EQ(s.Position(), 0u);
  TEncrypt::CodeStream(s, 1, 12340102);
  EXPECT_EQ(TextOf(s), "0\r\n-1\r\n");
  EXPECT_EQ(rtl::Rand.RandSeed, 777u);
}

TEST(Encrypt, OtherModesAndKeyZeroLeaveBytesAndGenerator) {
  rtl::Randomize(5);
  for (uint8_t mode : {2, 3, 255}) {
    auto s = StreamOf("plain");
    TEncrypt::CodeBytes(s, mode, 12340102);
    EXPECT_EQ(TextOf(s), "plain");
  }
  auto s = StreamOf("plain");
  TEncrypt::CodeStream(s, 0, 0);
  EXPECT_EQ(TextOf(s), "plain");
  EXPECT_EQ(rtl::Rand.RandSeed, 5u);
}

class EncryptFiles : public testing::Test {
 protected:
  void SetUp() override { rtl::Randomize(4242); }
  // Runs after each test of the fixture, so loads and saves that throw must leave the seed alone
  // too.
  void TearDown() override { EXPECT_EQ(rtl::Rand.RandSeed, 4242u) << "generator moved"; }
  TempFolder dir;
};

TEST_F(EncryptFiles, WrittenListsReadBackUnderTheSameName) {
  rtl::TStringList list;
  for (const char* l : {"Player", "", "153"}) list.Add(l);
  std::filesystem::create_directories(dir.Path() / "Pics/Demo");
  // The nonzero base scrambles the file on disk; base 0 leaves plain text, so the CR LF after each
  // line, the empty one included, can be compared directly.
  for (int32_t base : {12345678, 0}) {
    TEncrypt::SaveStrings("Pics\\Demo\\Hiscore1_5.txt", 0, list, base);
    rtl::TStringList back;
    back.Add("stale");
    TEncrypt::LoadStrings("pics\\demo\\HISCORE1_5.TXT", 1, back, base, TFileLimits::Text);
    EXPECT_EQ(back.Lines(), list.Lines()) << base;
    if (base == 0) {
      EXPECT_EQ(dir.Get("Pics/Demo/Hiscore1_5.txt"), "Player\r\n\r\n153\r\n");
    }
  }
}

TEST_F(EncryptFiles, WriterScramblesWithTheKnownAnswer) {
  rtl::TStringList list;
  list.Add("0");
  list.Add("-1");
  TEncrypt::SaveStrings("FIRSTINT.CFG", 0, list, 12345678);
  EXPECT_EQ(dir.Get("FIRSTINT.CFG"), "\xd6\x57\xc2\xe1\x39\x7b\x1c");
  // Read under another spelling of the path, the bytes are noise.
  auto s = TEncrypt::LoadNewStream("FIRSTINT.CFG", 1, 12345678, TFileLimits::Picture);
  EXPECT_EQ(TextOf(*s), "0\r\n-1\r\n");
  // The file is still found, but two more characters in front shift every place: the sum grows
  // from 5576 to 7568 and the key no longer matches.
  EXPECT_NE(TextOf(*TEncrypt::LoadNewStream(".\\FIRSTINT.CFG", 1, 12345678, TFileLimits::Picture)), "0\r\n-1\r\n");
}

TEST_F(EncryptFiles, StreamLoadersTransformAndRewind) {
  dir.Put("Sounds/a.K7V", "\x01\x02\x03");
  rtl::TMemoryStream plain;
  plain.Write("\x01\x02\x03", 3);
  TEncrypt::CodeStream(plain, 1, TEncrypt::KeyFromName("Sounds\\a.K7V", 99999999));
  auto fresh = TEncrypt::LoadNewStream("Sounds\\a.K7V", 1, 99999999, TFileLimits::Picture);
  EXPECT_EQ(fresh->Bytes(), plain.Bytes());
  EXPECT_EQ(fresh->Position(), 0u);
  auto into = StreamOf("previous content");
  // Old content and position must both go: the load replaces the stream instead of writing at
  // position 4.
  into.SetPosition(4);
  TEncrypt::LoadIntoStream("Sounds\\a.K7V", 1, into, 99999999, TFileLimits::Picture);
  EXPECT_EQ(into.Bytes(), plain.Bytes());
  EXPECT_EQ(into.Position(), 0u);
  dir.Put("empty.txt", "");
  EXPECT_EQ(TEncrypt::LoadNewStream("empty.txt", 1, 99999999, TFileLimits::Picture)->Size(), 0u);
  rtl::TStringList list;
  list.Add("x");
  TEncrypt::LoadStrings("empty.txt", 1, list, 99999999, TFileLimits::Text);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(EncryptFiles, FailedLoadsKeepTheCallersData) {
  auto stream = StreamOf("keep");
  rtl::TStringList list;
  list.Add("keep");
  EXPECT_THROW(TEncrypt::LoadNewStream("missing.txt", 1, 12345678, TFileLimits::Picture), rtl::Error);
  EXPECT_THROW(TEncrypt::LoadIntoStream("missing.txt", 1, stream, 12345678, TFileLimits::Picture), rtl::Error);
  EXPECT_THROW(TEncrypt::LoadStrings("missing.txt", 1, list, 12345678, TFileLimits::Text), rtl::Error);
  EXPECT_THROW(TEncrypt::SaveStrings("NoFolder\\x.txt", 0, list, 12345678), rtl::Error);
  EXPECT_EQ(TextOf(stream), "keep");
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"keep"});
  // The key overflows before the file is looked for.
  EXPECT_EQ(KindOf([&] { TEncrypt::LoadStrings("missing.txt", 1, list, INT32_MIN, TFileLimits::Text); }), rtl::ErrorKind::Overflow);
}

}  // namespace
