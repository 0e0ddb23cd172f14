// A small PDF writer: pages of text in the standard Helvetica faces with WinAnsi encoding
// (CP1252 bytes go in unchanged) and straight lines. Coordinates are points from the page's
// top-left corner; the writer turns them into PDF's bottom-up ones.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Font.h"

class TPdfWriter {
 public:
  // A4 by default.
  explicit TPdfWriter(double pageWidth = 595.28, double pageHeight = 841.89)
      : width_(pageWidth), height_(pageHeight) {}

  void NewPage();
  int32_t PageCount() const { return int32_t(pages_.size()); }

  // One line of CP1252 text with its baseline starting at (X, Baseline).
  void Text(double x, double baseline, double size, bool bold, bool italic, TColor color,
            const std::string& cp1252);
  void Line(double x1, double y1, double x2, double y2, double width, TColor color);

  // The whole file. Title goes into the document information.
  std::vector<uint8_t> Finish(const std::string& title) const;

 private:
  std::string& Page();
  double width_, height_;
  std::vector<std::string> pages_;  // content streams
};

namespace Pdf {

// A PDF string literal of CP1252 bytes: brackets and backslashes escaped, other bytes outside
// printable ASCII written as octal.
std::string Literal(const std::string& cp1252);

}  // namespace Pdf
