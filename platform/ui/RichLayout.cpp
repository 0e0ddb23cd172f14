#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"

namespace {

class TLineBuilder {
 public:
  static constexpr size_t kFragmentBytes = 256;

  TLineBuilder(double width, TRichMeasure& m, std::vector<TRichLine>& out) : width_(width), m_(m), out_(out) {}

  void Begin(const TRichParagraph& p) {
    align_ = p.Alignment;
    endStyle_ = p.EndStyle;
  }

  void Word(const std::string& w, const TRichStyle& s) {
    double ww = m_.Width(s, w);
    if (hasWord_ && x_ + ww > width_) Finish();
    if (ww > width_ && w.size() > 1) {
      // Too wide for any line: cut it where the line is full.
      size_t start = 0;
      while (start < w.size()) {
        const size_t n = Fit(w, start, s);
        const std::string piece = w.substr(start, n);
        Place(piece, s, m_.Width(s, piece), true);
        start += n;
        if (start < w.size()) Finish();
      }
      return;
    }
    Place(w, s, ww, true);
  }

  void Space(const std::string& sp, const TRichStyle& s) {
    if (wrapped_ && line_.Fragments.empty() && x_ == 0) return;  // no blanks at a wrapped line's start
    Place(sp, s, m_.Width(s, sp), false);
  }

  void Tab(const TRichStyle& s) {
    const double stop = std::max(m_.TabStop, 1.0);
    // Goes to the next stop strictly beyond x_: with stops every 48, both 48 and 50 lead to 96.
    x_ = (std::floor(x_ / stop) + 1) * stop;
    Grow(s);
    // Without this, Place could join the next text to the fragment before the tab and lose the
    // gap.
    newFragment_ = true;
  }

  // A line break inside the paragraph, or the paragraph's end.
  void Break() {
    Finish();
    wrapped_ = false;  // a line begun by a break keeps its leading blanks
  }

  void Finish() {
    // An empty line takes its height from the paragraph's end style, so it still takes up room.
    if (line_.Fragments.empty() && line_.Height == 0) Grow(endStyle_);
    // Trailing blanks take no room in the alignment.
    double right = 0;
    for (const TRichFragment& f : line_.Fragments)
      right = std::max(right, f.X + m_.Width(f.Style, RightTrimmed(f.Text)));
    // With width 200 and text ending at 120, centring shifts by 40 and right alignment by 80. A
    // line wider than the width isn't shifted.
    double shift = 0;
    if (align_ == TAlignment::taCenter) shift = std::max((width_ - right) / 2, 0.0);
    if (align_ == TAlignment::taRightJustify) shift = std::max(width_ - right, 0.0);
    for (TRichFragment& f : line_.Fragments) f.X += shift;
    line_.Top = top_;
    top_ += line_.Height;
    out_.push_back(std::move(line_));
    line_ = TRichLine{};
    x_ = 0;
    hasWord_ = false;
    wrapped_ = true;
    newFragment_ = true;
  }

 private:
  static std::string RightTrimmed(const std::string& s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
  }

  // The longest piece of W from Start that fits the line from x_, at least one byte. Found by
  // doubling and halving: a long word costs n log n bytes measured, not n squared.
  size_t Fit(const std::string& w, size_t start, const TRichStyle& s) {
    const size_t rest = w.size() - start;
    auto fits = [&](size_t n) { return x_ + m_.Width(s, w.substr(start, n)) <= width_; };
    size_t good = 1, bad = rest + 1;  // Good fits (or is the least), Bad does not
    for (size_t n = 2; n < rest && bad > rest; n *= 2) (fits(n) ? good : bad) = n;
    if (bad > rest) {
      if (rest > 1 && fits(rest)) return rest;
      bad = rest;
    }
    while (bad - good > 1) {
      const size_t mid = good + (bad - good) / 2;
      (fits(mid) ? good : bad) = mid;
    }
    return good;
  }

  void Grow(const TRichStyle& s) {
    line_.Height = std::max(line_.Height, m_.LineHeight(s));
    line_.Ascent = std::max(line_.Ascent, m_.Ascent(s));
  }

  void Place(const std::string& text, const TRichStyle& s, double w, bool word) {
    Grow(s);
    // A fragment grows by re-measuring it whole, so it is kept short: a line of glyphs without
    // width would otherwise cost the square of its length.
    if (!newFragment_ && !line_.Fragments.empty() && line_.Fragments.back().Style == s &&
        line_.Fragments.back().Text.size() + text.size() <= kFragmentBytes) {
      TRichFragment& f = line_.Fragments.back();
      f.Text += text;
      f.Width = m_.Width(s, f.Text);
      x_ = f.X + f.Width;
    } else {
      line_.Fragments.push_back(TRichFragment{x_, w, text, s});
      x_ += w;
    }
    newFragment_ = false;
    if (word) hasWord_ = true;
  }

  double width_;
  TRichMeasure& m_;
  std::vector<TRichLine>& out_;
  TRichLine line_;
  TAlignment align_ = TAlignment::taLeftJustify;
  TRichStyle endStyle_;
  double x_ = 0, top_ = 0;
  bool hasWord_ = false;
  bool wrapped_ = false;
  bool newFragment_ = true;
};

}  // namespace

namespace RichText {

std::vector<TRichLine> Layout(const TRichDocument& doc, double width, TRichMeasure& measure) {
  std::vector<TRichLine> lines;
  TLineBuilder b(std::max(width, 1.0), measure, lines);
  for (const TRichParagraph& p : doc) {
    b.Begin(p);
    for (const TRichRun& run : p.Runs) {
      const std::string& t = run.Text;
      size_t i = 0;
      while (i < t.size()) {
        const char c = t[i];
        if (c == '\n') {
          b.Break();
          ++i;
        } else if (c == '\t') {
          b.Tab(run.Style);
          ++i;
        } else {
          const bool blank = c == ' ';
          size_t j = i;
          while (j < t.size() && t[j] != '\n' && t[j] != '\t' && (t[j] == ' ') == blank) ++j;
          if (blank) b.Space(t.substr(i, j - i), run.Style);
          else b.Word(t.substr(i, j - i), run.Style);
          i = j;
        }
      }
    }
    // Gives a paragraph without runs its one empty line; text ending in a newline gets an empty
    // line after it.
    b.Break();
  }
  return lines;
}

}  // namespace RichText
