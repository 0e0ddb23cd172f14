// Where printed documents go: the system's printers through a print back end (CUPS unless a
// test installs another), or a PDF file. The print dialog chooses; printing uses the choice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TPrintBackend {
 public:
  virtual ~TPrintBackend() = default;
  // Names of the printers; the default one first.
  virtual std::vector<std::string> Printers() = 0;
  // Hands a PDF document to a printer; the in/out error when it is refused.
  virtual void PrintPdf(const std::string& printer, const std::string& title,
                        const std::vector<uint8_t>& pdf) = 0;
};

namespace Printing {

// The back end in use; without one installed, CUPS.
void SetBackend(TPrintBackend* backend);
TPrintBackend& Backend();
// The back end set, nullptr while CUPS serves.
TPrintBackend* InstalledBackend();
TPrintBackend& CupsBackend();

struct TPrintTarget {
  // A printer's name; empty means a PDF file.
  std::string Printer;
  // The file a PDF is saved to when Printer is empty.
  std::string FileName;
};
TPrintTarget& Target();

// A file name for a document in the user's documents folder (else home, else the working
// folder), made from the title without characters that do not belong in a file name.
std::string DefaultFileName(const std::string& title);

// Sends a PDF to the chosen target: the printer through the back end, or the file (written to
// a temporary file beside it and renamed, the file-create error when that fails).
void Deliver(const std::string& title, const std::vector<uint8_t>& pdf);

}  // namespace Printing
