/*
 * Keeps the chosen print target and sends a finished PDF there. The target is shared state: the
 * caller fills it in through Target(), and a later Deliver reads it, with a printer name taking
 * precedence over a file name. Failures are raised as errors, not returned.
 */
#include "platform/sys/Printing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "rtl/Errors.h"

namespace {

struct TPrintingVars {
  TPrintBackend* Backend = nullptr;
  Printing::TPrintTarget Target;
};
TPrintingVars Vars;

}  // namespace

namespace Printing {

void SetBackend(TPrintBackend* backend) { Vars.Backend = backend; }
TPrintBackend* InstalledBackend() { return Vars.Backend; }
// Decided on each call, so setting nullptr brings CUPS back at once.
TPrintBackend& Backend() { return Vars.Backend != nullptr ? *Vars.Backend : CupsBackend(); }
TPrintTarget& Target() { return Vars.Target; }

std::string DefaultFileName(const std::string& title) {
  namespace fs = std::filesystem;
  std::string name;
  // Drops bytes outside printable ASCII too, so accented letters vanish. "../Plan: A" becomes
  // "..Plan A", and trimming the leading dots leaves "Plan A", which is neither hidden nor a path.
  for (unsigned char c : title)
    if (c >= 32 && c != '/' && c != '\\' && c != ':' && c != '*' && c != '?' && c != '"' &&
        c != '<' && c != '>' && c != '|' && c < 127)
      name += char(c);
  while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(0, 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) name = "Document";
  fs::path dir = ".";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
    std::error_code ec;
    dir = fs::path(home);
    // The overload with an error code does not throw; if the folder cannot be examined, the home
    // folder is used.
    if (fs::is_directory(dir / "Documents", ec)) dir /= "Documents";
  }
  return (dir / (name + ".pdf")).string();
}

void Deliver(const std::string& title, const std::vector<uint8_t>& pdf) {
  const TPrintTarget& t = Vars.Target;
  if (!t.Printer.empty()) {
    Backend().PrintPdf(t.Printer, title, pdf);
    return;
  }
  namespace fs = std::filesystem;
  const std::string file = t.FileName.empty() ? DefaultFileName(title) : t.FileName;
  // Being in the same folder keeps the rename within one file system, where it replaces an older
  // file in a single step.
  const std::string tmp = file + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) rtl::RaiseFileCreate(file);
    out.write(reinterpret_cast<const char*>(pdf.data()), std::streamsize(pdf.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the test has to follow it.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      rtl::RaiseFileCreate(file);
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    // Overwrites the rename's error code, which has already done its work. The error names the
    // wanted file, not the temporary one.
    fs::remove(tmp, ec);
    rtl::RaiseFileCreate(file);
  }
}

}  // namespace Printing
