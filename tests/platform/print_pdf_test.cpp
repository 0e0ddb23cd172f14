/*
 * Checks the path from rich text to PDF and on to a printer or a file. The helpers read the PDF as
 * plain text: they count pages, collect the shown strings and follow the cross-reference table.
 * The first tests render a manual and probe the writer and the Helvetica widths directly. The
 * PrintTarget tests drive the print dialog with simulated mouse clicks; the dialog stores its
 * choice in the global Printing::Target(), which a later Print call then uses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/MouseRouter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sys/Helvetica.h"
#include "platform/ui/PdfWriter.h"
#include "platform/sys/Printing.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/RichPdf.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinRichEdit.h"
#include "tests/support/ErrorKind.h"

namespace {

std::string AsText(const std::vector<uint8_t>& pdf) { return std::string(pdf.begin(), pdf.end()); }

int PageCount(const std::string& pdf) {
  int n = 0;
  // The trailing space keeps the page tree's /Type /Pages from being counted, so the writer must
  // put a space after /Page.
  for (size_t p = pdf.find("/Type /Page "); p != std::string::npos; p = pdf.find("/Type /Page ", p + 1)) ++n;
  return n;
}

// The strings shown with Tj, in order, unescaped.
std::vector<std::string> Shown(const std::string& pdf) {
  std::vector<std::string> out;
  for (size_t p = pdf.find(") Tj"); p != std::string::npos; p = pdf.find(") Tj", p + 1)) {
    // Searches back from the show operator to the opening of its string; the 5 added below is the
    // length of that pattern. This works because the page content is stored uncompressed.
    size_t open = pdf.rfind(" Td\n(", p);
    if (open == std::string::npos) continue;
    std::string s;
    for (size_t i = open + 5; i < p; ++i) {
      if (pdf[i] != '\\') {
        s += pdf[i];
      } else if (pdf[i + 1] >= '0' && pdf[i + 1] <= '7') {
        // Three octal digits stand for one byte: \374 becomes 0xFC. Skipping 3 here plus the
        // loop's own step passes the backslash and all the digits.
        s += char(std::stoi(pdf.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        s += pdf[++i];
      }
    }
    out.push_back(s);
  }
  return out;
}

// Every xref entry points at the start of its object.
void ExpectValidXref(const std::string& pdf) {
  // The number after the last startxref is the byte offset of the table; 10 is the length of the
  // keyword with its newline.
  const size_t start = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  ASSERT_EQ(pdf.compare(start, 5, "xref\n"), 0);
  std::istringstream in(pdf.substr(start + 5));
  int first = 0, count = 0;
  in >> first >> count;
  ASSERT_GT(count, 1);
  std::string off, gen, kind;
  in >> off >> gen >> kind;  // the free entry
  // The count includes the free entry for object 0, so real objects run from 1 to count - 1.
  // Offsets are zero-padded decimals, which stoul reads in base 10.
  for (int obj = 1; obj < count; ++obj) {
    in >> off >> gen >> kind;
    const std::string head = std::to_string(obj) + " 0 obj";
    EXPECT_EQ(pdf.compare(std::stoul(off), head.size(), head), 0) << "object " << obj;
  }
}

// A centred bold heading in 18 points (\fs36 counts half points), then enough 12-point paragraphs
// to overflow one page. The last line has coloured, underlined text and CP1252 escapes for u
// umlaut, sharp s and the euro sign.
std::string ManualRtf() {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                    "\\qc\\b\\fs36 Morva Lek (manual)\\b0\\par\\ql\\fs24 ";
  for (int i = 1; i <= 60; ++i) rtf += "Paragraph " + std::to_string(i) + " of the manual\\par ";
  rtf += "\\cf1\\ul Gr\\'fc\\'dfe\\ul0\\cf0  \\'80 5\\par}";
  return rtf;
}

TEST(PrintPdf, TwoPageManual) {
  TbsSkinRichEdit edit;
  const std::string rtf = ManualRtf();
  rtl::TMemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  edit.Lines.LoadFromStream(stream);
  // Added after loading, so it must come out as the very last string in the PDF.
  edit.Lines.Add("Sound System:");
  const std::string pdf = AsText(RichPdf::Render(edit.Document(), "Morva Lek"));
  EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.4");
  EXPECT_EQ(PageCount(pdf), 2);
  EXPECT_NE(pdf.find("/Count 2 "), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Morva Lek)"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding"), std::string::npos);
  ExpectValidXref(pdf);
  const std::vector<std::string> shown = Shown(pdf);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Morva Lek (manual)");
  EXPECT_EQ(shown[1], "Paragraph 1 of the manual");
  // Joins the strings with newlines, so a match below has to lie within a single shown string and
  // cannot span two.
  const std::string all = [&] { std::string s; for (auto& t : shown) s += t + "\n"; return s; }();
  EXPECT_NE(all.find("Paragraph 60 of the manual"), std::string::npos);
  EXPECT_NE(all.find("Gr\xFC\xDF" "e"), std::string::npos);  // CP1252 bytes as WinAnsi codes
  EXPECT_NE(all.find("\x80 5"), std::string::npos);
  EXPECT_EQ(shown.back(), "Sound System:");
  // The second page starts with the paragraph that no longer fitted on the first.
  const size_t page2 = pdf.find("stream", pdf.find("/Type /Page ", pdf.find("/Type /Page ") + 1));
  // Searching from the second page object to its content stream relies on the writer placing that
  // stream after the page. Finding the prefix at position 0 shows that the page begins with a
  // whole paragraph.
  EXPECT_EQ(Shown(pdf.substr(page2)).front().rfind("Paragraph ", 0), 0u);
}

TEST(PrintPdf, WriterBasics) {
  // Brackets and backslashes get a backslash, while other bytes outside printable ASCII become
  // three octal digits: 0xFC is \374 and a newline \012.
  EXPECT_EQ(Pdf::Literal("a(b)\\c\xFC\n"), "(a\\(b\\)\\\\c\\374\\012)");
  // An empty document is still one page.
  const std::string empty = AsText(TPdfWriter().Finish(""));
  EXPECT_EQ(PageCount(empty), 1);
  ExpectValidXref(empty);
  // Helvetica widths of a few known glyphs.
  EXPECT_EQ(Helvetica::TextWidth("Hello", 5, false), 722 + 556 + 222 + 222 + 556);
  EXPECT_EQ(Helvetica::Width('a', true), 556);
  EXPECT_EQ(Helvetica::Width(0xFC, false), 556);  // u diaeresis as u
  EXPECT_EQ(Helvetica::Width(0xED, false), 278);  // i acute is wider than i
}

class PrintTarget : public testing::Test {
 protected:
  // The print target and the modal runner are global, so both are reset here; otherwise a choice
  // made in one test would carry over into the next.
  void TearDown() override {
    Printing::Target() = {};
    Ui::SetModalRunner(nullptr);
  }
  // The user picks list row Row and presses the button with Caption.
  static void Choose(int32_t row, const std::string& caption) {
    // Row and caption are captured by value because the runner is called later, from Execute, when
    // this function has already returned. It stays installed until another one replaces it, and it
    // expects a print dialog: the cast throws for any other box.
    Ui::SetModalRunner([row, caption](TModalBox& box) {
      auto& dlg = dynamic_cast<TPrintDialogBox&>(box);
      TMouseRouter router(box);
      // The click height is worked out from the list's own item height, so the row is hit whatever
      // the font makes that height. Row 0 is the PDF file; the printers follow from row 1.
      const int32_t y = dlg.List->Top + 1 + row * dlg.List->DefaultItemHeight + 3;
      router.Down(TMouseButton::mbLeft, dlg.List->Left + 5, y);
      router.Up(TMouseButton::mbLeft, dlg.List->Left + 5, y);
      // Any caption other than OK presses Cancel.
      TbsSkinButton* b = caption == "OK" ? dlg.OkButton : dlg.CancelButton;
      router.Down(TMouseButton::mbLeft, b->Left + 3, b->Top + 3);
      router.Up(TMouseButton::mbLeft, b->Left + 3, b->Top + 3);
    });
  }
  // Every job as printer|title|pages.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> out;
    for (const TRecordingPrinters::TJob& j : scope.printers.Jobs)
      out.push_back(j.Printer + "|" + j.Title + "|" +
                    std::to_string(PageCount(std::string(j.Pdf.begin(), j.Pdf.end()))));
    return out;
  }
  THeadlessScope scope;
};

TEST_F(PrintTarget, DialogChoosesPrinterOrCancels) {
  TbsSkinSmallPrintDialog dialog;
  TbsSkinRichEdit edit;
  edit.Lines.Add("One line");
  // Headless, without a modal loop: nothing is confirmed.
  EXPECT_FALSE(dialog.Execute());
  // Row 2 is the second printer, which the check on the target below identifies as Basement.
  Choose(2, "OK");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(Printing::Target().Printer, "Basement");
  edit.Print("Morva Lek");
  EXPECT_EQ(Jobs(), std::vector<std::string>{"Basement|Morva Lek|1"});
  // Cancel keeps the earlier choice.
  Choose(1, "Cancel");
  // The runner does select row 1 before pressing Cancel, so this shows that a selection reaches
  // the target only through OK.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(Printing::Target().Printer, "Basement");
}

TEST_F(PrintTarget, PdfFileIsWrittenWhole) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "morva-print-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
  const fs::path dir = mkdtemp(tmpl.data());
  // Copied into a string because the pointer from getenv may become invalid once setenv changes
  // the variable.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.c_str(), 1);
  // The default name is built from HOME, now the temporary folder, and the title without
  // characters such as colon, slash and question mark. A title with nothing left falls back to
  // Document.
  EXPECT_EQ(Printing::DefaultFileName("Morva: Lek/1?"), (dir / "Morva Lek1.pdf").string());
  EXPECT_EQ(Printing::DefaultFileName("//"), (dir / "Document.pdf").string());

  TbsSkinSmallPrintDialog dialog;
  Choose(0, "OK");
  ASSERT_TRUE(dialog.Execute("Morva Lek"));
  // An empty printer name means that the output goes to the target's file, so Print must record no
  // printer job.
  EXPECT_TRUE(Printing::Target().Printer.empty());
  TbsSkinRichEdit edit;
  edit.Lines.Add("Saved, not printed");
  edit.Print("Morva Lek");
  EXPECT_TRUE(scope.printers.Jobs.empty());
  std::ifstream in(dir / "Morva Lek.pdf", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_NE(bytes.find("(Saved, not printed) Tj"), std::string::npos);
  // No partial file may remain beside the finished one.
  EXPECT_FALSE(fs::exists(dir / "Morva Lek.pdf.part"));
  // A folder that does not exist: the file-create error.
  Printing::Target().FileName = (dir / "missing" / "x.pdf").string();
  // The target is global, so changing its file name is enough to send the next Print to a folder
  // that cannot be written.
  EXPECT_EQ(KindOf([&] { edit.Print("Morva Lek"); }), rtl::ErrorKind::FileCreate);
  setenv("HOME", oldHome.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
