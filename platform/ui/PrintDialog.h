// The print dialog: the system's printers and "PDF file" in a list, the file a PDF goes to,
// OK and Cancel. Confirming makes the choice the print target.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/Printing.h"
#include "platform/ui/ModalBox.h"

class TbsSkinListBox;
class TbsSkinStdLabel;
class TbsSkinButton;

// The dialog's words, in CP1252.
struct TPrintDialogTexts {
  std::string Caption = "Print";
  std::string PrintTo = "Print to:";
  std::string PdfFile = "PDF file";
  std::string SavedAs = "Saved as: ";
  std::string Printer = "Printer: ";
  std::string Ok = "OK";
  std::string Cancel = "Cancel";
  // The words of a game language: 0 English, 1 German (others English).
  static TPrintDialogTexts ForLanguage(uint8_t language);
};

class TPrintDialogBox : public TModalBox {
 public:
  // Destinations: the PDF file first, then the printers. FileName is where a PDF would go.
  TPrintDialogBox(const std::vector<std::string>& printers, const std::string& fileName,
                  const TPrintDialogTexts& texts = {});

  TbsSkinListBox* List = nullptr;
  TbsSkinStdLabel* Info = nullptr;
  TbsSkinButton* OkButton = nullptr;
  TbsSkinButton* CancelButton = nullptr;

  // The destination the list shows now.
  Printing::TPrintTarget Choice() const;

 private:
  void ShowChoice();
  std::string fileName_;
  TPrintDialogTexts texts_;
};

class TbsSkinSmallPrintDialog : public TComponent {
 public:
  explicit TbsSkinSmallPrintDialog(TComponent* owner = nullptr) : TComponent(owner) {}
  TPrintDialogTexts Texts;
  // Shows the dialog; true when the user confirmed, and the choice is then the print target.
  // DocumentName names the PDF file offered.
  bool Execute(const std::string& documentName = "Manual");
};
