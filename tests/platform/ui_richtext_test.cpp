#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"

namespace {

TRichStyle Base() {
  TRichStyle s;
  s.HalfPoints = 20;
  s.Color = 0x00112233;
  return s;
}

// One run written as flags: text|b i u|half points|colour.
std::string Describe(const TRichRun& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "|%c%c%c|%d|%06X", r.Style.Bold ? 'b' : '-', r.Style.Italic ? 'i' : '-',
                r.Style.Underline ? 'u' : '-', r.Style.HalfPoints, r.Style.Color);
  return r.Text + buf;
}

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
  const TRichDocument doc = RichText::ReadRtf(
      "{\\rtf1\\qc centre\\par\\qr right\\par\\pard plain\\par}", Base(), TAlignment::taRightJustify);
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
  FixedMeasure() { TabStop = 40; }
  double Width(const TRichStyle&, const std::string& t) override { return 10.0 * t.size(); }
  double LineHeight(const TRichStyle& s) override { return s.HalfPoints / 2.0; }
  double Ascent(const TRichStyle& s) override { return s.HalfPoints / 2.0 - 2; }
};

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
  doc.push_back(RichText::ReadPlain("ab cd", s, TAlignment::taRightJustify)[0]);
  doc.push_back(RichText::ReadPlain("x\ty", s, TAlignment::taLeftJustify)[0]);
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

  const int32_t range = edit.ContentHeight() - edit.ViewHeight();
  ASSERT_GT(range, 0);
  EXPECT_EQ(bar.Max(), range);
  // One notch scrolls three lines of body text, however tall the first line is.
  const int32_t line = bar.SmallChange;
  TScreenRichMeasure measure;
  TRichStyle heading = edit.BaseStyle();
  heading.HalfPoints = 48;
  EXPECT_EQ(line, int32_t(std::lround(measure.LineHeight(edit.BaseStyle()))));
  ASSERT_GT(measure.LineHeight(heading), line + 1);
  ASSERT_GT(range, 3 * line);
  edit.MouseWheel(-WheelNotch);
  EXPECT_EQ(edit.ScrollY(), 3 * line);
  edit.MouseWheel(WheelNotch);
  EXPECT_EQ(edit.ScrollY(), 0);
  edit.MouseWheel(-100 * WheelNotch);  // towards the end, clamped
  EXPECT_EQ(edit.ScrollY(), range);
  EXPECT_EQ(bar.Position(), range);
  bar.SetPosition(10);  // the bar scrolls the edit
  EXPECT_EQ(edit.ScrollY(), 10);
  edit.Clear();
  EXPECT_EQ(edit.Lines.Count(), 0);
  EXPECT_EQ(edit.ScrollY(), 0);
  EXPECT_EQ(bar.Max(), 0);
}

TEST(UiRichText, ScrollBarOutlivingItsEdit) {
  TbsSkinScrollBar bar;
  {
    TbsSkinRichEdit edit;
    edit.SetScrollBar(&bar);
  }
  bar.SetParams(0, 100, 10);
  bar.SetPosition(50);  // must not reach the freed edit
  EXPECT_EQ(bar.Position(), 50);
}

}  // namespace
