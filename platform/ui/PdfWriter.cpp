/*
 * Collects each page's drawing operators as text and assembles them into a complete PDF file. Text
 * and Line append to the last page, opening one if there is none, and subtract y from the page
 * height to turn it around. Finish works on a copy of the pages, so it can be called again after
 * more drawing.
 */
#include "platform/ui/PdfWriter.h"

#include <cstdio>

namespace {

// Fixed notation, since PDF numbers have no exponent form. Trailing zeros go: 12.50 becomes 12.5,
// 3.00 becomes 3, and -0.001 comes out as 0.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Red sits in the lowest byte, so 0x000000FF with "rg" gives "1 0 0 rg". The operator "rg" sets
// the fill colour for text, "RG" the stroke colour for lines.
std::string Rgb(TColor c, const char* op) {
  return Num((c & 0xFF) / 255.0) + " " + Num(((c >> 8) & 0xFF) / 255.0) + " " +
         Num(((c >> 16) & 0xFF) / 255.0) + " " + op + "\n";
}

constexpr const char* FontNames[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                      "Helvetica-BoldOblique"};

}  // namespace

namespace Pdf {

std::string Literal(const std::string& s) {
  std::string out = "(";
  for (unsigned char c : s) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 32 || c > 126) {
      char buf[8];
      // Writing all three digits keeps a digit that follows in the text out of the code; byte 0xE9
      // becomes \351.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + ")";
}

}  // namespace Pdf

void TPdfWriter::NewPage() { pages_.emplace_back(); }

std::string& TPdfWriter::Page() {
  if (pages_.empty()) NewPage();
  return pages_.back();
}

void TPdfWriter::Text(double x, double baseline, double size, bool bold, bool italic, TColor color,
                      const std::string& cp1252) {
  // Gives 1 to 4 in the order of FontNames; bold with italic is 4, Helvetica-BoldOblique.
  const int font = (bold ? 1 : 0) + (italic ? 2 : 0) + 1;
  Page() += "BT\n/F" + std::to_string(font) + " " + Num(size) + " Tf\n" + Rgb(color, "rg") +
            Num(x) + " " + Num(height_ - baseline) + " Td\n" + Pdf::Literal(cp1252) + " Tj\nET\n";
}

void TPdfWriter::Line(double x1, double y1, double x2, double y2, double width, TColor color) {
  Page() += Rgb(color, "RG") + Num(width) + " w\n" + Num(x1) + " " + Num(height_ - y1) + " m " +
            Num(x2) + " " + Num(height_ - y2) + " l S\n";
}

std::vector<uint8_t> TPdfWriter::Finish(const std::string& title) const {
  std::vector<std::string> pages = pages_;
  if (pages.empty()) pages.emplace_back();  // a document has at least one page
  // Objects: 1 catalog, 2 page tree, 3 info, 4..7 fonts, then a page and its content per page.
  std::vector<std::string> objs;
  std::string kids;
  // Object numbers follow from the order of the push_back calls, and the references are written
  // out ahead of them. Page i is object 8 + 2 * i with its content right after, so the second page
  // is 10 and its content 11. Another object before the pages would shift all of these.
  const size_t firstPage = 8;
  for (size_t i = 0; i < pages.size(); ++i) kids += std::to_string(firstPage + 2 * i) + " 0 R ";
  objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objs.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                 " /MediaBox [0 0 " + Num(width_) + " " + Num(height_) + "] >>");
  objs.push_back("<< /Title " + Pdf::Literal(title) + " /Producer (Morva Lek) >>");
  for (const char* name : FontNames)
    objs.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name +
                   " /Encoding /WinAnsiEncoding >>");
  for (size_t i = 0; i < pages.size(); ++i) {
    objs.push_back("<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 4 0 R /F2 5 0 R "
                   "/F3 6 0 R /F4 7 0 R >> >> /Contents " +
                   std::to_string(firstPage + 2 * i + 1) + " 0 R >>");
    // Length covers the content alone. What Text and Line append ends in a newline, so endstream
    // starts on its own line.
    objs.push_back("<< /Length " + std::to_string(pages[i].size()) + " >>\nstream\n" + pages[i] +
                   "endstream");
  }
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objs.size(); ++i) {
    // Taken before the object is appended, as the cross-reference table needs the byte where it
    // begins.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objs.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char buf[24];
    // An entry must be exactly 20 bytes long, which is why a space precedes the newline.
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    out += buf;
  }
  out += "trailer\n<< /Size " + std::to_string(objs.size() + 1) +
         " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return std::vector<uint8_t>(out.begin(), out.end());
}
