/*
 * Reads RTF or plain text into paragraphs of styled runs. Read picks the reader by the first
 * bytes; for RTF, Run walks the source once, sending backslashes to Control and other visible
 * characters to Char. Control splits off symbols and words, which change the style of the
 * innermost group or add text to the open paragraph, and EndParagraph moves that paragraph into
 * the document. Text is stored as CP1252 bytes, so Unicode characters are converted on the way in.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/ui/RichText.h"

namespace {

// The code point of each CP1252 byte from 0x80 to 0x9F, taken from the text module's conversion.
uint32_t HighCodePoint(int i) {
  const std::string u = Text::Cp1252ToUtf8(std::string(1, char(0x80 + i)));
  const auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(u[k])); };
  // Decodes the UTF-8 form by hand: C6 92 gives 0x06 << 6 | 0x12 = 0x192, and the three bytes E2
  // 82 AC give 0x20AC.
  if (u.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// Destinations whose text is not shown.
constexpr std::string_view Skipped[] = {
    "fonttbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "object", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
    "datastore", "fldinst", "filetbl", "footnote", "annotation", "bkmkstart", "bkmkend",
    "pgdsctbl", "mmathPr", "nonshppict", "shppict", "txe", "xe", "tc", "private", "userprops",
    "template", "background", "shp", "sp"};

// The state of one brace level. An opening brace copies the enclosing state and a closing one
// drops the copy, so a style set inside a group ends with it.
struct TGroup {
  TRichStyle Style;
  TAlignment Align = TAlignment::taLeftJustify;
  bool Skip = false;
  bool ColorTable = false;
  int32_t Uc = 1;  // characters that stand in for a \u character
  bool Fresh = true;  // nothing but a destination word may follow the brace yet
};

// Serves for a single Run, which moves the document out. The stack holds the root group from the
// constructor on and must never become empty, since G() reads its top.
class TRtfParser {
 public:
  TRtfParser(std::string_view src, const TRichStyle& base, TAlignment baseAlign)
      : src_(src), base_(base), baseAlign_(baseAlign) {
    TGroup g;
    g.Style = base;
    g.Align = baseAlign;
    stack_.push_back(g);
  }

  TRichDocument Run() {
    while (i_ < src_.size()) {
      const char c = src_[i_++];
      if (c == '{') {
        // Skip is inherited too, so groups nested in a skipped destination stay silent as well.
        stack_.push_back(stack_.back());
        stack_.back().Fresh = true;
        stack_.back().ColorTable = false;
      } else if (c == '}') {
        // Once a colour table has closed, a later one is skipped, so the \cf numbers keep their
        // meaning.
        if (stack_.back().ColorTable) colorsDone_ = true;
        // A surplus closing brace leaves the root group in place.
        if (stack_.size() > 1) stack_.pop_back();
        pendingSkip_ = 0;
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // Line ends of the source carry no meaning.
      } else {
        Char(c);
      }
    }
    // Keeps a last paragraph that has no closing \par; after a final \par no empty one is added.
    if (!para_.Runs.empty()) EndParagraph();
    return std::move(doc_);
  }

 private:
  TGroup& G() { return stack_.back(); }

  void Char(char c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    TGroup& g = G();
    g.Fresh = false;
    if (g.ColorTable) {
      if (c == ';') {
        // An entry without any component, such as the usual empty first one, takes the base
        // colour. Red 255, green 128, blue 0 becomes 0x0080FF, with red in the low byte.
        colors_.push_back(colorSet_ ? TColor(red_ | (green_ << 8) | (blue_ << 16)) : base_.Color);
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
      }
      return;
    }
    if (g.Skip) return;
    para_.Append(std::string_view(&c, 1), g.Style);
  }

  // Alignment and end style are those in force at the paragraph's end, so the last \qc or \qr
  // before \par decides for the whole paragraph.
  void EndParagraph() {
    para_.Alignment = G().Align;
    para_.EndStyle = G().Style;
    doc_.push_back(std::move(para_));
    para_ = TRichParagraph{};
  }

  // Starts just after the backslash. For "\fs24 Hi" it passes on the word "fs" with 24, and
  // reading goes on at "Hi".
  void Control() {
    if (i_ >= src_.size()) return;
    const char c = src_[i_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++i_;
      Symbol(c);
      return;
    }
    const size_t start = i_;
    while (i_ < src_.size() && std::isalpha(static_cast<unsigned char>(src_[i_]))) ++i_;
    const std::string_view word = src_.substr(start, i_ - start);
    bool hasParam = false;
    long param = 0;
    const size_t numStart = i_;
    if (i_ < src_.size() && (src_[i_] == '-' || std::isdigit(static_cast<unsigned char>(src_[i_])))) {
      ++i_;
      while (i_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[i_]))) ++i_;
      const std::string num(src_.substr(numStart, i_ - numStart));
      if (num != "-") {
        hasParam = true;
        param = std::strtol(num.c_str(), nullptr, 10);
        // strtol saturates on overflow; the clamp then keeps the number within int32_t for the
        // casts in Word.
        param = std::clamp(param, -1000000L, 1000000L);
      }
    }
    // One space belongs to the control word as its delimiter; a second one is text.
    if (i_ < src_.size() && src_[i_] == ' ') ++i_;
    Word(word, hasParam, param);
  }

  void Symbol(char c) {
    switch (c) {
      case '\\': case '{': case '}': Char(c); break;
      case '\'': {
        if (i_ + 2 > src_.size()) return;
        const std::string hex(src_.substr(i_, 2));
        i_ += 2;
        char* end = nullptr;
        const long v = std::strtol(hex.c_str(), &end, 16);
        // Both characters must be used up: "e9" gives the byte 0xE9, while "4g" stops after one
        // digit and is dropped.
        if (end == hex.c_str() + 2) Char(char(v));
        break;
      }
      case '*': G().Skip = true; break;
      case '~': Char('\xA0'); break;
      case '_': Char('-'); break;
      // A backslash before a line end acts as \par. With CR LF the CR ends the paragraph and Run
      // ignores the LF, so only one is made.
      case '\r': case '\n': if (!G().Skip && !G().ColorTable) EndParagraph(); break;
      default: break;  // \- optional hyphen and the rest
    }
  }

  void Word(std::string_view w, bool hasParam, long param) {
    TGroup& g = G();
    const bool fresh = g.Fresh;
    g.Fresh = false;
    pendingSkip_ = 0;
    if (w == "colortbl") {
      if (!colorsDone_) g.ColorTable = true;
      else g.Skip = true;
      return;
    }
    // A destination name counts only as the first word after the brace; elsewhere in a group it
    // has no effect.
    if (fresh && std::find(std::begin(Skipped), std::end(Skipped), w) != std::end(Skipped)) {
      g.Skip = true;
      return;
    }
    if (g.ColorTable) {
      const uint32_t v = uint32_t(std::clamp(param, 0L, 255L));
      if (w == "red") red_ = v, colorSet_ = true;
      else if (w == "green") green_ = v, colorSet_ = true;
      else if (w == "blue") blue_ = v, colorSet_ = true;
      return;
    }
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParam || param != 0;
    TRichStyle& s = g.Style;
    if (w == "par" || w == "sect" || w == "page") { if (!g.Skip) EndParagraph(); }
    else if (w == "line") Text("\n");
    else if (w == "tab") Text("\t");
    else if (w == "b") s.Bold = on;
    else if (w == "i") s.Italic = on;
    else if (w == "ul") s.Underline = on;
    else if (w == "ulnone") s.Underline = false;
    else if (w == "fs") { if (hasParam && param > 0) s.HalfPoints = int32_t(param); }
    else if (w == "cf") s.Color = hasParam && param > 0 && size_t(param) < colors_.size() ? colors_[size_t(param)] : base_.Color;
    else if (w == "plain") s = base_;
    else if (w == "pard") g.Align = baseAlign_;
    else if (w == "ql" || w == "qj") g.Align = TAlignment::taLeftJustify;
    else if (w == "qc") g.Align = TAlignment::taCenter;
    else if (w == "qr") g.Align = TAlignment::taRightJustify;
    else if (w == "uc") g.Uc = int32_t(std::clamp(param, 0L, 10L));
    else if (w == "u") {
      if (!hasParam) return;
      const char ch = RichText::UnicodeToCp1252(uint32_t(param < 0 ? param + 65536 : param));
      Text(std::string(1, ch));
      pendingSkip_ = g.Uc;
    }
    else if (w == "emdash") Text("\x97");
    else if (w == "endash") Text("\x96");
    else if (w == "bullet") Text("\x95");
    else if (w == "lquote") Text("\x91");
    else if (w == "rquote") Text("\x92");
    else if (w == "ldblquote") Text("\x93");
    else if (w == "rdblquote") Text("\x94");
    else if (w == "emspace" || w == "enspace" || w == "qmspace") Text(" ");
    // Every other word changes nothing we show.
  }

  void Text(const std::string& t) {
    if (G().Skip || G().ColorTable) return;
    para_.Append(t, G().Style);
  }

  std::string_view src_;
  size_t i_ = 0;
  TRichStyle base_;
  TAlignment baseAlign_;
  std::vector<TGroup> stack_;
  TRichDocument doc_;
  TRichParagraph para_;
  // Indexed by the \cf number. Entry 0 keeps its place but is not looked up, as \cf0 takes the
  // base colour.
  std::vector<TColor> colors_;
  bool colorsDone_ = false;
  bool colorSet_ = false;
  uint32_t red_ = 0, green_ = 0, blue_ = 0;
  int32_t pendingSkip_ = 0;
};

}  // namespace

void TRichParagraph::Append(std::string_view text, const TRichStyle& style) {
  // Empty text makes no run, so an empty Runs means a paragraph without text.
  if (text.empty()) return;
  if (!Runs.empty() && Runs.back().Style == style) Runs.back().Text.append(text);
  else Runs.push_back(TRichRun{std::string(text), style});
}

std::string TRichParagraph::PlainText() const {
  std::string s;
  for (const TRichRun& r : Runs) s += r.Text;
  return s;
}

namespace RichText {

char UnicodeToCp1252(uint32_t code) {
  // In these ranges CP1252 and Unicode agree; only 0x80 to 0x9F needs the table, which is built on
  // the first call that gets past this line.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return char(code);
  static const auto high = [] {
    std::array<uint32_t, 32> h{};
    for (int i = 0; i < 32; ++i) h[size_t(i)] = HighCodePoint(i);
    return h;
  }();
  for (int i = 0; i < 32; ++i)
    if (high[size_t(i)] == code) return char(0x80 + i);
  return '?';
}

TRichDocument ReadRtf(std::string_view rtf, const TRichStyle& base, TAlignment baseAlign) {
  return TRtfParser(rtf, base, baseAlign).Run();
}

TRichDocument ReadPlain(std::string_view text, const TRichStyle& base, TAlignment align) {
  TRichDocument doc;
  for (const std::string& line : Text::SplitLines(std::string(text))) {
    TRichParagraph p;
    p.Alignment = align;
    // An empty line gets no run, so this style is what gives it a height.
    p.EndStyle = base;
    p.Append(line, base);
    doc.push_back(std::move(p));
  }
  return doc;
}

TRichDocument Read(std::string_view bytes, const TRichStyle& base, TAlignment align) {
  // substr shortens itself on input under five bytes, which then counts as plain text.
  if (bytes.substr(0, 5) == "{\\rtf") return ReadRtf(bytes, base, align);
  return ReadPlain(bytes, base, align);
}

}  // namespace RichText
