/*
 * Builds the start screen and fills it from a layout file whose format is fixed by line position.
 * ApplyLayout picks and loads the file for a key and the current language, then ApplyLayoutLines
 * goes through the lines in order: picture, buttons, labels, language box, link, caption and an
 * optional random overlay. The key is kept in SplashUnit::Vars, so a change in the language box
 * can run the same layout again in the new language. The buttons report back through ModalResult
 * and Shell::Vars.QuitAfterSplash, or end the program.
 */
#include "shell/SplashUnit.h"
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"

#include <memory>

#include "data/u_BmpFile.h"
#include "data/u_ConvJPGBMP.h"
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "platform/sys/System.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinLabel.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "rtl/Strings.h"

namespace SplashUnit {

TSplashVars Vars;

void ResetVars() { Vars = TSplashVars{}; }

}  // namespace SplashUnit

namespace {

// The form becomes both owner and parent. Ownership puts the control among the form's components,
// which is where ApplyDialogFont finds it.
template <class T>
T* Make(TSplashForm& form, const char* name) {
  auto* c = new T(&form);
  c->Name = name;
  c->SetParent(&form);
  return c;
}

// Typed access to the layout lines by index from 0. It holds only a reference, so the list must
// outlive it.
class TLines {
 public:
  explicit TLines(const rtl::TStringList& list) : list_(list) {}
  const std::string& Text(int i) const { return list_[i]; }
  int32_t Int(int i) const { return rtl::StrToInt(Text(i)); }
  // Rejects out-of-range numbers with the range error, so callers can narrow the result without
  // losing digits.
  int32_t Ranged(int i, int32_t max) const {
    const int32_t v = Int(i);
    if (v < 0 || v > max) rtl::RaiseRange();
    return v;
  }
  // A place on the window, and a size that can fit it.
  int32_t Pos(int i) const { return TPanelMenu::WindowPlace(Int(i)); }
  int32_t Size(int i) const { return TPanelMenu::WindowSize(Int(i)); }
  bool Bool(int i) const { return rtl::StrToBool(Text(i)); }

 private:
  const rtl::TStringList& list_;
};

// Codes other than 0 to 2 leave the alignment as it was; a 7 passes the caller's range check and
// changes nothing.
void SetAlignment(TbsSkinStdLabel& label, int32_t code) {
  if (code == 0) label.Alignment = TAlignment::taLeftJustify;
  else if (code == 1) label.Alignment = TAlignment::taCenter;
  else if (code == 2) label.Alignment = TAlignment::taRightJustify;
}

void ApplyButton(TbsSkinButton& b, const TLines& l, int first) {
  b.SkinDataName = l.Bool(first) ? "button" : "resizebutton";
  b.Left = l.Pos(first + 1);
  b.Top = l.Pos(first + 2);
  b.Width = l.Size(first + 3);
  b.Height = l.Size(first + 4);
  const std::string& second = l.Text(first + 6);
  // An empty second line gives a one-line caption, without a trailing line break.
  b.Caption = second.empty() ? l.Text(first + 5) : l.Text(first + 5) + "\r\n" + second;
  b.Enabled = l.Bool(first + 7);
  b.Visible = l.Bool(first + 8);
  b.DefaultFont.Size = l.Ranged(first + 9, 255);  // font sizes: 0 to 255 points
  b.Repaint();
}

// A label block of 9 + N lines; returns N.
int32_t ApplyLabel(TbsSkinStdLabel& label, const TLines& l, int first) {
  SetAlignment(label, l.Ranged(first, 255));
  label.Left = l.Pos(first + 1);
  label.Top = l.Pos(first + 2);
  label.Enabled = l.Bool(first + 3);
  label.Visible = l.Bool(first + 4);
  const int32_t n = l.Ranged(first + 5, 255);
  std::string caption;
  for (int32_t k = 0; k < n; ++k) caption += (k > 0 ? "\r\n" : "") + l.Text(first + 6 + k);
  label.Caption = caption;
  label.Font.Size = l.Ranged(first + 6 + n, 255);
  label.Font.Color = TColor(uint32_t(l.Int(first + 7 + n)));
  label.AdjustBounds();
  label.Repaint();
  return n;
}

}  // namespace

TSplashForm::TSplashForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(TBorderStyle::bsDialog);
  // The skin's frame, as the main window's, without border icons.
  FrameInset = TPoint{13, 33};
  SkinnedFrame = true;
  SetPosition(TPosition::poScreenCenter);
  SetCaption("SplashScreen");
  DialogFont.Name = "MS Sans Serif";
  DialogFont.Size = 8;
  DialogFont.Bold = true;
  Image1 = Make<TImage>(*this, "Image1");
  // LoadSplashPicture relies on this: it takes the window's client size from Image1 after loading.
  Image1->SetAutoSize(true);
  Image1->Enabled = false;
  Label1 = Make<TbsSkinStdLabel>(*this, "Label1");
  Label2 = Make<TbsSkinStdLabel>(*this, "Label2");
  Label3 = Make<TbsSkinStdLabel>(*this, "Label3");
  Button1 = Make<TbsSkinButton>(*this, "Button1");
  Button3 = Make<TbsSkinButton>(*this, "Button3");
  Button4 = Make<TbsSkinButton>(*this, "Button4");
  Button5 = Make<TbsSkinButton>(*this, "Button5");
  ComboBox1 = Make<TbsSkinComboBox>(*this, "ComboBox1");
  // The order of the items is the language number: 0 for English, 1 for Deutsch.
  ComboBox1->Items.Add("English");
  ComboBox1->Items.Add("Deutsch");
  Button1->OnClick = [this] { Button1Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  Button5->OnClick = [this] { Button5Click(); };
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
}

// For key "Intro" and language 1 this tries Splash\Intro-l1.crd, then Splash\Intro.crd. An empty
// key, or neither file, gives the common layout, whose existence is not checked here.
std::string TSplashForm::LayoutFileName(const std::string& Key) {
  if (!Key.empty()) {
    const std::string own = "Splash\\" + Key + "-l" + std::to_string(TGlobal::Vars.Language) + ".crd";
    if (rtl::DataFolder::FileExists(own)) return own;
    const std::string plain = "Splash\\" + Key + ".crd";
    if (rtl::DataFolder::FileExists(plain)) return plain;
  }
  return "Splash\\Splash.crd";
}

std::string TSplashForm::PictureFileName(const std::string& Name) {
  const std::string own = "Splash\\L-" + std::to_string(TGlobal::Vars.Language) + Name + ".K7G";
  if (rtl::DataFolder::FileExists(own)) return own;
  const std::string plain = "Splash\\" + Name + ".K7G";
  if (rtl::DataFolder::FileExists(plain)) return plain;
  return "Splash\\Splash.K7G";
}

void TSplashForm::ApplyLayout(const std::string& Key, bool LoadPicture) {
  // Key may be SplashMode itself, when the language box calls; substr makes its own string before
  // the assignment.
  SplashUnit::Vars.SplashMode = Key.substr(0, 255);
  rtl::TStringList list;
  const std::string file = LayoutFileName(Key);
  TEncrypt::LoadStrings(file, 1, list, TEncrypt::Vars.ScrambleBase, TFileLimits::Text);
  rtl::InLines(file, list, [&] { ApplyLayoutLines(list, LoadPicture); });
}

void TSplashForm::ApplyLayoutLines(const rtl::TStringList& list, bool LoadPicture) {
  const TLines l(list);
  if (LoadPicture) LoadSplashPicture(l.Text(1));
  // The frame's caption takes the start-screen font too.
  CaptionFont = DialogFont;
  InactiveCaptionFont = DialogFont;
  // Must run before the blocks below, because it replaces whole fonts and would wipe out the sizes
  // and colours they set.
  ApplyDialogFont();
  ApplyButton(*Button1, l, 8);
  ApplyButton(*Button3, l, 30);
  ApplyButton(*Button4, l, 41);
  ApplyButton(*Button5, l, 52);
  const int b1 = 70;
  // Each label's caption count shifts the rest. With 2 lines in Label1 and none in Label2, b2 is
  // 81, b3 is 90 and the box's block starts at 100.
  const int b2 = b1 + ApplyLabel(*Label1, l, b1) + 9;
  const int b3 = b2 + ApplyLabel(*Label2, l, b2) + 9;
  SetAlignment(*Label3, l.Ranged(b3, 255));
  Label3->Left = l.Pos(b3 + 1);
  Label3->Top = l.Pos(b3 + 2);
  Label3->Enabled = l.Bool(b3 + 3);
  Label3->Visible = l.Bool(b3 + 4);
  // This label has a single caption line and no count, so its block is always ten lines long.
  Label3->Caption = l.Text(b3 + 6);
  Label3->Font.Size = l.Ranged(b3 + 7, 255);
  Label3->Font.Color = TColor(uint32_t(l.Int(b3 + 8)));
  Label3->AdjustBounds();
  Label3->Repaint();
  const int c = b3 + 10;
  ComboBox1->Left = l.Pos(c);
  ComboBox1->Top = l.Pos(c + 1);
  ComboBox1->Width = l.Size(c + 2);
  ComboBox1->Height = l.Size(c + 3);
  ComboBox1->Enabled = l.Bool(c + 4);
  ComboBox1->Visible = l.Bool(c + 5);
  ComboBox1->DefaultFont.Size = l.Ranged(c + 6, 255);
  // Language already holds this index, so ComboBox1Change would return at once if it were called
  // from here.
  ComboBox1->SetItemIndex(TGlobal::Vars.Language);
  Link2 = l.Text(c + 9);
  SetCaption(l.Text(c + 11));
  // Zero or a negative count means no overlay, and the two position lines are then not read. Above
  // 255 is a range error, so the cast below keeps the value.
  const int32_t count = l.Int(c + 13);
  if (count > 0) {
    if (count > 255) rtl::RaiseRange();
    const int32_t x = l.Ranged(c + 14, 65535);
    const int32_t y = l.Ranged(c + 15, 65535);
    DrawRandomOverlay(uint8_t(count), uint16_t(x), uint16_t(y));
  }
}

void TSplashForm::LoadSplashPicture(const std::string& Name) {
  rtl::TMemoryStream stream;
  const std::string file = PictureFileName(Name);
  TEncrypt::LoadIntoStream(file, 1, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  rtl::InFile(file, [&] {
    // The conversion works in place: the same stream then holds the bitmap that Image1 loads.
    TConvJpgBmp::JpgStreamToBmpStream(stream);
    Image1->LoadFromStream(stream);
  });
  SetClientWidth(Image1->Width);
  SetClientHeight(Image1->Height);
}

void TSplashForm::DrawRandomOverlay(uint8_t Count, uint16_t X, uint16_t Y) {
  // A Count of 3 draws 0 to 3: 0 leaves the picture plain, the others choose SpAdd1 to SpAdd3.
  const int32_t k = rtl::Random(int32_t(Count) + 1);
  if (k == 0) return;
  // An overlay that does not load is left out: the start screen shows without it.
  TImage overlay;
  try {
    rtl::TMemoryStream stream;
    TEncrypt::LoadIntoStream("Splash\\SpAdd" + std::to_string(k) + ".K7G", 1, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
    TConvJpgBmp::JpgStreamToBmpStream(stream);
    overlay.LoadFromStream(stream);
  } catch (const rtl::Error&) {
    return;
  }
  TBitmap32& picture = Image1->Bitmap();
  overlay.Bitmap().DrawMode = dmOpaque;
  overlay.Bitmap().DrawTo(picture, X, Y);
  // The overlay went straight into the bitmap, so Image1 has to be told that its picture is
  // different.
  Image1->PictureChanged();
}

void TSplashForm::ApplyDialogFont() {
  for (int32_t i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* b = dynamic_cast<TbsSkinButton*>(c)) {
      b->UseSkinFont = false;
      b->DefaultFont = DialogFont;
      b->Repaint();
    } else if (auto* l = dynamic_cast<TbsSkinStdLabel*>(c)) {
      l->UseSkinFont = false;
      l->DefaultFont = DialogFont;
      l->Font = DialogFont;
      l->Repaint();
    } else if (auto* cb = dynamic_cast<TbsSkinComboBox*>(c)) {
      cb->UseSkinFont = false;
      cb->ListBoxUseSkinFont = false;
      cb->DefaultFont = DialogFont;
      cb->Font = DialogFont;
      cb->ListBoxDefaultFont = DialogFont;
      cb->ListBoxDefaultCaptionFont = DialogFont;
      cb->Repaint();
    }
  }
}

void TSplashForm::Button1Click() {
  Shell::Vars.QuitAfterSplash = 0;
  ModalResult = mrOk;
}

void TSplashForm::Button3Click() {
  // The answer of the desktop is not looked at: the program ends either way.
  Sys::ShellOpen(Link2);
  Application->Terminate();
}

void TSplashForm::Button4Click() {}

// Closes with the same ModalResult as Button1; only QuitAfterSplash tells the two apart.
void TSplashForm::Button5Click() {
  Shell::Vars.QuitAfterSplash = 1;
  ModalResult = mrOk;
}

void TSplashForm::ComboBox1Change() {
  if (ComboBox1->ItemIndex() == TGlobal::Vars.Language) return;
  // Set before ApplyLayout, which chooses the layout file by this number. Passing false keeps the
  // picture from being loaded again.
  TGlobal::Vars.Language = uint8_t(ComboBox1->ItemIndex());
  ApplyLayout(SplashUnit::Vars.SplashMode, false);
}
