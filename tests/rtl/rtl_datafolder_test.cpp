/*
 * Exercises rtl::DataFolder, and the TMemoryStream loading built on it, against real files in a
 * throwaway folder. Making a TempFolder is enough to point the data folder at it, so the tests
 * pass relative names straight to DF; when a test makes two, the later one is the root. Put, Get
 * and Entries look at the disk without going through DF, which lets a test compare what DF reports
 * with what is really stored. Saves go through a temporary file and a rename, and the hook set by
 * SetBeforeRenameHook runs between those two steps, where a test can break in.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "rtl/Classes.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ErrorKind.h"

namespace {

namespace DF = rtl::DataFolder;

// The iterator pair selects the vector's range constructor, so the text is copied byte for byte
// and Bytes("") is an empty vector.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(DataFolder, FindsNamesWithoutRegardToCaseAndMapsBackslashes) {
  TempFolder dir;
  dir.Put("Pics/Demo/VALS1.txt", "x");
  // The spellings vary letter case and separator; the last also has a leading ".\" and a doubled
  // separator, both of which must drop out of the lookup.
  for (const char* name : {"Pics\\Demo\\VALS1.txt", "pics\\demo\\vals1.TXT", "PICS/DEMO/Vals1.txt",
                           ".\\Pics\\\\Demo\\vals1.txt"})
    EXPECT_TRUE(DF::FileExists(name)) << name;
  EXPECT_FALSE(DF::FileExists("Pics\\Demo"));  // a folder is not a file
  EXPECT_TRUE(DF::DirectoryExists("PICS\\demo"));
  EXPECT_FALSE(DF::FileExists("Pics\\Demo\\Vals2.txt"));
  EXPECT_EQ(DF::ReadFile("pics\\DEMO\\vals1.txt"), Bytes("x"));
  dir.Put("Pics/Other/a.txt", "");
  // The flag picks folders (true) or files (false). Entries come back as bare names in their
  // stored spelling, and the comparison also fixes their order.
  EXPECT_EQ(DF::List("pics", true), (std::vector<std::string>{"Demo", "Other"}));
  EXPECT_EQ(DF::List("Pics\\Demo", false), (std::vector<std::string>{"VALS1.txt"}));
}

TEST(DataFolder, SeesFilesMadeAfterAnEarlierLookup) {
  TempFolder dir;
  dir.Put("Langs/a.txt", "");
  // This miss comes first on purpose: if a lookup kept its folder listing, the file made next
  // would stay invisible. The removal below checks the same for a hit.
  EXPECT_FALSE(DF::FileExists("langs\\B.TXT"));
  dir.Put("Langs/b.txt", "new");
  EXPECT_TRUE(DF::FileExists("langs\\B.TXT"));
  std::filesystem::remove(dir.Path() / "Langs/b.txt");
  EXPECT_FALSE(DF::FileExists("langs\\B.TXT"));
}

TEST(DataFolder, PrefersTheExactSpelling) {
  TempFolder dir;
  dir.Put("game.cfg", "small");
  // Two names differing only in case need a case-sensitive file system; elsewhere this Put would
  // overwrite the first file.
  dir.Put("GAME.CFG", "big");
  EXPECT_EQ(DF::ReadFile("GAME.CFG"), Bytes("big"));
  EXPECT_EQ(DF::ReadFile("game.cfg"), Bytes("small"));
}

TEST(DataFolder, RewritesAFileUnderItsOwnSpelling) {
  TempFolder dir;
  dir.Put("Pics/Demo/Hiscore1_5.TXT", "old");
  DF::WriteFile("PICS\\demo\\hiscore1_5.txt", Bytes("new"));
  // A save that used the caller's spelling would leave a second file here, beside the one it meant
  // to replace.
  EXPECT_EQ(dir.Entries("Pics/Demo"), (std::vector<std::string>{"Hiscore1_5.TXT"}));
  EXPECT_EQ(dir.Get("Pics/Demo/Hiscore1_5.TXT"), "new");
  DF::WriteFile("Pics\\Demo\\Fresh.txt", Bytes(""));  // a new file takes the given spelling
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Pics/Demo/Fresh.txt"));
}

TEST(DataFolder, AnInterruptedWriteLeavesTheOldFileWhole) {
  TempFolder dir;
  dir.Put("GAME.CFG", "old content");
  // The hook runs when the new bytes are in the temporary but the rename has not happened, so
  // throwing here stands for a save cut off at its last step. The exception must reach the caller
  // unchanged.
  DF::SetBeforeRenameHook([] { throw std::runtime_error("power cut"); });
  EXPECT_THROW(DF::WriteFile("GAME.CFG", Bytes("new")), std::runtime_error);
  EXPECT_EQ(dir.Get("GAME.CFG"), "old content");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"GAME.CFG"}));  // no temporary left
}

// A kill between writing a temporary and its rename leaves the temporary; the next save of the
// same file removes it, and leaves those of other files and look-alike names.
TEST(DataFolder, ASaveRemovesTheStaleTemporariesOfItsFile) {
  TempFolder dir;
  dir.Put("GAME.CFG", "old");
  // A stale name is a dot, the file's stored name, ".tmp-" and exactly six letters or digits.
  // These miss by one point each: another file's name, five characters, seven characters, no
  // leading dot.
  const std::vector<std::string> kept = {".FIRSTINT.CFG.tmp-AbC123", ".GAME.CFG.tmp-12345", ".GAME.CFG.tmp-1234567",
                                         "GAME.CFG.tmp-abcdef"};
  for (const std::string& n : kept) dir.Put(n, "x");
  dir.Put(".GAME.CFG.tmp-Xy9Q2z", "partial");
  dir.Put(".GAME.CFG.tmp-000000", "");
  // The lower-case request must still clear temporaries named after the stored spelling, GAME.CFG.
  DF::WriteFile("game.cfg", Bytes("new"));
  EXPECT_EQ(dir.Get("GAME.CFG"), "new");
  std::vector<std::string> want = kept;
  want.push_back("GAME.CFG");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.Entries(), want);
}

// The start's clean-up: every temporary the writer names, in every folder, and nothing else.
TEST(DataFolder, TheCleanUpRemovesStaleTemporariesAllOverTheFolder) {
  TempFolder dir;
  dir.Put("outside/.GAME.CFG.tmp-Ab12Cd", "not ours");
  // Made second, so this is the folder being cleaned; the first is reached only through the
  // symbolic link below.
  TempFolder data;
  data.Put(".GAME.CFG.tmp-Ab12Cd", "partial");
  data.Put("Pics/Demo/.Hiscore1_6720.txt.tmp-XyZ789", "");
  data.Put("Pics/Demo/Hiscore1_6720.txt", "kept");
  // Besides wrong lengths and a missing dot, these cover an underscore among the six characters,
  // an empty file name between the dots, and extra text after the suffix.
  const std::vector<std::string> lookAlikes = {".GAME.CFG.tmp-12345", ".GAME.CFG.tmp-1234567", "GAME.CFG.tmp-abcdef",
                                               ".GAME.CFG.tmp-ab_def", "..tmp-ABCDEF", ".GAME.CFG.tmp-ABCDEF.bak"};
  for (const std::string& n : lookAlikes) data.Put("Pics/" + n, "x");
  // A folder stays even though its name fits the pattern exactly.
  std::filesystem::create_directories(data.Path() / "Pics/.Set.tmp-ABCDEF");
  // The link's own name fits the pattern too, yet neither the link nor the file it points to may
  // go.
  std::filesystem::create_symlink(dir.Path() / "outside/.GAME.CFG.tmp-Ab12Cd", data.Path() / ".GAME.CFG.tmp-Sym123");
  DF::RemoveStaleTemporaries();
  EXPECT_EQ(data.Entries(), (std::vector<std::string>{".GAME.CFG.tmp-Sym123", "Pics"}));
  std::vector<std::string> pics = lookAlikes;
  pics.insert(pics.end(), {".Set.tmp-ABCDEF", "Demo"});
  std::sort(pics.begin(), pics.end());
  EXPECT_EQ(data.Entries("Pics"), pics);
  EXPECT_EQ(data.Entries("Pics/Demo"), std::vector<std::string>{"Hiscore1_6720.txt"});
  EXPECT_EQ(dir.Get("outside/.GAME.CFG.tmp-Ab12Cd"), "not ours");
}

// Another copy of the game starting (or saving) while this one writes takes nothing from it.
TEST(DataFolder, AWriteUnderWayKeepsItsTemporary) {
  TempFolder dir;
  dir.Put("Pics/Demo/Hiscore1.txt", "old");
  bool cleaned = false;
  DF::SetBeforeRenameHook([&] {
    // At this moment the temporary is complete and its name matches the clean-up's pattern. If it
    // were removed, the rename that follows would have nothing to move.
    DF::RemoveStaleTemporaries();
    cleaned = true;
  });
  EXPECT_NO_THROW(DF::WriteFile("Pics\\Demo\\Hiscore1.txt", Bytes("new")));
  // The hook refers to the local variable cleaned, so it has to be taken off before this test
  // returns.
  DF::SetBeforeRenameHook(nullptr);
  // Without this check the test would also pass if the hook had never run.
  EXPECT_TRUE(cleaned);
  EXPECT_EQ(dir.Get("Pics/Demo/Hiscore1.txt"), "new");
  EXPECT_EQ(dir.Entries("Pics/Demo"), std::vector<std::string>{"Hiscore1.txt"});
}

TEST(DataFolder, ErrorsNameTheFile) {
  TempFolder dir;
  const TRaised read = RaisedBy([] { DF::ReadFile("Langs\\GAME.txt"); });
  EXPECT_EQ(read.Kind, rtl::ErrorKind::FileOpen);
  EXPECT_TRUE(read.Names("Langs\\GAME.txt")) << read.Message;
  // A save does not create missing folders; it fails, and the message carries the name as the
  // caller spelled it.
  const TRaised write = RaisedBy([] { DF::WriteFile("NoSuchFolder\\x.txt", Bytes("x")); });
  EXPECT_EQ(write.Kind, rtl::ErrorKind::FileCreate);
  EXPECT_TRUE(write.Names("NoSuchFolder\\x.txt")) << write.Message;
  std::filesystem::create_directory(dir.Path() / "Sub");
  EXPECT_THROW(DF::WriteFile("sub", Bytes("x")), rtl::Error);  // a folder is never replaced
  EXPECT_THROW(DF::ReadFile("Sub"), rtl::Error);
}

TEST(DataFolder, RefusesNamesLeavingTheFolder) {
  TempFolder outer;
  outer.Put("secret.txt", "s");
  outer.Put("data/in.txt", "i");
  // The root moves one level down so that "..\secret.txt" names a file that really exists; a name
  // that slipped through would find it rather than fail for want of a file.
  DF::SetRoot(outer.Path() / "data");
  using namespace std::string_literals;
  // A NUL ends the name on disk: "..\0" would be the parent folder, "in.txt\0x" the file.
  for (const std::string& name : {"..\\secret.txt"s, "Pics\\..\\..\\secret.txt"s, "\\etc\\passwd"s,
                                  "/etc/passwd"s, ""s, ".."s, "Pics/../in.txt"s, "..\0"s,
                                  "..\0\\secret.txt"s, "in.txt\0x"s}) {
    // Queries answer false or empty, while reading and writing throw. "Pics/../in.txt" is refused
    // although it would end up back inside the root, so a ".." part is enough to reject a name.
    EXPECT_FALSE(DF::FileExists(name)) << name;
    EXPECT_THROW(DF::ReadFile(name), rtl::Error) << name;
    EXPECT_THROW(DF::WriteFile(name, Bytes("x")), rtl::Error) << name;
    EXPECT_FALSE(DF::Resolve(name)) << name;
    EXPECT_TRUE(DF::List(name, false).empty()) << name;
    EXPECT_TRUE(DF::List(name, true).empty()) << name;
  }
  EXPECT_EQ(outer.Get("secret.txt"), "s");
  EXPECT_EQ(outer.Get("data/in.txt"), "i");
}

TEST(DataFolder, StreamLoadKeepsTheOldContentOnFailure) {
  TempFolder dir;
  dir.Put("a.bin", "abc");
  rtl::TMemoryStream s;
  s.LoadFromFile("A.BIN");
  EXPECT_EQ(s.Size(), 3u);
  // The stream still holds "abc" from the earlier load, so a failed open must not clear it first.
  EXPECT_THROW(s.LoadFromFile("b.bin"), rtl::Error);
  EXPECT_EQ(s.Bytes(), Bytes("abc"));
}

TEST(DataFolder, ABoundedReadRefusesAFileOverItsLimitByName) {
  TempFolder dir;
  dir.Put("Info/info.txt", std::string(10, 'x'));
  // The limit is inclusive: the 10-byte file passes a limit of 10 and fails one of 9. The text
  // says what kind of file it is, for the error message.
  const DF::TSizeLimit ten{10, "text file"}, nine{9, "text file"};
  EXPECT_EQ(DF::ReadFile("Info\\info.txt", ten).size(), 10u);
  const TRaised over = RaisedBy([&] { DF::ReadFile("Info\\info.txt", nine); });
  EXPECT_EQ(over.Kind, rtl::ErrorKind::Range);
  // The message must give the file name, the kind of file, the actual size (10) and the limit (9).
  EXPECT_TRUE(over.Names("Info\\info.txt") && over.Names("text file") && over.Names("10") && over.Names("9"))
      << over.Message;
  rtl::TMemoryStream s;
  s.LoadFromFile("Info\\info.txt", ten);
  EXPECT_THROW(s.LoadFromFile("Info\\info.txt", nine), rtl::Error);
  EXPECT_EQ(s.Size(), 10u);  // the refused file leaves the old content
}

TEST(DataFolder, ABoundedReadLooksAtTheSizeBeforeReading) {
  TempFolder dir;
  dir.Put("Pics/Demo/Hiscore1_5.txt", "");
  // Sparse: 64 GB on disk costs nothing, but reading it whole would not end well.
  std::filesystem::resize_file(dir.Path() / "Pics/Demo/Hiscore1_5.txt", uintmax_t(64) << 30);
  // The size, 64 * 2^30 bytes, is compared with 4096 before any content is read, so the refusal
  // comes at once and no buffer of that size is needed.
  const TRaised over = RaisedBy([] { DF::ReadFile("Pics\\Demo\\Hiscore1_5.txt", {4096, "best-time file"}); });
  EXPECT_EQ(over.Kind, rtl::ErrorKind::Range);
  EXPECT_TRUE(over.Names("Pics\\Demo\\Hiscore1_5.txt")) << over.Message;
}

}  // namespace
