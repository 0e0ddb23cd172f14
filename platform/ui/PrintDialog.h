// The print dialog: the system's printers and "PDF file" in a list, the file a PDF goes to,
// OK and Cancel. Confirming makes the choice the print target.
#pragma once
#include <string>
#include <vector>

#include "platform/sys/Printing.h"
#include "platform/ui/ModalBox.h"

class TbsSkinListBox;
class TbsSkinStdLabel;
class TbsSkinButton;

class TPrintDialogBox : public TModalBox {
 public:
  // Destinations: "PDF file" first, then the printers. FileName is where a PDF would go.
  TPrintDialogBox(const std::vector<std::string>& printers, const std::string& fileName);

  static constexpr const char* PdfFileItem = "PDF file";
  TbsSkinListBox* List = nullptr;
  TbsSkinStdLabel* Info = nullptr;
  TbsSkinButton* OkButton = nullptr;
  TbsSkinButton* CancelButton = nullptr;

  // The destination the list shows now.
  Printing::TPrintTarget Choice() const;

 private:
  void ShowChoice();
  std::string fileName_;
};

class TbsSkinSmallPrintDialog : public TComponent {
 public:
  explicit TbsSkinSmallPrintDialog(TComponent* owner = nullptr) : TComponent(owner) {}
  // Shows the dialog; true when the user confirmed, and the choice is then the print target.
  // DocumentName names the PDF file offered.
  bool Execute(const std::string& documentName = "Manual");
};
