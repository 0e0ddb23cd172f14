// Rich text as the rich edit holds it: paragraphs of styled runs, read from RTF or plain lines,
// and laid out into lines for a given width by any font metrics (screen pixels or PDF points).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

struct TRichStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int32_t HalfPoints = 16;  // font size in half points
  TColor Color = 0;         // Windows colour
  friend bool operator==(const TRichStyle&, const TRichStyle&) = default;
};

// Text is CP1252; a tab is '\t', a line break inside the paragraph '\n'.
struct TRichRun {
  std::string Text;
  TRichStyle Style;
};

struct TRichParagraph {
  TAlignment Alignment = TAlignment::taLeftJustify;
  std::vector<TRichRun> Runs;
  TRichStyle EndStyle;  // the style at the paragraph's end; sizes an empty paragraph
  // Appends text, joining it to the last run when the style is the same.
  void Append(std::string_view text, const TRichStyle& style);
  std::string PlainText() const;
};

using TRichDocument = std::vector<TRichParagraph>;

namespace RichText {

// Reads RTF: groups, \par, \line, \tab, \b, \i, \ul, \fs, \cf with \colortbl, \qc/\ql/\qr,
// \plain, \pard, \'hh, \u with \uc, the common typographic symbols; every other destination
// (font table, style sheet, info, pictures, headers, \*...) is skipped. Base is the style that
// \plain returns to and \cf0 means; BaseAlign the alignment of \pard.
TRichDocument ReadRtf(std::string_view rtf, const TRichStyle& base, TAlignment baseAlign);
// Plain text: one paragraph per line (CR LF, CR or LF).
TRichDocument ReadPlain(std::string_view text, const TRichStyle& base, TAlignment align);
// RTF when the bytes begin with "{\rtf", else plain text.
TRichDocument Read(std::string_view bytes, const TRichStyle& base, TAlignment align);
// A Unicode code point as one CP1252 byte; '?' for what CP1252 lacks.
char UnicodeToCp1252(uint32_t code);

}  // namespace RichText

// Font metrics for the layout, in the layout's unit.
class TRichMeasure {
 public:
  virtual ~TRichMeasure() = default;
  virtual double Width(const TRichStyle& style, const std::string& text) = 0;
  // Distance from one line's top to the next one's.
  virtual double LineHeight(const TRichStyle& style) = 0;
  // Distance from a line's top to the baseline.
  virtual double Ascent(const TRichStyle& style) = 0;
  double TabStop = 48;
};

struct TRichFragment {
  double X = 0;
  double Width = 0;
  std::string Text;
  TRichStyle Style;
};

struct TRichLine {
  double Top = 0;
  double Height = 0;
  double Ascent = 0;
  std::vector<TRichFragment> Fragments;
};

namespace RichText {

// Wraps every paragraph at word boundaries into Width (a word wider than Width is cut),
// aligns each line and stacks the lines from 0.
std::vector<TRichLine> Layout(const TRichDocument& doc, double width, TRichMeasure& measure);

}  // namespace RichText
