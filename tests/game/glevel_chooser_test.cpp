/*
 * Exercises the chooser functions of TGame with real controls and files in a temporary data
 * folder. The fixture hangs its own boxes, list and image into TGame::Window, so the tests can
 * read back what the functions write. A test fills the list, marks pictures as won by writing
 * best-time files, then calls a function and compares box states, label text or a preview pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinListBox.h"
#include "tests/game/glevel_fixture.h"

namespace {

using namespace glevel;

class Chooser : public DataTest {
 protected:
  Chooser() {
    // Slot 0 of CheckRadioBox is left alone, so box numbers equal picture numbers from 1 to 10.
    for (int k = 1; k <= 10; ++k) {
      auto* b = new TbsSkinCheckRadioBox(&owner_);
      b->Radio = true;
      b->GroupIndex = 1;
      // k is captured by value; by reference the handlers would read the loop variable after its
      // end.
      b->OnClick = [this, k] { clicks.push_back(k); };
      TGame::Window.CheckRadioBox[size_t(k)] = b;
    }
    TGame::Window.ListBox1 = &list_;
    TGame::Window.Image1 = &image_;
    TGlobal::Hooks.SetLabel1Caption = [this](const std::string& t) { label1 = t; };
    // Demo has five pictures and Other has one. Both files still hold ten caption lines, so the
    // count alone decides how many boxes show.
    PutText("Pics\\Demo\\values.txt", SetLines(5));
    PutText("Pics\\Other\\values.txt", SetLines(1, "Other "));
    Put("Pics\\navail.K7G", Jpeg(8, 8, 20));
  }
  TbsSkinCheckRadioBox& Box(int k) { return *TGame::Window.CheckRadioBox[size_t(k)]; }
  // Joins one mark per box: - for hidden, e for enabled, d for disabled, with * added when
  // checked. A hidden box that is checked gets no star, so that state goes unreported.
  std::string States() {
    std::string s;
    for (int k = 1; k <= 10; ++k) {
      s += !Box(k).Visible ? "-" : Box(k).Enabled ? "e" : "d";
      if (Box(k).Visible && Box(k).Checked()) s += "*";
      if (k < 10) s += " ";
    }
    return s;
  }
  void List(std::initializer_list<const char*> names) {
    Vars.SetFolders = std::make_unique<rtl::TStringList>();
    for (const char* n : names) Vars.SetFolders->Add(n);
    TGame::FillSetList();
  }
  // A level file whose line 10 is the picture's credit.
  void PutPicture(int n, const std::string& credit, uint8_t grey) {
    Lines l(12, "");
    l[10] = credit;
    PutText("Pics\\Demo\\Vals" + std::to_string(n) + ".txt", l);
    Put("Pics\\Demo\\Pic" + std::to_string(n) + ".K7G", Jpeg(16, 8, grey));
  }
  // One channel is enough because the pictures are grey; callers allow a difference of 3 since
  // JPEG is lossy.
  int PreviewGrey() { return RedOf(image_.Bitmap().Pixel(2, 2)); }

  std::vector<int> clicks;
  std::string label1;
  TComponent owner_;
  TbsSkinListBox list_;
  TImage image_;
};

TEST_F(Chooser, SetListFollowsTheFoldersAndSelectsTheCurrentSetByExactName) {
  List({"alpha", "Demo", "Zeta"});
  EXPECT_EQ(list_.Items.Lines(), (std::vector<std::string>{"alpha", "Demo", "Zeta"}));
  struct Case {
    const char* setName;
    int index;
    const char* becomes;
  } cases[] = {{"Demo", 1, "Demo"}, {"Zeta", 2, "Zeta"}, {"demo", 0, "alpha"}, {"", 0, "alpha"}};
  // The match is case-sensitive: "demo" finds nothing, so entry 0 is selected and SetName itself
  // is overwritten with "alpha".
  for (const Case& c : cases) {
    PicSet.SetName = c.setName;
    TGame::SelectCurrentSet();
    EXPECT_EQ(list_.ItemIndex(), c.index) << c.setName;
    EXPECT_EQ(PicSet.SetName, c.becomes) << c.setName;
  }
  // A second fill starts afresh; the last equal entry wins.
  List({"Demo", "x", "Demo"});
  EXPECT_EQ(list_.Items.Count(), 3);
  PicSet.SetName = "Demo";
  TGame::SelectCurrentSet();
  EXPECT_EQ(list_.ItemIndex(), 2);
}

TEST_F(Chooser, AnEmptySetListIsAnError) {
  List({});
  PicSet.SetName = "Demo";
  EXPECT_EQ(KindOf([] { TGame::SelectCurrentSet(); }), rtl::ErrorKind::ListIndex);
  EXPECT_EQ(PicSet.SetName, "Demo");
  EXPECT_EQ(KindOf([] { TGame::RefreshHiscorePage(); }), rtl::ErrorKind::ListIndex);
  Vars.SetFolders.reset();
  TGame::FillSetList();
  EXPECT_EQ(list_.Items.Count(), 0);
}

TEST_F(Chooser, GalleryBoxesShowWonPicturesOnly) {
  List({"Demo", "Other"});
  struct Case {
    int set;  // list entry
    std::vector<int> won;
    const char* boxes;
    std::vector<int> clicks;
  } cases[] = {
      {0, {}, "d d d d d - - - - -", {}},         // nothing won: all disabled and unchecked
      {0, {2, 5}, "d e* d d e - - - - -", {2}},   // the lowest won picture is checked
      {1, {}, "d - - - - - - - - -", {}},          // one picture: box 1 still shown
  };
  for (const Case& c : cases) {
    const std::string set = list_.Items[c.set];
    // The best-time files stay on disk for the rest of the test, which is why the checks after the
    // loop find pictures 2 and 5 of Demo won again.
    for (int k : c.won) Win(set, k);
    for (int k = 1; k <= 10; ++k) Box(k).SetChecked(k == 1);
    list_.SetItemIndex(c.set);
    // Cleared after the boxes are preset, because only clicks caused by the refresh count.
    clicks.clear();
    // The page may show another set than the current one, so the refresh must not carry that set's
    // data into PicSet.
    const TGame::TPicSet before = PicSet;
    TGame::RefreshHiscorePage();
    EXPECT_EQ(States(), c.boxes) << set;
    EXPECT_EQ(clicks, c.clicks) << set;
    EXPECT_EQ(PicSet.Selected, before.Selected);
    EXPECT_EQ(PicSet.Unlocked, before.Unlocked);
    EXPECT_EQ(PicSet.SetName, before.SetName);
  }
  EXPECT_EQ(Box(1).Caption, "not won yet");
  list_.SetItemIndex(0);
  TGame::RefreshHiscorePage();
  EXPECT_EQ(Box(2).Caption, "Caption 2");
  EXPECT_EQ(Box(3).Caption, "not won yet");
  EXPECT_EQ(Box(5).Caption, "Caption 5");

  // Without a selected entry the first one is taken.
  list_.SetItemIndex(-1);
  TGame::RefreshHiscorePage();
  EXPECT_EQ(list_.ItemIndex(), 0);
  EXPECT_EQ(States(), "d e* d d e - - - - -");
}

TEST_F(Chooser, PreviewShowsWonPicturesWithTheirCreditAndThePlaceholderOtherwise) {
  PicSet.SetName = "Demo";
  PutPicture(1, "by Ann", 200);
  PutPicture(3, "by Bo", 120);

  // Nothing won: picture 1 shows the placeholder, whatever box 1 says.
  PicSet.Selected = 1;
  Box(1).Enabled = true;
  TGame::ShowPicturePreview();
  EXPECT_EQ(label1, "Picture: ---");
  EXPECT_NEAR(PreviewGrey(), 20, 3);
  EXPECT_EQ(image_.Bitmap().Width(), 8);

  Win("Demo", 1);
  TGame::ShowPicturePreview();
  EXPECT_EQ(label1, "Picture: by Ann");
  EXPECT_NEAR(PreviewGrey(), 200, 3);
  EXPECT_EQ(image_.Bitmap().Width(), 16);

  // Pictures 2 to 10 follow their box.
  PicSet.Selected = 3;
  // Picture 3 has no best-time file; the box's Enabled flag alone decides here.
  Box(3).Enabled = false;
  TGame::ShowPicturePreview();
  EXPECT_EQ(label1, "Picture: ---");
  Box(3).Enabled = true;
  TGame::ShowPicturePreview();
  EXPECT_EQ(label1, "Picture: by Bo");
  EXPECT_NEAR(PreviewGrey(), 120, 3);

  // The credit is set before the picture fails.
  Remove("Pics\\Demo\\Pic3.K7G");
  PutPicture(4, "by Cy", 10);
  PicSet.Selected = 4;
  Box(4).Enabled = true;
  Remove("Pics\\Demo\\Pic4.K7G");
  EXPECT_EQ(KindOf([] { TGame::ShowPicturePreview(); }), rtl::ErrorKind::FileOpen);
  EXPECT_EQ(label1, "Picture: by Cy");
  EXPECT_NEAR(PreviewGrey(), 120, 3) << "the last preview stays";

  // Bytes that are no JPEG.
  Put("Pics\\navail.K7G", Bmp(2, 2, White));
  Box(4).Enabled = false;
  EXPECT_EQ(KindOf([] { TGame::ShowPicturePreview(); }), rtl::ErrorKind::ImageDecode);
}

TEST_F(Chooser, CreditIsLineTenOfTheLevelFileWhateverTheCaseOfItsName) {
  PutPicture(2, "Photo: Someone", 1);
  EXPECT_EQ(TGame::ReadCreditLine("Pics\\Demo\\vals2.txt"), "Photo: Someone");
  EXPECT_EQ(TGame::ReadCreditLine("Pics\\Demo\\Vals2.txt"), "Photo: Someone");
  PutText("Pics\\Demo\\Vals5.txt", Lines(10, "x"));
  EXPECT_EQ(KindOf([] { TGame::ReadCreditLine("Pics\\Demo\\vals5.txt"); }), rtl::ErrorKind::ListIndex);
  EXPECT_EQ(KindOf([] { TGame::ReadCreditLine("Pics\\Demo\\vals6.txt"); }), rtl::ErrorKind::FileOpen);
}

}  // namespace
