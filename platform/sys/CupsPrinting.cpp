// The CUPS print back end: printers from cupsGetDests, jobs sent as PDF documents.
#include <cups/cups.h>

#include "platform/sys/Printing.h"
#include "rtl/Errors.h"

namespace {

class TCupsBackend final : public TPrintBackend {
 public:
  std::vector<std::string> Printers() override {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      // An instance is a saved set of options for a queue that is also listed plainly; keeping it
      // would show the same name twice.
      if (dests[i].instance != nullptr) continue;
      // Inserting at the front puts the default printer first wherever CUPS lists it.
      if (dests[i].is_default) names.insert(names.begin(), dests[i].name);
      else names.push_back(dests[i].name);
    }
    // The names were copied into strings, so the CUPS array can be released before they are
    // returned.
    cupsFreeDests(n, dests);
    return names;
  }

  void PrintPdf(const std::string& printer, const std::string& title,
                const std::vector<uint8_t>& pdf) override {
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
    // CUPS numbers jobs from 1 and returns 0 when it could not create one.
    if (job == 0) rtl::RaiseInOut(std::string("Printing failed: ") + cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
      // The job already exists at this point; without the cancel it would stay in the queue with
      // no document.
      cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
      rtl::RaiseInOut(std::string("Printing failed: ") + cupsLastErrorString());
    }
    const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data()),
                                              pdf.size()) == HTTP_STATUS_CONTINUE;
    // Called even after a failed write, because this ends the request and reads the server's
    // reply.
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    // IPP success codes run up to this one, so success with a remark, such as ignored attributes,
    // is not treated as an error.
    if (!written || status > IPP_STATUS_OK_EVENTS_COMPLETE)
      rtl::RaiseInOut(std::string("Printing failed: ") + cupsLastErrorString());
  }
};

}  // namespace

namespace Printing {

TPrintBackend& CupsBackend() {
  static TCupsBackend cups;
  return cups;
}

}  // namespace Printing
