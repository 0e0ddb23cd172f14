// A print back end for the tests: a fixed list of printers, and every job kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/Printing.h"

class TRecordingPrinters final : public TPrintBackend {
 public:
  struct TJob {
    std::string Printer, Title;
    std::vector<uint8_t> Pdf;
  };
  std::vector<std::string> Names = {"Office", "Basement"};
  std::vector<TJob> Jobs;

  std::vector<std::string> Printers() override { return Names; }
  void PrintPdf(const std::string& printer, const std::string& title, const std::vector<uint8_t>& pdf) override {
    Jobs.push_back(TJob{printer, title, pdf});
  }
};
