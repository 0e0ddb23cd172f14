/*
 * Turns a page's text file into the places, captions and states of controls that already exist on
 * the window. BuildPage drives BuildOnePage, which hides the page controls, loads the lines and
 * hands each tagged line to an Apply function, with a TRecord that reads the value lines below it.
 * The tag line also names the control. Values out of range raise, which ends the build; BuildPage
 * then lays out an earlier page and passes the error on. A failed background is the exception: it
 * waits in BackgroundError until the page stands.
 */
#include "shell/u_PanelMenu.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "data/u_ConvJPGBMP.h"
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "platform/app/Forms.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinComboBox.h"
#include "platform/ui/SkinEdit.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinPanel.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/SkinTrackBar.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "shell/MainUnit.h"
#include "shell/u_ShellState.h"

namespace TPanelMenu {

TPanelMenuVars Vars;

void ResetVars() { Vars = TPanelMenuVars{}; }

namespace {

// Value lines of one record, counted from its tag line.
class TRecord {
 public:
  TRecord(const rtl::TStringList& list, int tagLine) : list_(list), tag_(tagLine) {}
  // k = 0 is the tag line itself, so a record's first value is k = 1.
  const std::string& Text(int k) const { return list_[tag_ + k]; }
  int32_t Int(int k) const { return rtl::StrToInt(Text(k)); }
  int32_t Word(int k) const {
    const int32_t v = Int(k);
    if (v < 0 || v > 65535) rtl::RaiseRange();
    return v;
  }
  int32_t Pos(int k) const { return WindowPlace(Int(k)); }
  int32_t Size(int k) const { return WindowSize(Int(k)); }
  bool Bool(int k) const { return rtl::StrToBool(Text(k)); }
  // Going through uint32_t keeps the bits of a negative number: -1 becomes 0xFFFFFFFF.
  TColor Colour(int k) const { return TColor(uint32_t(Int(k))); }
  // Page files write 0 left, 1 centre, 2 right; anything else keeps Current.
  TAlignment Align(int k, TAlignment current) const {
    // Word raises below 0 and above 65535, so just 3 to 65535 reach the default branch.
    switch (Word(k)) {
      case 0: return TAlignment::taLeftJustify;
      case 1: return TAlignment::taCenter;
      case 2: return TAlignment::taRightJustify;
      default: return current;
    }
  }

 private:
  // A reference, not a copy: the list must outlive the record.
  const rtl::TStringList& list_;
  int tag_;
};

// The window is looked up anew at each call, so a change of Vars.Form takes effect at once. With
// neither window set it raises, which is why callers can use the result without a test.
TForm& Form() {
  TForm* form = Vars.Form != nullptr ? Vars.Form : static_cast<TForm*>(MainForm);
  if (form == nullptr) rtl::RaiseGame("The menu has no window to lay out.");
  return *form;
}

template <class T>
T& Named(const std::string& name) {
  return Ui::As<T>(Form().FindComponent(name), name);
}

// The control a tag line names: the line less its first and last character.
template <class T>
T& Tagged(const std::string& tagLine) {
  // The tag's letters are part of the name: "[BUTTON1]" gives BUTTON1. The last character goes
  // whatever it is, so nothing may follow the bracket. The size test keeps size() - 2 from
  // wrapping round.
  const std::string name = tagLine.size() >= 2 ? tagLine.substr(1, tagLine.size() - 2) : std::string();
  return Named<T>(name);
}

// A page's font sizes stay within 0 to 255 points: a larger one would make the text engine open
// and draw glyphs of any size.
void SetSize(TFont& font, int32_t size) {
  if (size < 0 || size > 255)
    rtl::RaiseRange("A font size of " + std::to_string(size) + " points is outside 0 to 255.");
  if (font.Size != size) font.Size = size;
}

// Italic and underline are cleared as well, so a style set earlier does not carry over to the new
// page.
void SetBold(TFont& font, bool bold) {
  font.Bold = bold;
  font.Italic = false;
  font.Underline = false;
}

// The number in an "[ACT" or "[END" line from character First (1-based) to the one before the last.
uint8_t TagNumber(const std::string& line, size_t first) {
  // With First = 8, "[ACTION5]" has nine characters and substr(7, 1) gives "5". A line of First
  // characters or fewer gives an empty string, as the subtraction would otherwise wrap round.
  const std::string digits = line.size() > first ? line.substr(first - 1, line.size() - first) : std::string();
  const int32_t v = rtl::StrToInt(digits);
  if (v < 0 || v > 255) rtl::RaiseRange();
  return uint8_t(v);
}

void LoadBackground(const std::string& name) {
  // The name is noted before the load, so a picture that fails is not tried again while the pages
  // that follow name the same one.
  Shell::Vars.CurrentMenuImage = name.substr(0, 255);
  const std::string file = "Menu\\" + Shell::Vars.CurrentMenuImage;
  TImage& image = Named<TImage>("MenuImage");
  auto stream = TEncrypt::LoadNewStream(file, 1, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  rtl::InFile(file, [&] {
    // The last letter of the name decides the format: a name ending in g or G is converted from
    // JPEG within the stream, and any other is read as a bitmap directly.
    if (!name.empty() && (name.back() == 'g' || name.back() == 'G')) TConvJpgBmp::JpgStreamToBmpStream(*stream);
    TBitmap32 picture;
    picture.LoadFromBmp(stream->Memory(), stream->Size());
    // The panel takes the background's size: a larger one than the window would push the
    // page's controls off it.
    const int32_t w = Form().ClientWidth(), h = Form().ClientHeight() - image.Top;
    // With a client area of 800 x 600 and the image at Top 24, a picture may take up to 800 x 576.
    if (picture.Width() > w || picture.Height() > h)
      rtl::RaiseRange("The menu background of " + std::to_string(picture.Width()) + " x " +
                      std::to_string(picture.Height()) + " pixels is larger than the " + std::to_string(w) + " x " +
                      std::to_string(h) + " the menu panel may take.");
    // Reached only after the load and the size check, so a failure leaves the former picture and
    // panel size in place.
    image.Assign(picture);
  });
  TbsSkinExPanel& panel = Named<TbsSkinExPanel>("MenuPanel");
  panel.Width = image.Width;
  panel.Height = image.Height + image.Top;
}

// The error of a page background that did not load, raised after the page is built.
std::exception_ptr BackgroundError;

void ApplySet(const TRecord& r) {
  TbsSkinExPanel& panel = Named<TbsSkinExPanel>("MenuPanel");
  TImage& image = Named<TImage>("MenuImage");
  panel.Caption = r.Text(1);
  panel.ShowCloseButton = r.Bool(2);
  // Must come before the background is loaded: LoadBackground takes this offset off the height
  // allowed and adds it to the panel's height.
  image.Top = r.Pos(3);
  const std::string picture = rtl::Trim(r.Text(4));
  // A background that does not load is left out: the page is laid out all the same, and the
  // error shows once it is.
  if (picture != Shell::Vars.CurrentMenuImage) {
    try {
      LoadBackground(picture);
    } catch (const rtl::Error&) {
      // Just rtl::Error is held back; an exception of another type ends the page's build.
      BackgroundError = std::current_exception();
    }
  }
  image.Visible = r.Bool(5);
  const bool centred = r.Bool(6);
  const int32_t x = r.Pos(7);
  const int32_t y = r.Pos(8);
  // Done after the background, which may have changed the panel's size. When centred, x and y are
  // offsets from the middle: a 600 wide panel in an 800 wide window with x = 10 gets Left 110.
  // Otherwise they are the position itself.
  if (centred) {
    panel.Left = x + (Form().ClientWidth() - panel.Width) / 2;
    panel.Top = y + (Form().ClientHeight() - panel.Height) / 2;
  } else {
    panel.Left = x;
    panel.Top = y;
  }
  Shell::Vars.HintsToLabel = r.Bool(9) ? 1 : 0;
}

void ApplyButton(const TRecord& r, const std::string& tag) {
  TbsSkinButton& b = Tagged<TbsSkinButton>(tag);
  const std::string& skin = r.Text(1);
  if (b.SkinDataName != skin) b.SkinDataName = skin;
  b.Caption = r.Text(2);
  SetSize(b.DefaultFont, r.Int(3));
  SetBold(b.DefaultFont, r.Bool(4));
  b.Tag = r.Int(5);
  b.Left = r.Pos(6);
  b.Top = r.Pos(7);
  b.Width = r.Size(8);
  b.Height = r.Size(9);
  b.Enabled = r.Bool(10);
  b.Visible = r.Bool(11);
  b.Hint = TildeToLineBreaks(r.Text(12));
  b.ShowHint = r.Bool(13);
  if (b.Visible) b.Repaint();
}

// The record's length varies: value 2 is the number n of caption lines, which start at value 3,
// and every later field shifts by n. With n = 3 the caption fills 3 to 5, the font size is at 6,
// the width at 10 and the visible flag at 14.
void ApplyLabel(const TRecord& r, const std::string& tag) {
  TbsSkinStdLabel& l = Tagged<TbsSkinStdLabel>(tag);
  l.Alignment = r.Align(1, l.Alignment);
  const int32_t n = r.Word(2);
  std::string caption = r.Text(3);
  for (int32_t k = 4; n >= 2 && k <= 2 + n; ++k) caption += "\r\n" + r.Text(k);
  l.Caption = caption;
  SetSize(l.Font, r.Int(3 + n));
  SetBold(l.Font, r.Bool(4 + n));
  l.Left = r.Pos(5 + n);
  l.Top = r.Pos(6 + n);
  const int32_t w = r.Size(7 + n);
  // Width 0 asks for automatic size. The height line is then not read, but it must still be there,
  // since the colour is looked for one line after it.
  if (w == 0) {
    l.AutoSize = true;
  } else {
    l.AutoSize = false;
    l.Width = w;
    l.Height = r.Size(8 + n);
  }
  l.Font.Color = r.Colour(9 + n);
  l.Enabled = r.Bool(10 + n);
  l.Visible = r.Bool(11 + n);
  if (l.AutoSize) l.AdjustBounds();
  if (l.Visible) l.Repaint();
}

void ApplyCheck(const TRecord& r, const std::string& tag) {
  TbsSkinCheckRadioBox& c = Tagged<TbsSkinCheckRadioBox>(tag);
  // Group 0 makes a check box; any other number makes a radio button of that group, with the skin
  // to match.
  const int32_t group = r.Word(1);
  c.GroupIndex = group;
  c.Radio = group != 0;
  c.SkinDataName = group != 0 ? "radiobox" : "checkbox";
  c.Caption = r.Text(2);
  SetSize(c.DefaultFont, r.Int(3));
  SetBold(c.DefaultFont, r.Bool(4));
  c.DefaultFont.Color = r.Colour(5);
  c.Tag = r.Int(6);
  c.Left = r.Pos(7);
  c.Top = r.Pos(8);
  c.Width = r.Size(9);
  c.Height = r.Size(10);
  // Set after the group and the kind, so the mark goes to a box that already has both.
  c.SetChecked(r.Bool(11));
  c.Enabled = r.Bool(12);
  c.Visible = r.Bool(13);
  c.Hint = TildeToLineBreaks(r.Text(14));
  c.ShowHint = r.Bool(15);
}

void ApplyTrackBar(const TRecord& r, const std::string& tag) {
  TbsSkinTrackBar& t = Tagged<TbsSkinTrackBar>(tag);
  t.Left = r.Pos(1);
  t.Top = r.Pos(2);
  t.Width = r.Size(3);
  t.Height = r.Size(4);
  t.SetMinValue(r.Int(5));
  t.SetMaxValue(r.Int(6));
  const int32_t v = r.Int(7);
  // The limits are set first because this test reads them back. With limits 0 and 100 a value of
  // 120 is passed over without an error, and the bar keeps the value it has.
  if (t.MinValue() <= v && v <= t.MaxValue()) t.SetValue(v);
  t.Enabled = r.Bool(8);
  t.Visible = r.Bool(9);
  t.Hint = TildeToLineBreaks(r.Text(10));
  t.ShowHint = r.Bool(11);
}

void ApplyListBox(const TRecord& r, const std::string& tag) {
  TbsSkinListBox& l = Tagged<TbsSkinListBox>(tag);
  l.Alignment = r.Align(1, l.Alignment);
  SetSize(l.DefaultFont, r.Int(2));
  SetBold(l.DefaultFont, r.Bool(3));
  l.DefaultCaptionHeight = r.Size(4);
  // One number of the record serves both the caption and the items.
  l.DefaultItemHeight = l.DefaultCaptionHeight;
  l.Tag = r.Int(5);
  l.Left = r.Pos(6);
  l.Top = r.Pos(7);
  l.Width = r.Size(8);
  l.Height = r.Size(9);
  l.Font.Color = r.Colour(10);
  l.Enabled = r.Bool(11);
  l.Visible = r.Bool(12);
  // Without this flag the entries already in the list stay.
  if (r.Bool(13)) l.Clear();
  l.Hint = TildeToLineBreaks(r.Text(14));
  l.ShowHint = r.Bool(15);
  if (l.Visible) l.Repaint();
}

// The record holds no text, so the edit keeps its content from before.
void ApplyEdit(const TRecord& r, const std::string& tag) {
  TbsSkinEdit& e = Tagged<TbsSkinEdit>(tag);
  e.Left = r.Pos(1);
  e.Top = r.Pos(2);
  e.Width = r.Size(3);
  e.Height = r.Size(4);
  e.MaxLength = r.Int(5);
  e.Enabled = r.Bool(6);
  e.Visible = r.Bool(7);
}

void ApplyImage(const TRecord& r, const std::string& tag) {
  TImage& i = Tagged<TImage>(tag);
  i.Left = r.Pos(1);
  i.Top = r.Pos(2);
  const int32_t w = r.Size(3);
  // A width or height of 0 keeps the control's present one.
  if (w != 0) i.Width = w;
  const int32_t h = r.Size(4);
  if (h != 0) i.Height = h;
  i.Enabled = r.Bool(5);
  i.Visible = r.Bool(6);
  i.SetAutoSize(r.Bool(7));
}

void ApplyRichEdit(const TRecord& r, const std::string& tag) {
  TbsSkinRichEdit& e = Tagged<TbsSkinRichEdit>(tag);
  e.SetParagraphAlignment(r.Align(1, e.ParagraphAlignment()));
  e.Clear();
  SetSize(e.Font, r.Int(2));
  SetBold(e.Font, r.Bool(3));
  e.Tag = r.Int(4);
  e.Left = r.Pos(5);
  e.Top = r.Pos(6);
  e.Width = r.Size(7);
  e.Height = r.Size(8);
  e.Font.Color = r.Colour(9);
  e.Color = r.Colour(10);
  // Values 11 and 12 are not read, but their lines must be there for the flags to be found at 13
  // and 14.
  e.Enabled = r.Bool(13);
  e.Visible = r.Bool(14);
  // The bar has no record kind of its own: HidePageControls hid it, and this record shows it
  // again, 5 pixels right of the text. An edit at Left 40 with Width 300 puts it at 345. With
  // several such records it ends beside the last.
  TbsSkinScrollBar& bar = Named<TbsSkinScrollBar>("ScrollBar1");
  bar.Visible = true;
  bar.Top = e.Top;
  bar.Height = e.Height;
  bar.Left = e.Left + e.Width + 5;
  if (e.Visible) e.Repaint();
}

// Every control a page may show starts hidden; the panel, its background and the scene stay.
void HidePageControls() {
  TForm& form = Form();
  for (int32_t i = 0; i < form.ComponentCount(); ++i) {
    TComponent* c = form.Components(i);
    auto* control = dynamic_cast<TControl*>(c);
    // Components that are not controls have no Visible to clear.
    if (control == nullptr) continue;
    // A new kind of page control must be added here, or it would stay visible from one page to the
    // next. MenuImage is told from the other images by name, in any letter case.
    const bool pageControl =
        dynamic_cast<TbsSkinButton*>(c) || dynamic_cast<TbsSkinStdLabel*>(c) ||
        dynamic_cast<TbsSkinCheckRadioBox*>(c) || dynamic_cast<TbsSkinListBox*>(c) ||
        dynamic_cast<TbsSkinEdit*>(c) || dynamic_cast<TbsSkinComboBox*>(c) ||
        dynamic_cast<TbsSkinTrackBar*>(c) || dynamic_cast<TbsSkinRichEdit*>(c) ||
        dynamic_cast<TbsSkinScrollBar*>(c) ||
        (dynamic_cast<TImage*>(c) != nullptr && rtl::UpperCase(c->Name) != "MENUIMAGE");
    if (pageControl) control->Visible = false;
  }
}

}  // namespace

int32_t WindowPlace(int32_t v) {
  if (v < -32767 || v > 32767) rtl::RaiseRange("A position of " + std::to_string(v) + " is outside -32767 to 32767.");
  return v;
}

// 0 has to pass, because label and image records give it a meaning of its own.
int32_t WindowSize(int32_t v) {
  if (v < 0 || v > 2048) rtl::RaiseRange("A size of " + std::to_string(v) + " is outside 0 to 2048.");
  return v;
}

// Page 98 in language 1 looks for "Menu\98-L1.txt" first. The plain name is returned without a
// test, so a page with neither file fails when it is loaded.
std::string PageFileName(uint8_t page, uint8_t language) {
  const std::string specific = "Menu\\" + std::to_string(page) + "-L" + std::to_string(language) + ".txt";
  if (rtl::DataFolder::FileExists(specific)) return specific;
  return "Menu\\" + std::to_string(page) + ".txt";
}

namespace {

void BuildOnePage(uint8_t Page) {
  // Stays 0 until the last record is done, so a build that fails midway never counts as complete.
  // The leave action is cleared too, as a page without an [END line has none.
  Shell::Vars.PageBuilt = 0;
  Shell::Vars.NameEntryPage = 0;
  Shell::Vars.NameEditing = 0;
  Shell::Vars.PageLeaveAction = 0;
  // This comes before the file is read, so a page that cannot be loaded leaves the controls hidden
  // until BuildPage lays out another.
  HidePageControls();
  rtl::TStringList list;
  const std::string file = PageFileName(Page, TGlobal::Vars.Language);
  TEncrypt::LoadStrings(file, 1, list, TEncrypt::Vars.ScrambleBase, TFileLimits::Page);
  bool anyRecord = false;
  // Value lines are not skipped: the loop visits them too, and they pass because they match no
  // tag. Tags are compared with upper and lower case kept apart.
  for (int i = 0; i < list.Count(); ++i) {
    // The line is copied: a record's action may not touch the list, but the tag must outlive it.
    const std::string line = list[i];
    const std::string tag = line.substr(0, 4);
    const TRecord r(list, i);
    // A record's error names the page file and the line; an action's errors are its own.
    rtl::InLines(file, list, [&] {
      if (tag == "[SET") ApplySet(r);
      else if (tag == "[BUT") ApplyButton(r, line);
      else if (tag == "[LAB") ApplyLabel(r, line);
      else if (tag == "[CHE") ApplyCheck(r, line);
      else if (tag == "[TRA") ApplyTrackBar(r, line);
      else if (tag == "[LIS") ApplyListBox(r, line);
      else if (tag == "[EDI") ApplyEdit(r, line);
      else if (tag == "[IMA") ApplyImage(r, line);
      else if (tag == "[RIC") ApplyRichEdit(r, line);
      else if (tag == "[ACT") TagNumber(line, 8);
      else if (tag == "[END") Shell::Vars.PageLeaveAction = TagNumber(line, 11);
    });
    // An [END line alone does not count: a file with nothing else would leave a page with no
    // controls.
    anyRecord = anyRecord || tag == "[SET" || tag == "[BUT" || tag == "[LAB" || tag == "[CHE" || tag == "[TRA" ||
                tag == "[LIS" || tag == "[EDI" || tag == "[IMA" || tag == "[RIC" || tag == "[ACT";
    // CurrentPage selects the action, not Page or the number on the line, so it must be set before
    // the build. The action runs at its line's place: records above it are applied, those below
    // are not yet.
    if (tag == "[ACT") RunPageAction(Shell::Vars.CurrentPage);
  }
  if (!anyRecord) rtl::RaiseGame(file + ": the menu page is empty: it holds no record.");
  Shell::Vars.PageBuilt = 1;
  // The background must lie beneath the page's other images. A window without a MenuImage passes
  // here without an error.
  if (TComponent* image = Form().FindComponent("MenuImage"))
    if (auto* control = dynamic_cast<TControl*>(image)) Ui::SendToBack(*control);
}

}  // namespace

void BuildPage(uint8_t Page) {
  try {
    // A build that failed after its background did leaves that error behind; uncleared, it would
    // be raised for this page.
    BackgroundError = nullptr;
    BuildOnePage(Page);
    // Noted before the background's error is raised, so a page that lacks just its picture still
    // counts as built.
    Vars.LastBuiltPage = Page;
  } catch (...) {
    // The menu stays where the player can go on: the page it came from, else page 1; when
    // neither builds, the panel's close button (as Escape) leaves the menu. The name page is
    // never gone back to: its action empties the name just typed, and Escape is off there.
    const uint8_t back = Vars.LastBuiltPage != 0 && Vars.LastBuiltPage != Page ? Vars.LastBuiltPage : 1;
    bool rebuilt = false;
    // If page 5 fails after page 3 was built, back is 3; if page 5 was also the last one built,
    // back is 1. If page 1 itself fails with no other page built before, back equals Page and
    // there is nothing to try.
    if (back != Page && back != 98) {
      try {
        Shell::Vars.CurrentPage = back;
        BuildOnePage(back);
        rebuilt = true;
      } catch (...) {
      }
    }
    if (!rebuilt) {
      if (auto* panel = dynamic_cast<TbsSkinExPanel*>(Form().FindComponent("MenuPanel"))) panel->ShowCloseButton = true;
    }
    // Passes on the error of the page asked for; one from the way back was dropped in the inner
    // catch.
    throw;
  }
  // The page stands and PageBuilt is 1 by now, so the caller gets this error with a usable menu.
  // The exchange empties the holder before the throw.
  if (BackgroundError) std::rethrow_exception(std::exchange(BackgroundError, nullptr));
}

std::string TildeToLineBreaks(const std::string& Text) {
  if (Text.find('~') == std::string::npos) return Text;
  std::string out;
  size_t start = 0;
  bool first = true;
  // Each "~" closes a part, so "One~Two" gives just "One", while a text without any "~" was
  // returned whole above.
  for (size_t p = Text.find('~'); p != std::string::npos; p = Text.find('~', start)) {
    // The break goes before every part but the first, so none is left at the end.
    if (!first) out += "\r\n";
    out += Text.substr(start, p - start);
    first = false;
    start = p + 1;
  }
  return out;
}

}  // namespace TPanelMenu
