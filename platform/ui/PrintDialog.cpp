/*
 * Builds a modal box listing the PDF file and then the printers, and turns the selected row into a
 * print target. The info line and the confirmed target both come from Choice, so they follow the
 * same rule. Execute gathers the printers, runs the box and stores the target after an OK.
 */
#include "platform/ui/PrintDialog.h"

#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"

TPrintDialogTexts TPrintDialogTexts::ForLanguage(uint8_t language) {
  TPrintDialogTexts t;
  // Ok keeps its default here, and any other language value keeps all the defaults.
  if (language == 1) {
    t.Caption = "Drucken";
    t.PrintTo = "Drucken auf:";
    t.PdfFile = "PDF-Datei";
    t.SavedAs = "Speichern unter: ";
    t.Printer = "Drucker: ";
    t.Cancel = "Abbrechen";
  }
  return t;
}

TPrintDialogBox::TPrintDialogBox(const std::vector<std::string>& printers, const std::string& fileName,
                                 const TPrintDialogTexts& texts)
    : fileName_(fileName), texts_(texts) {
  Caption = texts_.Caption;
  SetBounds(0, 0, 340, 250);
  auto* head = new TbsSkinStdLabel(this);
  head->SetParent(this);
  head->Caption = texts_.PrintTo;
  head->SetBounds(12, CaptionHeight + 8, 0, 0);
  List = new TbsSkinListBox(this);
  List->SetParent(this);
  List->SetBounds(12, CaptionHeight + 26, Width - 24, 110);
  List->DefaultItemHeight = 18;
  List->Items.Add(texts_.PdfFile);
  for (const std::string& p : printers) List->Items.Add(p);
  // The default printer when there is one, else the file.
  List->SetItemIndex(printers.empty() ? 0 : 1);
  List->OnListBoxClick = [this] { ShowChoice(); };
  Info = new TbsSkinStdLabel(this);
  Info->SetParent(this);
  Info->SetBounds(12, List->Top + List->Height + 8, 0, 0);
  OkButton = new TbsSkinButton(this);
  OkButton->SetParent(this);
  OkButton->Caption = texts_.Ok;
  // With Width 340, OK spans 174 to 249 and Cancel 257 to 332, leaving gaps of 8.
  OkButton->SetBounds(Width - 2 * 83, Height - 37, 75, 25);
  OkButton->OnClick = [this] { ModalResult = mrOk; };
  CancelButton = new TbsSkinButton(this);
  CancelButton->SetParent(this);
  CancelButton->Caption = texts_.Cancel;
  CancelButton->SetBounds(Width - 83, Height - 37, 75, 25);
  CancelButton->OnClick = [this] { ModalResult = mrCancel; };
  // Without a loop that lets the user choose, nothing is printed; Return confirms as OK does.
  DefaultResult = mrCancel;
  ReturnResult = mrOk;
  // Reads List and writes Info, so it must come after both are set up; it fills the info line
  // before the first click.
  ShowChoice();
}

Printing::TPrintTarget TPrintDialogBox::Choice() const {
  Printing::TPrintTarget t;
  const int32_t i = List->ItemIndex();
  // Row 0 is the file, and a negative index falls back to it too. ShowChoice tells the cases apart
  // by whether Printer is empty.
  if (i > 0) t.Printer = List->Items[i];
  else t.FileName = fileName_;
  return t;
}

void TPrintDialogBox::ShowChoice() {
  const Printing::TPrintTarget t = Choice();
  Info->Caption = t.Printer.empty() ? texts_.SavedAs + fileName_ : texts_.Printer + t.Printer;
}

bool TbsSkinSmallPrintDialog::Execute(const std::string& documentName) {
  std::vector<std::string> printers;
  try {
    printers = Printing::Backend().Printers();
  } catch (const rtl::Error&) {
    // No print service: the file remains.
  }
  TPrintDialogBox box(printers, Printing::DefaultFileName(documentName), Texts);
  // Any other result leaves the previous target in place.
  if (Ui::ShowModal(box) != mrOk) return false;
  Printing::Target() = box.Choice();
  return true;
}
