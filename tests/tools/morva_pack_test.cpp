/*
 * Runs the built morva-pack program through a shell and checks its output, its exit code and the
 * files it leaves. Expected keys, codes and bytes come mostly from calling the game's own TEncrypt
 * and TGlobal in this process, so the tool and the game must agree. Tests that need files build
 * source and target trees inside a TempFolder, which also resets the data folder root at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_GlobalHiscores.h"
#include "tests/support/TempFolder.h"

namespace {

struct Result {
  int code;
  std::string output;  // stdout and stderr
};

// The shell parses args, so callers must quote paths and backslashes. Output is read to its end
// before pclose, and the code is -1 unless the shell exited normally.
Result Pack(const std::string& args) {
  std::string cmd = std::string(MORVA_BUILD_DIR) + "/morva-pack " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  Result r{-1, ""};
  char buf[256];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(MorvaPack, PrintsKeysNameCodesAndTheBase) {
  EXPECT_EQ(Pack("key FIRSTINT.CFG --base 12345678").output, "12340102\n");
  // The single quotes keep the shell from eating the backslashes. Without --base the key must
  // match the one from the game's default base.
  EXPECT_EQ(Pack("key 'Pics\\Demo\\Vals1.txt'").output,
            std::to_string(TEncrypt::KeyFromName("Pics\\Demo\\Vals1.txt", TEncrypt::ScrambleBaseConst)) + "\n");
  EXPECT_EQ(Pack("base").output, std::to_string(TEncrypt::ScrambleBaseConst) + "\n");
  EXPECT_EQ(Pack("namecode Demo1").output, std::to_string(TGlobal::NameCode("Demo1", 9999)) + "\n");
  // The tool gets "demo" and the game "Demo": both spellings must give the same code.
  EXPECT_EQ(Pack("namecode demo --max 7").output, std::to_string(TGlobal::NameCode("Demo", 7)) + "\n");
}

TEST(MorvaPack, PacksUnderTheGamesNamesAndUnpacksBack) {
  TempFolder tmp;
  tmp.Put("src/FIRSTINT.CFG", "0\r\n-1\r\n");
  // The explicit length is needed because the first byte is zero, which would otherwise end the
  // string at once.
  tmp.Put("src/Pics/Demo/a.K7B", std::string("\x00\xff\x10", 3));
  ASSERT_EQ(Pack("pack " + Q(tmp.Path() / "src") + " " + Q(tmp.Path() / "dst") + " --base 12345678").code, 0);
  EXPECT_EQ(tmp.Get("dst/FIRSTINT.CFG"), "\xd6\x57\xc2\xe1\x39\x7b\x1c");
  rtl::TMemoryStream want({0x00, 0xff, 0x10});
  // The key comes from the name relative to the source folder, with backslashes, although the file
  // lies under forward slashes on disk.
  TEncrypt::CodeStream(want, 0, TEncrypt::KeyFromName("Pics\\Demo\\a.K7B", 12345678));
  EXPECT_EQ(tmp.Get("dst/Pics/Demo/a.K7B"), std::string(want.Bytes().begin(), want.Bytes().end()));
  ASSERT_EQ(Pack("unpack " + Q(tmp.Path() / "dst") + " " + Q(tmp.Path() / "back") + " --base 12345678").code, 0);
  EXPECT_EQ(tmp.Get("back/FIRSTINT.CFG"), "0\r\n-1\r\n");
  EXPECT_EQ(tmp.Get("back/Pics/Demo/a.K7B"), std::string("\x00\xff\x10", 3));
  // With the default base the game's own loader reads the packed file.
  ASSERT_EQ(Pack("pack " + Q(tmp.Path() / "src") + " " + Q(tmp.Path() / "game")).code, 0);
  rtl::DataFolder::SetRoot(tmp.Path() / "game");
  rtl::TStringList lines;
  // The lower-case name must still find and decode FIRSTINT.CFG.
  TEncrypt::LoadStrings("firstint.cfg", 1, lines, TEncrypt::ScrambleBaseConst, TFileLimits::Text);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"0", "-1"}));
}

TEST(MorvaPack, WrongArgumentsGetTheUsageAndExitCode2) {
  // Covers missing and surplus arguments, an unknown command, options without a usable value, and
  // options that belong to another command.
  for (const char* args : {"", "pack", "pack a", "pack a b c", "unpack a", "key", "key a b", "namecode",
                           "base 1", "frobnicate", "key a --base", "key a --base x", "key a --max 3",
                           "namecode a --base 1", "key a --verbose"}) {
    Result r = Pack(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.output.find("usage"), std::string::npos) << args;
  }
}

TEST(MorvaPack, AnUnreadableSourceIsNamedAndLeavesNoHalfFile) {
  TempFolder tmp;
  tmp.Put("src/a.txt", "a");
  // A link to a missing target is listed in the folder but cannot be opened, whatever the user's
  // rights.
  std::filesystem::create_symlink(tmp.Path() / "nowhere", tmp.Path() / "src/b.txt");
  tmp.Put("dst/b.txt", "old");
  Result r = Pack("pack " + Q(tmp.Path() / "src") + " " + Q(tmp.Path() / "dst"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("b.txt"), std::string::npos) << r.output;
  // The readable file is still packed, and no extra name stays behind beside the untouched old
  // b.txt.
  EXPECT_EQ(tmp.Entries("dst"), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(tmp.Get("dst/b.txt"), "old");
  EXPECT_EQ(Pack("pack " + Q(tmp.Path() / "missing") + " " + Q(tmp.Path() / "dst")).code, 1);
}

}  // namespace
