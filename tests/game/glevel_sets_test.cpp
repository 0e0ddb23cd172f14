/*
 * Checks how the game lists its picture sets, loads one set's values file into PicSet, works out
 * which pictures are open, and moves on to the next picture. The tests write set files and
 * best-time files to the data folder, put the selection into the global PicSet, call TGame, and
 * then read back PicSet, Vars and the controls. Boxes plugs ten radio boxes and an image into
 * TGame::Window so that the loader's effect on the menu can be read as text. Sets is the base for
 * loading alone, while NextPicture adds a running level to see what a move changes and what a
 * failed move must leave as it was.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Image.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "tests/game/glevel_fixture.h"

namespace {

using namespace glevel;

// The ten picture boxes of one radio group, the avatar picture and the default avatar.
class Boxes {
 public:
  Boxes() {
    // Box numbers match picture numbers and start at 1, so slot 0 of CheckRadioBox is not filled
    // here. The shared group index makes the ten boxes one radio group, in which checking one box
    // unchecks another.
    for (int k = 1; k <= 10; ++k) {
      auto* b = new TbsSkinCheckRadioBox(&owner_);
      b->Radio = true;
      b->GroupIndex = 1;
      b->Tag = k;
      // Checking a box from code can run its click handler too, so the handler notes whether
      // SetInfoReady was already set at that moment.
      b->OnClick = [this, k] { clicks.push_back({k, PicSet.SetInfoReady != 0}); };
      TGame::Window.CheckRadioBox[size_t(k)] = b;
    }
    TGame::Window.Image1 = &image;
  }
  TbsSkinCheckRadioBox& operator[](int k) { return *TGame::Window.CheckRadioBox[size_t(k)]; }
  // Per box: "-" hidden, else "e" enabled or "d" disabled, "*" checked.
  std::string States() {
    std::string s;
    for (int k = 1; k <= 10; ++k) {
      TbsSkinCheckRadioBox& b = (*this)[k];
      s += !b.Visible ? "-" : b.Enabled ? "e" : "d";
      // A hidden box shows as a plain "-" even when it is checked, so the check state of a hidden
      // box is not compared.
      if (b.Visible && b.Checked()) s += "*";
      if (k < 10) s += " ";
    }
    return s;
  }

  std::vector<std::pair<int, bool>> clicks;  // box, SetInfoReady while its handler ran
  TImage image;

 private:
  // Owner of the ten boxes, which are not deleted one by one here.
  TComponent owner_;
};

// Starts each test with a five-picture set named Demo, picture 1 selected and a default avatar 2
// pixels wide, a width the tests use to recognise it.
class Sets : public DataTest {
 protected:
  Sets() {
    Put("Pics\\Avatar.k7b", Bmp(2, 2, Grey(1)));
    PutText("Pics\\Demo\\values.txt", SetLines(5));
    PicSet.SetName = "Demo";
    PicSet.Selected = 1;
  }
  // Makes exactly the given pictures won. A picture counts as won through its best-times file, so
  // the files of the others are removed, or wins from an earlier case would carry over.
  void WinOnly(std::set<int> won) {
    for (int k = 1; k <= 10; ++k) {
      if (won.count(k))
        Win("Demo", k);
      else
        Remove(TGlobal::HiscoreFileName("Demo", k));
    }
  }
  Boxes boxes;
};

TEST_F(Sets, ScanFindsTheFoldersWithoutADotSortedWithoutRegardToCase) {
  TGame::ScanPictureSets();
  EXPECT_EQ(Vars.SetFolders->Count(), 1) << "the fixture's own Demo";
  // A name with a line break or another control character could not stand in GAME.CFG.
  for (const char* folder : {"alpha", "Zeta", "has.dot", ".hidden", "beta", "Two\nLines", "Cr\r", "Tab\tSet", "Del\x7f",
                             "Gro\xdf"})
    std::filesystem::create_directories(dir.Path() / "Pics" / folder);
  // A plain file without a dot passes the name rule, so it shows that the scan takes folders and
  // not just names.
  dir.Put("Pics/noext", "");
  dir.Put("Pics/Avatar.k7b", "");
  TGame::ScanPictureSets();
  // Byte order would put the capitals first (Demo, Zeta, alpha), so this order holds only if case
  // is ignored. The name with a byte above 127 is kept, unlike those with control characters.
  EXPECT_EQ(Vars.SetFolders->Lines(), (std::vector<std::string>{"alpha", "beta", "Demo", "Gro\xdf", "Zeta"}));
  // The list goes with the layers.
  ASSERT_TRUE(TGame::FreeHooks.FreeSetFolders);
  TGame::FreeHooks.FreeSetFolders();
  EXPECT_FALSE(Vars.SetFolders);

  // Without a Pics folder the scan still creates a list, an empty one, so callers can use
  // SetFolders after any scan.
  std::filesystem::remove_all(dir.Path() / "Pics");
  TGame::ScanPictureSets();
  ASSERT_TRUE(Vars.SetFolders);
  EXPECT_EQ(Vars.SetFolders->Count(), 0);
}

// Unlocked is the highest won picture plus the margin, at most the picture count, and boxes up to
// Unlocked + 1 are enabled. With selectNext, Selected becomes Unlocked - margin + 1, kept within 1
// and the count. For example, ten pictures with 1 to 3 won and margin 2 give Unlocked 5, six
// enabled boxes and Selected 5 - 2 + 1 = 4. With 1 to 9 won, 11 is cut to 10 first, so Selected is
// 9. A set of one picture skips all this and gets 1 for both.
TEST_F(Sets, UnlockRuleAndPictureBoxes) {
  struct Case {
    int count;
    std::set<int> won;
    uint8_t margin;
    bool selectNext;
    uint8_t selectedIn;
    int unlocked, selected;
    const char* boxes;
  } cases[] = {
      // One picture: box 1 hidden, Selected and Unlocked 1 whatever was won.
      {1, {1, 3}, 0, false, 1, 1, 1, "- - - - - - - - - -"},
      {1, {}, 2, true, 1, 1, 1, "- - - - - - - - - -"},
      // Nothing won: with margin 0 only picture 1, with margin 2 the two after it too.
      {5, {}, 0, false, 1, 0, 1, "e* d d d d - - - - -"},
      {5, {}, 2, false, 1, 2, 1, "e* e e d d - - - - -"},
      // The highest won picture counts, not how many are won.
      {5, {1, 3}, 0, false, 1, 3, 1, "e* e e e d - - - - -"},
      {5, {4}, 0, false, 2, 4, 2, "e e* e e e - - - - -"},
      // The selected picture is checked after box 1, which Unlocked <= 1 checks too.
      {5, {}, 0, false, 3, 0, 3, "e d d* d d - - - - -"},
      // The selected picture is kept within the set.
      {5, {}, 0, false, 7, 0, 5, "e d d d d* - - - - -"},
      // The next picture: from the clamped Unlocked less the margin.
      {10, {1, 2, 3}, 2, true, 1, 5, 4, "e e e e* e e d d d d"},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, true, 1, 10, 9, "e e e e e e e e e* e"},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, true, 1, 10, 10, "e e e e e e e e e e*"},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, true, 1, 10, 9, "e e e e e e e e e* e"},
      {10, {}, 0, true, 6, 0, 1, "e* d d d d d d d d d"},
  };
  for (const Case& c : cases) {
    const std::string what = "count " + std::to_string(c.count) + " margin " + std::to_string(c.margin) +
                             " case " + std::to_string(&c - cases);
    PutText("Pics\\Demo\\values.txt", SetLines(c.count));
    WinOnly(c.won);
    // Every box goes back to visible, enabled and unchecked, so that the states compared below
    // come from this load and not from the case before.
    for (int k = 1; k <= 10; ++k) {
      boxes[k].Visible = true;
      boxes[k].Enabled = true;
      boxes[k].SetChecked(false);
    }
    // Cleared after the boxes are reset, because unchecking them may itself have run handlers.
    boxes.clicks.clear();
    PicSet.Selected = c.selectedIn;
    TGame::LoadSetInfo("Demo", false, true, c.selectNext, c.margin);
    EXPECT_EQ(PicSet.Unlocked, c.unlocked) << what;
    EXPECT_EQ(PicSet.Selected, c.selected) << what;
    EXPECT_EQ(boxes.States(), c.boxes) << what;
    EXPECT_EQ(PicSet.SetInfoReady, 1) << what;
    // SetInfoReady must stay 0 until the boxes are set, so that a click handler can tell the
    // loader's own checking from a player's click.
    for (const auto& [box, ready] : boxes.clicks) EXPECT_FALSE(ready) << what << " box " << box;
    // Solved is compared for all ten numbers, even beyond the picture count: in the first case the
    // set has one picture, yet Solved[3] is true because picture 3 has best times.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Vars.Solved[size_t(k)], c.won.count(k) == 1) << what << " " << k;
  }
}

TEST_F(Sets, LayoutValuesComeFromTheSetFileOnEveryCall) {
  Lines l = SetLines(5);
  l[6] = "31";
  l[7] = "32";
  l[9] = "100";
  l[10] = "28";
  l[12] = "600";
  l[13] = "340";
  l[14] = "601";
  // Button 3 has no lines of its own here: it takes the x of button 2 and a y 45 below it. 65490 +
  // 45 = 65535 is the largest value a 16-bit coordinate holds, so this is the last y that loads;
  // 65491 is refused in the test of bad set files.
  l[15] = "65490";
  PutText("Pics\\Demo\\values.txt", l);
  TGame::LoadSetInfo("Demo", false, false, false, 0);
  EXPECT_EQ(PicSet.FieldLeft, 31);
  EXPECT_EQ(PicSet.FieldTop, 32);
  EXPECT_EQ(PicSet.ButtonWidth, 100);
  EXPECT_EQ(PicSet.ButtonHeight, 28);
  EXPECT_EQ(PicSet.ButtonX, (std::array<uint16_t, 4>{0, 600, 601, 601}));
  EXPECT_EQ(PicSet.ButtonY, (std::array<uint16_t, 4>{0, 340, 65490, 65535}));
  EXPECT_EQ(PicSet.PictureCount, 5);
}

TEST_F(Sets, CaptionsShowWonPicturesFromTheSetFileOfTheLanguage) {
  WinOnly({1, 3});
  TGame::LoadSetInfo("Demo", false, true, false, 0);
  EXPECT_EQ(boxes[1].Caption, "Caption 1");
  EXPECT_EQ(boxes[2].Caption, "not won yet");
  EXPECT_EQ(boxes[3].Caption, "Caption 3");
  EXPECT_EQ(boxes[4].Caption, "not won yet");

  // With language 1 the values come from values-l1.txt, the layout and picture count as well as
  // the captions. The count of 4 therefore hides box 5, while the wins, which belong to the set,
  // still enable boxes 1 to 4.
  TGlobal::Vars.Language = 1;
  Lines german = SetLines(4, "Bild ");
  german[6] = "44";
  PutText("Pics\\Demo\\values-l1.txt", german);
  TGame::LoadSetInfo("Demo", false, true, false, 0);
  EXPECT_EQ(PicSet.FieldLeft, 44);
  EXPECT_EQ(PicSet.PictureCount, 4);
  EXPECT_EQ(boxes[3].Caption, "Bild 3");
  EXPECT_EQ(boxes.States(), "e* e e e - - - - - -");
}

// The picture count is brought into 1 to 10 first and the selection into 1 to that count after it:
// a count of 15 with picture 12 selected becomes 10 and 10.
TEST_F(Sets, CountsAndSelectionOutsideTheSetAreTakenIntoIt) {
  struct Case {
    const char* count;
    uint8_t selectedIn;
    int countOut, selectedOut;
  } cases[] = {{"0", 0, 1, 1}, {"15", 12, 10, 10}, {"3", 0, 3, 1}, {"3", 200, 3, 3}};
  WinOnly({1, 2, 3});
  Put("Pics\\Demo\\Avatar1.k7b", Bmp(3, 3, Grey(9)));
  for (const Case& c : cases) {
    Lines l = SetLines(5);
    l[17] = c.count;
    PutText("Pics\\Demo\\values.txt", l);
    for (bool scan : {false, true}) {
      PicSet.Selected = c.selectedIn;
      // Without a scan Unlocked is not worked out anew, so a value left by a larger set has to be
      // cut to the new count as well.
      PicSet.Unlocked = 10;  // from a larger set scanned before
      TGame::LoadSetInfo("Demo", true, scan, false, 0);
      EXPECT_EQ(PicSet.PictureCount, c.countOut) << c.count;
      EXPECT_EQ(PicSet.Selected, c.selectedOut) << c.count << " " << int(c.selectedIn) << " scan " << scan;
      EXPECT_LE(PicSet.Unlocked, PicSet.PictureCount) << c.count << " scan " << scan;
    }
  }
}

TEST_F(Sets, BadSetFilesFailAndLeaveTheSetInfoNotReady) {
  // A good load sets the flag first, so the first bad file shows it falling back to 0 rather than
  // never having been set.
  TGame::LoadSetInfo("Demo", false, false, false, 0);
  ASSERT_EQ(PicSet.SetInfoReady, 1);
  struct Case {
    int line;
    const char* value;
    rtl::ErrorKind kind;
  } cases[] = {{6, "65536", rtl::ErrorKind::Range},  {9, "256", rtl::ErrorKind::Range},
               {15, "65491", rtl::ErrorKind::Range}, {17, "256", rtl::ErrorKind::Range},
               {17, "five", rtl::ErrorKind::Convert}, {7, "", rtl::ErrorKind::Convert},
               // The field's corner off the scene, or under the side panel.
               {6, "625", rtl::ErrorKind::Range},    {7, "600", rtl::ErrorKind::Range},
               {6, "65535", rtl::ErrorKind::Range},  {7, "65535", rtl::ErrorKind::Range}};
  for (const Case& c : cases) {
    Lines l = SetLines(5);
    l[size_t(c.line)] = c.value;
    PutText("Pics\\Demo\\values.txt", l);
    try {
      TGame::LoadSetInfo("Demo", false, false, false, 0);
      ADD_FAILURE() << "no error at " << c.line;
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind) << c.line;
      EXPECT_EQ(std::string(e.what()).rfind("Pics\\Demo\\values.txt, line " + std::to_string(c.line) + ": ", 0), 0u)
          << e.what();
    }
    EXPECT_EQ(PicSet.SetInfoReady, 0) << c.line;
  }
  // The last column and row left of the side panel still hold a corner.
  Lines edge = SetLines(5);
  // One more in either value, 625 or 600, is refused in the cases above, so these two mark the
  // exact limit.
  edge[6] = "624";
  edge[7] = "599";
  PutText("Pics\\Demo\\values.txt", edge);
  EXPECT_NO_THROW(TGame::LoadSetInfo("Demo", false, false, false, 0));
  EXPECT_EQ(PicSet.FieldLeft, 624);
  EXPECT_EQ(PicSet.FieldTop, 599);
  // A won picture whose caption line is missing, while its box is shown.
  Lines shortFile = SetLines(5);
  shortFile.resize(21);  // captions of pictures 1 and 2 only
  PutText("Pics\\Demo\\values.txt", shortFile);
  // Only won pictures have their caption line read, so the missing captions of pictures 3 to 5 do
  // no harm until picture 3 is won.
  WinOnly({2});
  EXPECT_NO_THROW(TGame::LoadSetInfo("Demo", false, true, false, 0));
  WinOnly({3});
  EXPECT_EQ(KindOf([] { TGame::LoadSetInfo("Demo", false, true, false, 0); }), rtl::ErrorKind::ListIndex);

  // No set file at all: nothing of PicSet changes.
  PicSet.FieldLeft = 7;
  EXPECT_EQ(KindOf([] { TGame::LoadSetInfo("Nowhere", false, false, false, 0); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(PicSet.FieldLeft, 7);
  EXPECT_EQ(PicSet.SetInfoReady, 0);
}

TEST_F(Sets, AvatarOfTheSelectedPictureOnlyWhenWonAndWithinTheUnlockedLessMargin) {
  PutText("Pics\\Demo\\values.txt", SetLines(10));
  // Each avatar gets its own width, so the width of the shown image tells which file was loaded.
  for (int k = 1; k <= 10; ++k) Put("Pics\\Demo\\Avatar" + std::to_string(k) + ".k7b", Bmp(3 + k, 3, Grey(9)));
  struct Case {
    std::set<int> won;
    uint8_t margin;
    uint8_t selected;
    int width;  // 2 the default avatar, 3 + k the avatar of picture k
  } cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 9, 2},  // the clamp cut Unlocked: 10 - 2 < 9
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 10, 2},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 10, 13},
      {{1, 2, 3}, 2, 3, 6},
      {{1, 3}, 0, 2, 2},  // picture 2 is not won
  };
  // The avatar needs a win and a selection no higher than Unlocked - margin. With 1 to 3 won and
  // margin 2, Unlocked is 5 and 5 - 2 = 3 still admits picture 3, giving width 6.
  for (const Case& c : cases) {
    WinOnly(c.won);
    PicSet.Selected = c.selected;
    TGame::LoadSetInfo("Demo", false, true, false, c.margin);
    EXPECT_EQ(boxes.image.Bitmap().Width(), c.width) << &c - cases;
  }
  // Won, but without a file of its own.
  WinOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  PicSet.Selected = 10;
  Remove("Pics\\Demo\\Avatar10.k7b");
  TGame::LoadSetInfo("Demo", false, true, false, 0);
  EXPECT_EQ(boxes.image.Bitmap().Width(), 2);
  // The default avatar missing fails after the boxes and before the best times.
  Remove("Pics\\Avatar.k7b");
  // The list and one caption are emptied so that the checks below show how far the load came: the
  // caption is written again, the list stays empty.
  TGlobal::Vars.Hiscores.Clear();
  boxes[4].Caption = "";
  EXPECT_EQ(KindOf([] { TGame::LoadSetInfo("Demo", true, true, false, 0); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(boxes[4].Caption, "Caption 4");
  EXPECT_EQ(TGlobal::Vars.Hiscores.Count(), 0);
  EXPECT_EQ(PicSet.SetInfoReady, 0);
}

TEST_F(Sets, BestTimesOfTheSelectedPictureShownAtOnceOnlyWithTheMenuOpen) {
  std::vector<std::string> shown;
  TGlobal::Hooks.SetLabel3Caption = [&](const std::string& t) { shown.push_back(t); };
  WinOnly({2});
  PicSet.Selected = 1;
  TGame::LoadSetInfo("Demo", true, true, false, 0);
  // A picture without a best-times file gets five placeholder lines, not an empty list.
  EXPECT_EQ(TGlobal::Vars.Hiscores.Lines(), std::vector<std::string>(5, "-----"));
  EXPECT_TRUE(shown.empty()) << "the menu is closed";

  TGlobal::Vars.GameState = TGame::gsMenu;
  PicSet.Selected = 2;
  TGame::LoadSetInfo("Demo", true, false, false, 0);
  EXPECT_EQ(TGlobal::Vars.Hiscores[0], "01:00 - Ann");
  ASSERT_EQ(shown.size(), 1u);
  // The label text numbers the entries and parts them with CR LF. The first 17 characters cover
  // the whole first entry and the start of the second.
  EXPECT_EQ(shown[0].substr(0, 17), "1: 01:00 - Ann\r\n2");

  // Without WithHiscores the list stays.
  PicSet.Selected = 1;
  TGame::LoadSetInfo("Demo", false, false, false, 0);
  EXPECT_EQ(TGlobal::Vars.Hiscores[0], "01:00 - Ann");
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(Sets, MarkSetSolvedWritesTheMarkerOnceInTheLoadersDirection) {
  Put("Pics\\Demo\\Avatar5.k7b", Bmp(7, 3, Grey(9)));
  PicSet.Selected = 5;
  const std::string marker = TGlobal::SolvedFileName("Demo");
  TGame::MarkSetSolved();
  rtl::TMemoryStream want{Bytes{'.', '\r', '\n'}};
  // The expected bytes are made by coding the plain text with a key taken from the marker's own
  // file name, so a marker coded under another name would not match.
  TEncrypt::CodeBytes(want, 1, TEncrypt::KeyFromName(marker, TEncrypt::Vars.ScrambleBase));
  EXPECT_EQ(rtl::DataFolder::ReadFile(marker), want.Bytes());
  EXPECT_EQ(TGlobal::Vars.PictureWon, 1);
  EXPECT_EQ(TGlobal::Vars.SetWon, 1);
  // No best times were written for picture 5 here: unlike LoadSetInfo, MarkSetSolved shows the
  // avatar without asking for a win.
  EXPECT_EQ(boxes.image.Bitmap().Width(), 7);

  // An existing marker is not touched; the flags and the avatar are still set.
  rtl::DataFolder::WriteFile(marker, Bytes{'x'});
  TGlobal::Vars.PictureWon = TGlobal::Vars.SetWon = 0;
  Remove("Pics\\Demo\\Avatar5.k7b");
  TGame::MarkSetSolved();
  EXPECT_EQ(rtl::DataFolder::ReadFile(marker), Bytes{'x'});
  EXPECT_EQ(TGlobal::Vars.SetWon, 1);
  EXPECT_EQ(boxes.image.Bitmap().Width(), 2);

  // A marker that cannot be written fails before the flags are set.
  TGlobal::Vars.PictureWon = TGlobal::Vars.SetWon = 0;
  // There is no folder for this set, so creating the marker fails. The file is written before the
  // flags, which keeps a set from counting as won without its marker.
  PicSet.SetName = "Gone";
  EXPECT_EQ(KindOf([] { TGame::MarkSetSolved(); }), rtl::ErrorKind::FileCreate);
  EXPECT_EQ(TGlobal::Vars.PictureWon, 0);
  EXPECT_EQ(TGlobal::Vars.SetWon, 0);
}

// Puts picture 1 into play with its set info loaded. The levels differ in their enemy count, 2 for
// picture 1, 0 for picture 2 and 1 for picture 3, so EnemyCount tells which level is loaded.
class NextPicture : public Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    Put("Pics\\Avatar.k7b", Bmp(2, 2, Grey(1)));
    PutText("Pics\\Demo\\values.txt", SetLines(3));
    PutLevel(2, LevelLines(0, 0));
    PutLevel(3, LevelLines(1, 0));
    Win("Demo", 1);
    PicSet.Selected = 1;
    TGame::LoadSetInfo("Demo", true, true, false, 0);
    TGame::StartPicture();
    // NextPicture does nothing without a board, so one has to exist before the tests call it.
    Vars.Board = std::make_unique<TQixBoard>();
  }
  Boxes boxes;
};

TEST_F(NextPicture, MovesToTheNextPictureUpToTheLast) {
  TGame::NextPicture();
  EXPECT_EQ(PicSet.Selected, 2);
  EXPECT_EQ(Vars.GameStat.EnemyCount, 0);
  EXPECT_EQ(TGlobal::Vars.Hiscores[0], "-----");
  EXPECT_TRUE(boxes[2].Checked());
  TGame::NextPicture();
  TGame::NextPicture();
  EXPECT_EQ(PicSet.Selected, 3) << "the last picture stays and loads again";
  EXPECT_EQ(Vars.GameStat.EnemyCount, 1);
}

TEST_F(NextPicture, AFailedLoadKeepsTheSetStateOfThePictureBeingPlayed) {
  // The missing picture makes the level load fail. The new avatar, the win and the changed button
  // position below are there so that a move carried out halfway would leave a visible trace in the
  // image, the caption of box 2 or PicSet.
  Remove("Pics\\Demo\\Pic2.K7G");
  Put("Pics\\Demo\\Avatar2.k7b", Bmp(9, 3, Grey(9)));
  Win("Demo", 2);
  PicSet.ButtonX[1] = 111;  // as if the set file had changed since
  const TGame::TPicSet before = PicSet;
  const std::vector<std::string> hiscores = TGlobal::Vars.Hiscores.Lines();
  const std::string states = boxes.States();
  const std::string caption2 = boxes[2].Caption;
  const int avatar = boxes.image.Bitmap().Width();
  // Kept as a plain pointer to check that the very same board object survives, not an equal new
  // one.
  TQixBoard* board = Vars.Board.get();
  EXPECT_EQ(KindOf([] { TGame::NextPicture(); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(PicSet.Selected, before.Selected);
  EXPECT_EQ(PicSet.ButtonX, before.ButtonX);
  EXPECT_EQ(PicSet.HideNo, before.HideNo);
  // A failed load of set info leaves this flag at 0, but here the old set is still in play, so the
  // flag must be 1 again.
  EXPECT_EQ(PicSet.SetInfoReady, 1);
  EXPECT_EQ(TGlobal::Vars.Hiscores.Lines(), hiscores);
  EXPECT_EQ(boxes.States(), states);
  EXPECT_EQ(boxes[2].Caption, caption2);
  EXPECT_EQ(boxes.image.Bitmap().Width(), avatar);
  EXPECT_EQ(Vars.Board.get(), board);
  EXPECT_EQ(Vars.GameStat.EnemyCount, 2);
}

TEST_F(NextPicture, WithoutABoardDoesNothing) {
  Vars.Board.reset();
  // With the set file gone any attempt to load would throw, so a quiet return shows that the board
  // is checked first.
  Remove("Pics\\Demo\\values.txt");
  EXPECT_NO_THROW(TGame::NextPicture());
  EXPECT_EQ(PicSet.Selected, 1);
}

}  // namespace
