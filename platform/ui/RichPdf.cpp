/*
 * Turns a rich document into PDF bytes: RichText::Layout breaks it into lines measured in points,
 * and Render walks down these lines, writing text and underlines. Layout knows nothing of pages,
 * so the page breaks are made here, between whole lines. PrintDocument passes the finished bytes
 * to Printing.
 */
#include "platform/ui/RichPdf.h"

#include "platform/sys/Helvetica.h"
#include "platform/ui/PdfWriter.h"
#include "platform/sys/Printing.h"
#include "platform/ui/SkinColors.h"

namespace RichPdf {

namespace {
double Size(const TRichStyle& s) { return s.HalfPoints / 2.0; }
}  // namespace

double THelveticaMeasure::Width(const TRichStyle& s, const std::string& text) {
  // TextWidth counts in thousandths of the font size: 500 at 16 half points gives 500 * 8 / 1000 =
  // 4 points.
  return Helvetica::TextWidth(text.data(), text.size(), s.Bold) * Size(s) / 1000.0;
}
double THelveticaMeasure::LineHeight(const TRichStyle& s) { return Size(s) * 1.2; }
double THelveticaMeasure::Ascent(const TRichStyle& s) { return Size(s) * 0.86; }

std::vector<uint8_t> Render(const TRichDocument& doc, const std::string& title) {
  THelveticaMeasure m;
  const std::vector<TRichLine> lines = RichText::Layout(doc, PageWidth - 2 * Margin, m);
  TPdfWriter pdf(PageWidth, PageHeight);
  pdf.NewPage();
  double y = Margin;
  for (const TRichLine& line : lines) {
    // The second test keeps a line taller than the text area from leaving an empty page before it.
    if (y + line.Height > PageHeight - Margin && y > Margin) {
      pdf.NewPage();
      y = Margin;
    }
    const double baseline = y + line.Ascent;
    for (const TRichFragment& f : line.Fragments) {
      // Paper is white: the screen's system colours become their printed look.
      const TColor color = Skin::ToRgb(f.Style.Color);
      pdf.Text(Margin + f.X, baseline, Size(f.Style), f.Style.Bold, f.Style.Italic, color, f.Text);
      if (f.Style.Underline) {
        const double u = baseline + Size(f.Style) * 0.12;
        pdf.Line(Margin + f.X, u, Margin + f.X + f.Width, u, Size(f.Style) * 0.06, color);
      }
    }
    y += line.Height;
  }
  return pdf.Finish(title);
}

void PrintDocument(const TRichDocument& doc, const std::string& title) {
  Printing::Deliver(title, Render(doc, title));
}

}  // namespace RichPdf
