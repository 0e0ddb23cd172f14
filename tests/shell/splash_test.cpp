/*
 * Builds small layout files and pictures in a temporary folder and checks what the start screen
 * and the loading window make of them. Layout() lists the lines of a layout file, Text() joins
 * them, the fixture's Put() stores them under Splash, and ApplyLayout() reads them into a form
 * whose controls the tests then inspect or click. The reader goes by line position, so the fixed
 * numbers used to change or spoil an entry hold just as long as Layout() keeps its order.
 * Language, random seed and quit flag are program-wide, so a test sets the language or seed before
 * the call that reads it.
 */
#include <algorithm>
#include "shell/SplashUnit.h"
#include "shell/u_ShellState.h"
#include "shell/WhileLoadingForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinLabel.h"
#include "rtl/Random.h"
#include "tests/support/ErrorKind.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

namespace {

// The .K7G pictures of these tests hold the bytes of this 8 x 8 JPEG. If the file cannot be opened
// the result is an empty string.
std::string Jpeg8x8() {
  std::ifstream in(std::string(MORVA_TEST_DIR) + "/../game/grey200_8x8.jpg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends every line with CR LF, the last one too, so dropping one entry makes the file exactly one
// line shorter. An empty list gives an empty file.
std::string Text(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A layout with N1 and N2 caption lines; every read line carries a recognisable value.
std::vector<std::string> Layout(int n1, int n2, int overlays, const std::string& picture = "Pic") {
  // Entries count from 0, like the line numbers in the error messages. Buttons sit at fixed
  // places; labels vary in length, so n1 and n2 push back what follows them. With n1 = n2 = 1 the
  // labels begin at 70, 80 and 90, the combo box at 100, and the overlay count is entry 113.
  std::vector<std::string> l(8, "-");
  l[1] = picture;
  auto button = [&](const std::string& cap1, const std::string& cap2, int left) {
    // Eleven lines a button: left, top, width and height follow the first, then two caption lines,
    // and the font size is the tenth. For the button at 8 that puts left at 9, width at 11, the
    // first caption at 13 and the font size at 17.
    const std::vector<std::string> block{"1", std::to_string(left), "20", "90", "25", cap1, cap2, "1", "1", "9", "-"};
    l.insert(l.end(), block.begin(), block.end());
  };
  button("Start", "", 11);  // 8..18
  while (l.size() < 30) l.push_back("-");
  button("Open", "link", 33);  // 30..40
  button("None", "", 44);      // 41..51
  button("Quit", "", 55);      // 52..62
  while (l.size() < 70) l.push_back("-");
  auto label = [&](int n, const std::string& stem) {
    // The first entry is the alignment and the sixth the number of caption lines that follow, so a
    // label takes 9 + n lines. For the label at 70 with n = 1 the font size lands at 77.
    const std::vector<std::string> head{"1", "5", "6", "1", "1", std::to_string(n)};
    l.insert(l.end(), head.begin(), head.end());
    for (int k = 1; k <= n; ++k) l.push_back(stem + std::to_string(k));
    l.push_back("14");
    l.push_back("255");
    l.push_back("-");
  };
  label(n1, "a");
  label(n2, "b");
  // The third label has no line count: a "-" fills that place and one caption follows. Its fifth
  // entry, 0, hides it.
  for (const char* s : {"2", "7", "8", "1", "0", "-", "third", "10", "65280", "-"}) l.push_back(s);
  for (const char* s : {"300", "200", "100", "20", "1", "1", "8", "-", "-", "https://example.org/", "-", "Morva Lek", "-"})
    l.push_back(s);
  // A count of 0 ends the file. Otherwise the overlay's place follows, which makes X the last
  // entry but one.
  l.push_back(std::to_string(overlays));
  if (overlays > 0) {
    l.push_back("2");
    l.push_back("3");
  }
  return l;
}

class Splash : public HeadlessApp {
 protected:
  // Members are built before this body runs, so the folder is ready. Splash.K7G is the picture a
  // layout falls back to when the one it names is not there.
  Splash() {
    // Base 0 goes with the plain, unscrambled files these tests write.
    TEncrypt::Vars.ScrambleBase = 0;
    TGlobal::ResetVars();
    SplashUnit::ResetVars();
    folder.Put("Splash/Splash.K7G", Jpeg8x8());
  }
  ~Splash() override { TEncrypt::ResetVars(); }

  void Put(const std::string& file, const std::vector<std::string>& lines) { folder.Put("Splash/" + file, Text(lines)); }

  TempFolder folder;
};

}  // namespace

TEST_F(Splash, LayoutAndPictureFilesFallBackInOrder) {
  // Empty files are enough: the name is chosen by what exists, not by what is inside.
  Put("Splash.crd", {});
  Put("Info-l1.crd", {});
  Put("Info.crd", {});
  TGlobal::Vars.Language = 1;
  EXPECT_EQ(TSplashForm::LayoutFileName(""), "Splash\\Splash.crd");
  // Both Info files exist and language 1 prefers its own. "Other" has neither and ends at
  // Splash.crd.
  EXPECT_EQ(TSplashForm::LayoutFileName("Info"), "Splash\\Info-l1.crd");
  EXPECT_EQ(TSplashForm::LayoutFileName("Other"), "Splash\\Splash.crd");
  TGlobal::Vars.Language = 0;
  EXPECT_EQ(TSplashForm::LayoutFileName("Info"), "Splash\\Info.crd");
  folder.Put("Splash/Pic.K7G", Jpeg8x8());
  EXPECT_EQ(TSplashForm::PictureFileName("Pic"), "Splash\\Pic.K7G");
  // The language's own picture wins as soon as it exists, though Pic.K7G is still there.
  folder.Put("Splash/L-0Pic.K7G", Jpeg8x8());
  EXPECT_EQ(TSplashForm::PictureFileName("Pic"), "Splash\\L-0Pic.K7G");
  EXPECT_EQ(TSplashForm::PictureFileName("Missing"), "Splash\\Splash.K7G");
}

TEST_F(Splash, LayoutPlacesEveryControlFromItsBlock) {
  // Three caption lines in the first label move the later blocks two lines further down than a
  // single one would, so the checks on them also show that the reader follows the line count.
  Put("Splash.crd", Layout(3, 1, 0));
  TGlobal::Vars.Language = 1;
  const uint32_t seed = rtl::Rand.RandSeed;
  TSplashForm form;
  form.ApplyLayout("", true);
  // No Pic.K7G is stored here, so the 8 x 8 Splash.K7G sets the client size.
  EXPECT_EQ(form.ClientWidth(), 8);
  EXPECT_EQ(form.ClientHeight(), 8);
  // An empty second caption line leaves no line break behind; two filled ones are joined by one.
  EXPECT_EQ(form.Button1->Caption, "Start");
  EXPECT_EQ(form.Button3->Caption, "Open\r\nlink");
  EXPECT_EQ(form.Button3->Left, 33);
  EXPECT_EQ(form.Button5->Left, 55);
  EXPECT_EQ(form.Button1->DefaultFont.Size, 9);
  EXPECT_TRUE(form.Button1->DefaultFont.Bold);  // the start-screen font under the layout's size
  EXPECT_EQ(form.Label1->Caption, "a1\r\na2\r\na3");
  EXPECT_EQ(form.Label1->Font.Size, 14);
  EXPECT_EQ(form.Label1->Font.Color, 255u);
  EXPECT_EQ(form.Label1->Alignment, TAlignment::taCenter);
  EXPECT_EQ(form.Label2->Caption, "b1");
  EXPECT_EQ(form.Label3->Caption, "third");
  EXPECT_EQ(form.Label3->Alignment, TAlignment::taRightJustify);
  EXPECT_FALSE(form.Label3->Visible);
  EXPECT_EQ(form.Label3->Font.Color, 65280u);
  EXPECT_EQ(form.ComboBox1->BoundsRect(), (TRect{300, 200, 400, 220}));
  EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(form.Link2, "https://example.org/");
  EXPECT_EQ(form.Caption(), "Morva Lek");
  // The frame's caption, active or not, in the start-screen font.
  EXPECT_EQ(form.CaptionFont, form.DialogFont);
  EXPECT_EQ(form.InactiveCaptionFont, form.DialogFont);
  EXPECT_EQ(rtl::Rand.RandSeed, seed);  // no overlay, no draw
  EXPECT_EQ(SplashUnit::Vars.SplashMode, "");
}

TEST_F(Splash, OverlayDrawsOneNumberAndCopiesThatPictureAtItsPlace) {
  // With two overlays the draw is Random(3): 0 shows none, 1 picks SpAdd1 and 2 picks SpAdd2.
  Put("Splash.crd", Layout(1, 1, 2));
  folder.Put("Splash/SpAdd1.K7G", Jpeg8x8());
  folder.Put("Splash/SpAdd2.K7G", Jpeg8x8());
  // Seeds whose draw of Random(3) is 0 and 1.
  uint32_t none = 0, one = 0;
  // Seeds start at 1 because 0 in none or one means that no seed has been found yet.
  for (uint32_t s = 1; none == 0 || one == 0; ++s) {
    rtl::Randomize(s);
    const int32_t k = rtl::Random(3);
    if (k == 0 && none == 0) none = s;
    if (k == 1 && one == 0) one = s;
  }
  {
    rtl::Randomize(none);
    TSplashForm form;
    form.ApplyLayout("", true);
    // One step of the generator in 32-bit arithmetic that wraps. It shows that a layout with
    // overlays takes one number even when the draw leaves them all out.
    EXPECT_EQ(rtl::Rand.RandSeed, none * 134775813u + 1u);
  }
  // An overlay that is missing or does not decode is left out: the picture shows without it.
  for (bool missing : {true, false}) {
    // Removing a file that is already gone is no error. The first round leaves SpAdd1 missing; the
    // second puts an empty file there, which cannot be decoded.
    std::filesystem::remove(folder.Path() / "Splash/SpAdd1.K7G");
    if (!missing) folder.Put("Splash/SpAdd1.K7G", "");
    TSplashForm plain;
    // Seeding comes right before ApplyLayout, which draws from the shared generator. The draw of 0
    // gives the bare picture to compare with.
    rtl::Randomize(none);
    plain.ApplyLayout("", true);
    rtl::Randomize(one);
    TSplashForm form;
    EXPECT_NO_THROW(form.ApplyLayout("", true)) << missing;
    const TBitmap32& a = form.Image1->Bitmap();
    const TBitmap32& b = plain.Image1->Bitmap();
    // std::equal takes its length from the first bitmap alone, so a smaller second one would be
    // read past its end without this check.
    ASSERT_EQ(a.Width() * a.Height(), b.Width() * b.Height());
    EXPECT_TRUE(std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits())) << missing;
  }
}

TEST_F(Splash, BadLayoutsRaiseTheirErrors) {
  std::vector<std::string> shortFile = Layout(1, 1, 0);
  // The dropped entry is the overlay count, so the reader runs off the end of the list.
  shortFile.pop_back();
  std::vector<std::string> badAlign = Layout(1, 1, 0);
  // Cut to a byte before the check, 256 would turn into 0.
  badAlign[70] = "256";
  std::vector<std::string> badX = Layout(1, 1, 1);
  badX[badX.size() - 2] = "70000";
  std::vector<std::string> notNumber = Layout(1, 1, 0);
  notNumber[9] = "left";
  // Font sizes stay within 0 to 255 points, the buttons' and the labels' alike.
  std::vector<std::string> hugeButtonFont = Layout(1, 1, 0);
  hugeButtonFont[17] = "900000000";
  std::vector<std::string> negativeLabelFont = Layout(1, 1, 0);
  negativeLabelFont[77] = "-3";
  // Sizes and places no window can show: a button height of 6553643, the widest widths.
  std::vector<std::string> tallButton = Layout(1, 1, 0);
  // 6553643 is 100 * 65536 + 43, so cut to 16 bits it would pass as a height of 43.
  tallButton[34] = "6553643";
  std::vector<std::string> wideButton = Layout(1, 1, 0);
  wideButton[33] = "2147483647";
  std::vector<std::string> negativeWidth = Layout(1, 1, 0);
  negativeWidth[11] = "-2147483648";
  std::vector<std::string> farLabel = Layout(1, 1, 0);
  farLabel[71] = "-40000";
  const struct { std::vector<std::string> lines; rtl::ErrorKind kind; int line; } cases[] = {
      {shortFile, rtl::ErrorKind::ListIndex, -1},
      {badAlign, rtl::ErrorKind::Range, 70},
      {badX, rtl::ErrorKind::Range, int(badX.size()) - 2},
      {notNumber, rtl::ErrorKind::Convert, 9},
      {hugeButtonFont, rtl::ErrorKind::Range, 17},
      {negativeLabelFont, rtl::ErrorKind::Range, 77},
      {tallButton, rtl::ErrorKind::Range, 34},
      {wideButton, rtl::ErrorKind::Range, 33},
      {negativeWidth, rtl::ErrorKind::Range, 11},
      {farLabel, rtl::ErrorKind::Range, 71},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Put("Splash.crd", c.lines);
    TSplashForm form;
    try {
      form.ApplyLayout("", true);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Error& e) {
      EXPECT_EQ(e.Kind(), c.kind);
      // Line -1 means that no number is expected: the compared prefix then stops after the word
      // "line".
      const std::string place = "Splash\\Splash.crd, line " + (c.line >= 0 ? std::to_string(c.line) : std::string());
      EXPECT_EQ(std::string(e.what()).rfind(place, 0), 0u) << e.what();
    }
    // A refused size must not have reached the control by the time the error is raised.
    EXPECT_LE(form.Button3->Height, 2048);
    EXPECT_LE(form.Button3->Width, 2048);
  }
}

TEST_F(Splash, ButtonsSetTheResultAndTheLinkEndsTheProgram) {
  Put("Splash.crd", Layout(1, 1, 0));
  TSplashForm form;
  form.ApplyLayout("", true);
  form.Button1->Click();
  EXPECT_EQ(Shell::Vars.QuitAfterSplash, 0);
  EXPECT_EQ(form.ModalResult, mrOk);
  form.Button5->Click();
  EXPECT_EQ(Shell::Vars.QuitAfterSplash, 1);
  // The flag is already 1 here; the check is that this click does not clear it.
  form.Button4->Click();
  EXPECT_EQ(Shell::Vars.QuitAfterSplash, 1);
  form.Button3->Click();
  // A single entry also means that the three clicks before opened no link.
  EXPECT_EQ(backend.OpenedLinks, (std::vector<std::string>{"https://example.org/"}));
  EXPECT_TRUE(Application->Terminated);
}

TEST_F(Splash, LanguageChangeReappliesTheLayoutOfTheNewLanguageAndKeepsThePicture) {
  Put("Menu.crd", Layout(1, 1, 0, "Pic"));
  std::vector<std::string> german = Layout(1, 1, 0, "Other");
  german[13] = "Spielen";
  Put("Menu-l1.crd", german);
  TSplashForm form;
  form.ApplyLayout("Menu", true);
  EXPECT_EQ(form.Button1->Caption, "Start");
  // The new layout names another picture. Loading it would replace the bitmap and wipe out this
  // marked pixel.
  form.Image1->Bitmap().Pixel(0, 0) = 0xFF112233u;
  form.ComboBox1->SetItemIndex(0);
  form.ComboBox1Change();  // the same language: nothing
  EXPECT_EQ(form.Button1->Caption, "Start");
  form.ComboBox1->SetItemIndex(1);
  form.ComboBox1Change();
  EXPECT_EQ(TGlobal::Vars.Language, 1);
  EXPECT_EQ(form.Button1->Caption, "Spielen");
  EXPECT_EQ(form.Image1->Bitmap().Pixel(0, 0), 0xFF112233u);
}

TEST_F(Splash, LoadingWindowTakesItsPicturesSizeAndIsCentred) {
  // The window takes its picture while it is built, so the file must be there first. On the 1024 x
  // 768 test screen an 8 x 8 window lands at 508, 380.
  folder.Put("Splash/Start.K7G", Jpeg8x8());
  TVeryFirstSplash plain;
  EXPECT_EQ(plain.ClientWidth(), 8);
  EXPECT_EQ(plain.Left, (1024 - 8) / 2);
  EXPECT_EQ(plain.Top, (768 - 8) / 2);
  TGlobal::Vars.Language = 1;
  folder.Put("Splash/Start-l1.K7G", Jpeg8x8());
  EXPECT_EQ(TVeryFirstSplash::PictureFileName(), "Splash\\Start-l1.K7G");
}

TEST_F(Splash, ClickingTheLanguageBoxAndAnEntrySwitchesTheLanguage) {
  Put("Splash.crd", Layout(1, 1, 0));
  TSplashForm form;
  form.ApplyLayout("", true);
  // At 8 x 8 the box at 300, 200 would lie outside the window.
  form.SetClientWidth(640);  // the test picture is 8 x 8
  form.SetClientHeight(400);
  form.Show();
  const TWindowId w = form.Handle();
  // Hands the three events of a click straight to the form, without the event queue, so their
  // effect can be checked as soon as it returns.
  auto click = [&](int32_t x, int32_t y) {
    for (TEventKind k : {TEventKind::MouseMove, TEventKind::MouseDown, TEventKind::MouseUp}) {
      TPlatformEvent e = Mouse(k, w, x, y);
      form.Dispatch(e);
    }
  };
  // The box lies at (300, 200), 100 x 20, in the test layout; its list opens below it.
  click(350, 210);
  ASSERT_TRUE(form.ComboBox1->DroppedDown());
  // 220 is the box's lower edge, 1 the list's border, 18 the first row and 9 half of the second: y
  // = 248 hits the middle of entry 1.
  click(350, 200 + 20 + 1 + 18 + 9);
  EXPECT_FALSE(form.ComboBox1->DroppedDown());
  EXPECT_EQ(TGlobal::Vars.Language, 1);
  EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
}
