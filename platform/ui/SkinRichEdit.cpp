/*
 * Shows rich text wrapped to the control's width and scrolled by whole lines. doc_ is the source
 * and lines_ derives from it: a change of content goes through ContentChanged, which drops the
 * layout, and EnsureLayout rebuilds it when it is next needed or the width differs. Scroll
 * positions pass through StopAtOrAbove or StopAtOrBelow, which move them to line tops. The edit
 * and its scroll bar each check a life flag before touching the other.
 */
#include "platform/ui/SkinRichEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/RichPdf.h"
#include "platform/ui/SkinColors.h"
#include "platform/ui/SkinPaint.h"
#include "platform/ui/SkinScrollBar.h"

using namespace SkinPaint;

namespace {

// A laid-out line's top in view pixels, as it is painted.
int32_t TopOf(const TRichLine& line) { return int32_t(std::min(std::lround(line.Top), long(INT32_MAX))); }

}  // namespace

TFont TScreenRichMeasure::FontOf(const TRichStyle& s) {
  TFont f;
  // Half points round up: 17 becomes 9. The 2 * Size of BaseStyle comes back as Size, and 0 is
  // raised to 1.
  f.Size = std::max((s.HalfPoints + 1) / 2, 1);
  f.Bold = s.Bold;
  f.Italic = s.Italic;
  f.Underline = s.Underline;
  f.Color = s.Color;
  return f;
}

double TScreenRichMeasure::Width(const TRichStyle& s, const std::string& text) {
  return Text::TextExtent(FontOf(s), text).cx;
}
double TScreenRichMeasure::LineHeight(const TRichStyle& s) { return Text::LineSpacing(FontOf(s)); }
double TScreenRichMeasure::Ascent(const TRichStyle& s) { return Text::TextExtent(FontOf(s), "").cy; }

void TbsSkinRichEdit::TLines::Add(const std::string& line) {
  for (TRichParagraph& p : RichText::ReadPlain(line, edit_.BaseStyle(), edit_.align_))
    edit_.doc_.push_back(std::move(p));
  edit_.ContentChanged();
}

void TbsSkinRichEdit::TLines::Clear() { edit_.Clear(); }

void TbsSkinRichEdit::TLines::LoadFromStream(rtl::TMemoryStream& stream) {
  // A position past the end is cut to the size, or the unsigned length below would wrap to a huge
  // value.
  const size_t pos = std::min(stream.Position(), stream.Size());
  const std::string_view bytes(reinterpret_cast<const char*>(stream.Memory()) + pos, stream.Size() - pos);
  edit_.doc_ = RichText::Read(bytes, edit_.BaseStyle(), edit_.align_);
  stream.SetPosition(stream.Size());
  edit_.scrollY_ = 0;
  edit_.ContentChanged();
}

int32_t TbsSkinRichEdit::TLines::Count() const { return int32_t(edit_.doc_.size()); }

std::string TbsSkinRichEdit::TLines::operator[](int32_t i) const {
  if (i < 0 || i >= Count()) rtl::RaiseListIndex(i);
  return edit_.doc_[size_t(i)].PlainText();
}

TbsSkinRichEdit::TbsSkinRichEdit(TComponent* owner) : TbsSkinControl(owner) {
  SkinDataName = "richedit";
}

TRichStyle TbsSkinRichEdit::BaseStyle() const {
  TRichStyle s;
  s.Bold = Font.Bold;
  s.Italic = Font.Italic;
  s.Underline = Font.Underline;
  s.HalfPoints = std::max(Font.Size, 1) * 2;
  s.Color = Font.Color;
  return s;
}

void TbsSkinRichEdit::Clear() {
  doc_.clear();
  scrollY_ = 0;
  ContentChanged();
}

void TbsSkinRichEdit::ContentChanged() {
  ++contentSerial_;
  // Must come before UpdateScrollBar, which lays the text out again to find the new range when a
  // bar is tied.
  layoutValid_ = false;
  UpdateScrollBar();
}

void TbsSkinRichEdit::EnsureLayout() {
  const int32_t w = TextWidth();
  if (layoutValid_ && w == layoutWidth_) return;
  TScreenRichMeasure m;
  m.TabStop = 48;
  lines_ = RichText::Layout(doc_, w, m);
  layoutWidth_ = w;
  layoutValid_ = true;
}

int32_t TbsSkinRichEdit::ContentHeight() {
  EnsureLayout();
  if (lines_.empty()) return 0;
  // Saturated: a text laid out taller than the coordinate range still scrolls.
  const double bottom = std::ceil(double(lines_.back().Top) + double(lines_.back().Height));
  return bottom >= double(INT32_MAX) ? INT32_MAX : int32_t(bottom);
}

// bar_ may still point at a bar that is gone, so the shared flag is read first and the pointer
// handed out only while it is true.
TbsSkinScrollBar* TbsSkinRichEdit::Bar() const { return bar_ != nullptr && barAlive_ && *barAlive_ ? bar_ : nullptr; }

void TbsSkinRichEdit::SetScrollBar(TbsSkinScrollBar* bar) {
  if (TbsSkinScrollBar* old = Bar()) old->OnChange = nullptr;
  bar_ = bar;
  barAlive_ = bar != nullptr ? bar->LifeToken() : nullptr;
  if (bar != nullptr) {
    const auto self = LifeToken();
    bar->OnChange = [this, self, bar] {
      // The bar can outlive the edit; self is the handler's own hold on the flag, so reading it
      // does not touch the edit.
      if (!*self) return;
      // Dragged or stepped: on to the next whole line in the direction it moved.
      const int32_t pos = bar->Position();
      // With line tops at 0, 16 and 32 and the edit at 16, a bar moved to 20 goes on to 32 and one
      // moved to 12 goes back to 0. Always rounding up the page would undo a small step down.
      scrollY_ = pos > scrollY_ ? StopAtOrBelow(pos) : StopAtOrAbove(pos);
      bar->SetPosition(scrollY_);
    };
  }
  UpdateScrollBar();
}

void TbsSkinRichEdit::UpdateScrollBar() {
  TbsSkinScrollBar* bar = Bar();
  if (bar == nullptr) return;
  const int32_t view = ViewHeight();
  const int32_t line = LineStep();
  bar->SmallChange = line;
  // One line less than the view, so a page step keeps a line of the old page in sight.
  bar->LargeChange = std::max(view - line, line);
  scrollY_ = StopAtOrAbove(scrollY_);
  bar->SetParams(0, MaxScroll(), view);
  bar->SetPosition(scrollY_);
}

void TbsSkinRichEdit::SetScrollY(int32_t y) {
  scrollY_ = StopAtOrAbove(y);
  UpdateScrollBar();
}

// A binary search: lines_ must be sorted by top and already up to date, as no layout is done here.
size_t TbsSkinRichEdit::FirstLineAt(int32_t y) const {
  const auto it = std::lower_bound(lines_.begin(), lines_.end(), y,
                                   [](const TRichLine& l, int32_t v) { return TopOf(l) < v; });
  return size_t(it - lines_.begin());
}

int32_t TbsSkinRichEdit::MaxScroll() {
  const int32_t rest = ContentHeight() - ViewHeight();
  if (rest <= 0) return 0;
  // Ten lines of 16 in a view of 50 leave rest = 110; the next line top is 112, from which the
  // last three lines fit. When no line starts that far down, as with a last line taller than the
  // view, rest itself is the limit.
  const size_t i = FirstLineAt(rest);
  return i == lines_.size() ? rest : TopOf(lines_[i]);
}

int32_t TbsSkinRichEdit::StopAtOrAbove(int32_t y) {
  const int32_t maxY = MaxScroll();
  if (y >= maxY) return maxY;
  const size_t i = FirstLineAt(y);
  if (i < lines_.size() && TopOf(lines_[i]) == y) return y;
  // Line i starts below y, so the stop is the line before it; a negative y ends at 0.
  return i == 0 ? 0 : TopOf(lines_[i - 1]);
}

int32_t TbsSkinRichEdit::StopAtOrBelow(int32_t y) {
  const int32_t maxY = MaxScroll();
  if (y >= maxY) return maxY;
  const size_t i = FirstLineAt(y);
  return i == lines_.size() ? maxY : std::min(TopOf(lines_[i]), maxY);
}

int32_t TbsSkinRichEdit::LineStep() const {
  // A line of body text: a large heading on top must not make every step larger.
  TScreenRichMeasure measure;
  return std::max(int32_t(std::lround(measure.LineHeight(BaseStyle()))), 1);
}

void TbsSkinRichEdit::MouseWheel(int32_t delta) {
  EnsureLayout();
  if (lines_.empty()) return;
  // Whole laid-out lines, from the line now at the top.
  const int64_t top = int64_t(FirstLineAt(scrollY_)) - WheelLines(delta);
  SetScrollY(TopOf(lines_[size_t(std::clamp<int64_t>(top, 0, int64_t(lines_.size()) - 1))]));
}

void TbsSkinRichEdit::Paint(TBitmap32& s, TPoint o) {
  if (!layoutValid_ || layoutWidth_ != TextWidth()) {
    EnsureLayout();
    // New line breaks move the line tops; with a bar tied, this puts scrollY_ back on a stop
    // before anything is drawn.
    UpdateScrollBar();
  }
  const TRect r = Offset(TRect{0, 0, Width, Height}, o);
  const TColor32 back = Skin::ToColor32(Color);
  Sunken(s, r, 4, back, Skin::Teal);
  // Text is drawn into a bitmap of the view so nothing spills over the frame.
  const int32_t vw = std::max(Width - 2 * Padding, 0), vh = ViewHeight();
  if (vw > 0 && vh > 0) {
    TBitmap32 view;
    view.SetSize(vw, vh);
    view.Clear(back);
    for (const TRichLine& line : lines_) {
      const int32_t top = int32_t(std::lround(line.Top)) - scrollY_;
      if (top + line.Height < 0) continue;
      // Lines run from top to bottom, so none after this one can show.
      if (top >= vh) break;
      for (const TRichFragment& f : line.Fragments) {
        TFont font = TScreenRichMeasure::FontOf(f.Style);
        font.Color = Skin::Readable(font.Color, back);
        const int32_t h = Text::TextExtent(font, "").cy;
        const int32_t y = top + int32_t(std::lround(line.Ascent)) - h;  // bottoms of mixed sizes meet
        Text::TextOut(view, Margin + int32_t(std::lround(f.X)), y, font, f.Text);
      }
    }
    view.DrawTo(s, r.Left + Padding, r.Top + Padding);
  }
}

void TbsSkinRichEdit::Print(const std::string& title) { RichPdf::PrintDocument(doc_, title); }

void TbsSkinRichEdit::Look(TLookKey& key) const {
  TbsSkinControl::Look(key);
  // The colour takes the low 32 bits and the alignment those above. The serial stands for the
  // text, so a change shows in the key without reading the content.
  key.Add(uint64_t(Color) | uint64_t(align_) << 32).Add(uint64_t(uint32_t(scrollY_))).Add(contentSerial_);
}
