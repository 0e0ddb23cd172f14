#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"

namespace {

// Both values appear in the flattened runs, so an expected string ending in |20|112233 means the
// text took its size and colour from here and not from the RTF.
TRichStyle Base() {
  TRichStyle s;
  s.HalfPoints = 20;
  s.Color = 0x00112233;
  return s;
}

// One run written as flags: text|b i u|half points|colour.
std::string Describe(const TRichRun& r) {
  // Holds only the flags and two numbers; the run's text is joined on afterwards, so its length
  // cannot overflow or be cut off by this buffer.
  char buf[64];
  std::snprintf(buf, sizeof buf, "|%c%c%c|%d|%06X", r.Style.Bold ? 'b' : '-', r.Style.Italic ? 'i' : '-',
                r.Style.Underline ? 'u' : '-', r.Style.HalfPoints, r.Style.Color);
  return r.Text + buf;
}

// The prefix is the paragraph index. A paragraph without runs gives no string, so an empty one
// shows only as a gap in the numbers, or not at all at the end.
std::vector<std::string> Runs(const TRichDocument& doc) {
  std::vector<std::string> out;
  for (size_t p = 0; p < doc.size(); ++p)
    for (const TRichRun& r : doc[p].Runs) out.push_back(std::to_string(p) + ":" + Describe(r));
  return out;
}

TEST(UiRichText, RtfFixtures) {
  const struct {
    const char* what;
    const char* rtf;
    std::vector<std::string> runs;
  } cases[] = {
      {"bold on and off", "{\\rtf1 a\\b b\\b0 c}", {"0:a|---|20|112233", "0:b|b--|20|112233", "0:c|---|20|112233"}},
      {"a group keeps its style inside", "{\\rtf1 {\\i\\ul x}y}", {"0:x|-iu|20|112233", "0:y|---|20|112233"}},
      {"size in half points", "{\\rtf1\\fs32 big\\plain  base}", {"0:big|---|32|112233", "0: base|---|20|112233"}},
      {"colour table, 0 is the base colour",
       "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\\cf1 red\\cf2 black\\cf0 base\\cf9 bad}",
       {"0:red|---|20|0000FF", "0:black|---|20|000000", "0:basebad|---|20|112233"}},
      {"hex bytes stay CP1252", "{\\rtf1 Gr\\'fc\\'dfe \\'80}", {"0:Gr\xFC\xDF" "e \x80|---|20|112233"}},
      {"unicode with its stand-in skipped", "{\\rtf1 \\u8364?\\uc2\\u252xy!}", {"0:\x80\xFC!|---|20|112233"}},
      {"unknown destinations skipped",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator W;}"
       "{\\*\\unknownthing secret}{\\pict\\pngblip 89504e47}shown}",
       {"0:shown|---|20|112233"}},
      {"paragraphs, line breaks and tabs", "{\\rtf1 one\\par two\\line three\\tab four\\par}",
       {"0:one|---|20|112233", "1:two\nthree\tfour|---|20|112233"}},
      {"escaped symbols", "{\\rtf1 \\{a\\}\\\\ \\emdash\\~x}", {"0:{a}\\ \x97\xA0x|---|20|112233"}},
      {"source line ends carry no meaning", "{\\rtf1 ab\r\ncd}", {"0:abcd|---|20|112233"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Runs(RichText::ReadRtf(c.rtf, Base(), TAlignment::taLeftJustify)), c.runs) << c.what;
}

TEST(UiRichText, ParagraphAlignment) {
  // The edit's own alignment is passed as right, so a reader that fell back to left after \pard
  // would fail on the last paragraph.
  const TRichDocument doc = RichText::ReadRtf(
      "{\\rtf1\\qc centre\\par\\qr right\\par\\pard plain\\par}", Base(), TAlignment::taRightJustify);
  // The closing \par must not open a fourth, empty paragraph. Runs could not show that, so the
  // count is checked here, and it also guards the indexing below.
  ASSERT_EQ(doc.size(), 3u);
  EXPECT_EQ(doc[0].Alignment, TAlignment::taCenter);
  EXPECT_EQ(doc[1].Alignment, TAlignment::taRightJustify);
  EXPECT_EQ(doc[2].Alignment, TAlignment::taRightJustify);  // \pard returns to the edit's own
  // Bytes without the RTF header are plain lines.
  EXPECT_EQ(Runs(RichText::Read("{not rtf}\r\nsecond", Base(), TAlignment::taLeftJustify)),
            (std::vector<std::string>{"0:{not rtf}|---|20|112233", "1:second|---|20|112233"}));
}

// Every character is 10 units wide, every line 10 high.
class FixedMeasure : public TRichMeasure {
 public:
  // Tab stops lie at multiples of 40 units, which is four characters.
  FixedMeasure() { TabStop = 40; }
  double Width(const TRichStyle&, const std::string& t) override { return 10.0 * t.size(); }
  // Base's 20 half points give the height of 10; another size would give another height.
  double LineHeight(const TRichStyle& s) override { return s.HalfPoints / 2.0; }
  double Ascent(const TRichStyle& s) override { return s.HalfPoints / 2.0 - 2; }
};

// Writes each line as its top, then each fragment as its left edge in brackets and its text. A
// line without fragments leaves just the top, such as "20:".
std::vector<std::string> Lines(const std::vector<TRichLine>& lines) {
  std::vector<std::string> out;
  for (const TRichLine& l : lines) {
    std::string s = std::to_string(int(l.Top)) + ":";
    for (const TRichFragment& f : l.Fragments) s += "[" + std::to_string(int(f.X)) + "]" + f.Text;
    out.push_back(s);
  }
  return out;
}

TEST(UiRichText, LayoutWrapsAndAligns) {
  FixedMeasure m;
  TRichStyle s = Base();  // 10 high
  TRichDocument doc = RichText::ReadPlain("aaa bbb ccc\r\n\r\nlongwordhere", s, TAlignment::taLeftJustify);
  // Each ReadPlain call yields a document of its own; taking its first paragraph lets one document
  // mix alignments.
  doc.push_back(RichText::ReadPlain("ab cd", s, TAlignment::taRightJustify)[0]);
  doc.push_back(RichText::ReadPlain("x\ty", s, TAlignment::taLeftJustify)[0]);
  // A width of 80 holds eight characters. "aaa bbb " fills it with its trailing space, the empty
  // paragraph still takes a line, and the twelve-letter word is split after eight. "ab cd" is 50
  // wide and so starts at 30 when set right; the tab after "x" moves from 10 to the stop at 40.
  EXPECT_EQ(Lines(RichText::Layout(doc, 80, m)),
            (std::vector<std::string>{"0:[0]aaa bbb ", "10:[0]ccc", "20:", "30:[0]longword", "40:[0]here",
                                      "50:[30]ab cd", "60:[0]x[40]y"}));
}

// Soft hyphens and blanks take no room (as at the smallest font size); every other byte one
// unit. Counts the bytes measured.
class CountingMeasure : public TRichMeasure {
 public:
  double Width(const TRichStyle&, const std::string& t) override {
    measured += t.size();
    return double(std::count_if(t.begin(), t.end(), [](char c) { return c != '\xAD' && c != ' '; }));
  }
  double LineHeight(const TRichStyle&) override { return 10; }
  double Ascent(const TRichStyle&) override { return 8; }
  size_t measured = 0;
};

// Text that fills no line, or one word far wider than a line, costs measuring in proportion
// to its length (not its square), and still lays out every byte in order.
TEST(UiRichText, LayoutCostStaysNearLinearInTheText) {
  const size_t n = 32 * 1024;
  std::string blank;
  while (blank.size() < n) blank += "\xAD ";
  const std::string word = std::string(n / 2, '\xAD') + std::string(n / 2, 'W');
  for (const std::string& text : {blank, word}) {
    CountingMeasure m;
    const TRichDocument doc = RichText::ReadPlain(text, Base(), TAlignment::taLeftJustify);
    std::string laidOut;
    for (const TRichLine& l : RichText::Layout(doc, 100, m))
      for (const TRichFragment& f : l.Fragments) laidOut += f.Text;
    EXPECT_EQ(laidOut, text);
    EXPECT_LT(m.measured, 200 * n) << text.substr(0, 4);  // the square would be some 8000 n
  }
}

TEST(UiRichText, RichEditContentAndScrolling) {
  THeadlessScope scope;  // fixed text metrics
  TbsSkinRichEdit edit;
  edit.SetBounds(0, 0, 200, 56);  // 50 pixels of view
  TbsSkinScrollBar bar;
  bar.SetBounds(205, 0, 16, 56);
  edit.SetScrollBar(&bar);
  edit.Font.Size = 8;
  edit.SetParagraphAlignment(TAlignment::taCenter);
  const std::string rtf = "{\\rtf1 {\\fs48 first}\\par second\\par}";
  rtl::TMemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  edit.Lines.LoadFromStream(stream);
  for (int i = 0; i < 20; ++i) edit.Lines.Add("line " + std::to_string(i));
  ASSERT_EQ(edit.Lines.Count(), 22);
  EXPECT_EQ(edit.Lines[1], "second");
  EXPECT_EQ(edit.Document()[5].Alignment, TAlignment::taCenter);
  EXPECT_EQ(edit.Document()[5].Runs[0].Style.HalfPoints, 16);
  EXPECT_THROW((void)edit.Lines[22], rtl::Error);

  // Every scroll position is the top of a laid-out line, so no line shows cut at the top.
  TScreenRichMeasure measure;
  std::vector<int32_t> tops;
  for (const TRichLine& l : RichText::Layout(edit.Document(), edit.TextWidth(), measure))
    tops.push_back(int32_t(std::lround(l.Top)));
  ASSERT_EQ(tops.size(), 22u);
  ASSERT_GT(tops[1], bar.SmallChange + 1) << "the heading is taller than a body line";
  auto isTop = [&](int32_t y) { return std::find(tops.begin(), tops.end(), y) != tops.end(); };
  // The end: the first top from which the rest fits, so the last line shows whole.
  const int32_t rest = edit.ContentHeight() - edit.ViewHeight();
  const int32_t end = *std::lower_bound(tops.begin(), tops.end(), rest);
  EXPECT_EQ(bar.Max(), end);
  // One notch scrolls three lines, however tall the first line is.
  edit.MouseWheel(-WheelNotch);
  EXPECT_EQ(edit.ScrollY(), tops[3]);
  EXPECT_EQ(bar.Position(), tops[3]);
  edit.MouseWheel(-WheelNotch);
  EXPECT_EQ(edit.ScrollY(), tops[6]);
  edit.MouseWheel(WheelNotch);
  EXPECT_EQ(edit.ScrollY(), tops[3]);
  edit.MouseWheel(100 * WheelNotch);
  EXPECT_EQ(edit.ScrollY(), 0);
  edit.MouseWheel(-100 * WheelNotch);  // towards the end, clamped
  EXPECT_EQ(edit.ScrollY(), end);
  EXPECT_EQ(bar.Position(), end);
  // The bar scrolls the edit on to the next whole line in the direction it moved.
  const struct { int32_t from, to, shown; } moves[] = {
      {0, 10, tops[1]}, {0, tops[1] + 1, tops[2]}, {tops[5], tops[5] - 1, tops[4]}, {tops[5], tops[3] + 2, tops[3]},
      {0, end, end}, {end, 1, 0}};
  for (const auto& m : moves) {
    edit.SetScrollY(m.from);
    ASSERT_EQ(edit.ScrollY(), m.from);
    bar.SetPosition(m.to);
    EXPECT_EQ(edit.ScrollY(), m.shown) << m.from << " to " << m.to;
    EXPECT_EQ(bar.Position(), m.shown) << m.from << " to " << m.to;
  }
  for (int32_t y = -5; y <= end + 5; ++y) {
    edit.SetScrollY(y);
    EXPECT_TRUE(isTop(edit.ScrollY())) << y;
    EXPECT_LE(edit.ScrollY(), std::max(y, 0)) << y;
  }
  edit.Clear();
  EXPECT_EQ(edit.Lines.Count(), 0);
  EXPECT_EQ(edit.ScrollY(), 0);
  EXPECT_EQ(bar.Max(), 0);
}

// Text keeps clear of the box's left and right sides: a left-aligned paragraph of wide words
// that wraps, and a right-aligned one.
TEST(UiRichText, RichEditTextKeepsAnInnerMarginOnBothSides) {
  SdlText::Install();
  TbsSkinRichEdit edit;
  edit.SetBounds(0, 0, 160, 120);
  edit.Color = 0x00FFFFFF;
  edit.Font.Size = 10;
  std::string words;
  for (int i = 0; i < 5; ++i) words += "WWW MMM ";
  edit.Lines.Add(words);
  edit.SetParagraphAlignment(TAlignment::taRightJustify);
  edit.Lines.Add("WM");
  TBitmap32 surface;
  surface.SetSize(160, 120);
  edit.Paint(surface, TPoint{0, 0});
  SdlText::Uninstall();
  // Columns from the frame's inside to 4 pixels in hold no ink; the columns beyond do.
  auto inked = [&](int32_t x) {
    for (int32_t y = TbsSkinRichEdit::Padding; y < 120 - TbsSkinRichEdit::Padding; ++y)
      if (GreenOf(surface.Pixel(x, y)) < 160) return true;
    return false;
  };
  const int32_t in = TbsSkinRichEdit::Padding, clear = 4;
  for (int32_t x = in; x < in + clear; ++x) EXPECT_FALSE(inked(x)) << "left column " << x;
  for (int32_t x = 160 - in - clear; x < 160 - in; ++x) EXPECT_FALSE(inked(x)) << "right column " << x;
  bool leftInk = false, rightInk = false;
  for (int32_t x = in + clear; x < in + clear + 12; ++x) leftInk = leftInk || inked(x);
  for (int32_t x = 160 - in - clear - 12; x < 160 - in - clear; ++x) rightInk = rightInk || inked(x);
  EXPECT_TRUE(leftInk && rightInk) << "the text reaches near both sides";
}

TEST(UiRichText, ScrollBarOutlivingItsEdit) {
  TbsSkinScrollBar bar;
  {
    // The inner scope destroys the edit first, while the bar it was linked to lives on.
    TbsSkinRichEdit edit;
    edit.SetScrollBar(&bar);
  }
  bar.SetParams(0, 100, 10);
  bar.SetPosition(50);  // must not reach the freed edit
  EXPECT_EQ(bar.Position(), 50);
}

}  // namespace
