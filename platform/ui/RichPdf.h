// Rich text on A4 pages as a PDF, in the Helvetica faces; the rich edit's printing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace RichPdf {

constexpr double PageWidth = 595.28, PageHeight = 841.89, Margin = 56.7;  // 2 cm margins

// Helvetica metrics in points.
class THelveticaMeasure : public TRichMeasure {
 public:
  THelveticaMeasure() { TabStop = 36; }
  double Width(const TRichStyle& style, const std::string& text) override;
  double LineHeight(const TRichStyle& style) override;
  double Ascent(const TRichStyle& style) override;
};

// The document laid out on as many pages as it needs (at least one).
std::vector<uint8_t> Render(const TRichDocument& doc, const std::string& title);
// Renders and hands the PDF to the chosen print target.
void PrintDocument(const TRichDocument& doc, const std::string& title);

}  // namespace RichPdf
