// Skinned message boxes: a caption, the message in lines and a row of buttons.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/ModalBox.h"

enum class TMsgButton : uint8_t { mbOK, mbCancel, mbYes, mbNo };

class TbsSkinMessage : public TComponent {
 public:
  explicit TbsSkinMessage(TComponent* owner = nullptr) : TComponent(owner) {}

  bool UseSkinFont = false;
  TFont DefaultFont;
  TFont DefaultButtonFont;

  // Shows the message modally; returns the result of the button pressed (mrOk, ...).
  int32_t MessageDlg(const std::string& caption, const std::string& text,
                     const std::vector<TMsgButton>& buttons = {TMsgButton::mbOK});
  // The box MessageDlg shows, laid out and sized, for a caller that runs it itself.
  void BuildBox(TModalBox& box, const std::string& caption, const std::string& text,
                const std::vector<TMsgButton>& buttons) const;
};
