// The main window: the scene the game is drawn on, the skinned panel of the in-window menu with
// its fixed controls, the frame loop (the application's idle handler), the menu toggle with the
// pause clock, the key, mouse and control handlers, and the orderly shut-down.
#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/app/Forms.h"
#include "platform/app/Image32.h"
#include "platform/text/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinCheckRadioBox.h"
#include "platform/ui/SkinHint.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "platform/ui/SkinMessage.h"
#include "platform/ui/SkinPanel.h"
#include "platform/ui/SkinRichEdit.h"
#include "platform/ui/SkinScrollBar.h"
#include "platform/ui/SkinTrackBar.h"
#include "shell/u_PanelMenu.h"
#include "shell/u_ShellState.h"

// The skinned frame and its stored skin: our controls draw their own look, so these only hold
// the window's place in the component list.
class TbsBusinessSkinForm : public TComponent {
 public:
  using TComponent::TComponent;
};
class TbsSkinData : public TComponent {
 public:
  using TComponent::TComponent;
};
class TbsCompressedStoredSkin : public TComponent {
 public:
  using TComponent::TComponent;
};
// A font dialog that is never shown: its font is the window's dialog font.
class TbsSkinFontDialog : public TComponent {
 public:
  using TComponent::TComponent;
  TFont Font;
};

// The window's hint popup: quiet while the page shows hints in its status line (HintsToLabel),
// so a hint shows once.
class TPageHint : public THintDisplay {
 public:
  TbsSkinHint* Popup = nullptr;
  void ActivateHint(TControl& top, int32_t x, int32_t y, const std::string& text) override;
  void HideHint() override;
};

class TMainForm : public TForm {
 public:
  // Makes every component, attaches the handlers and runs FormCreate.
  explicit TMainForm(TComponent* owner);
  ~TMainForm() override;

  // Components, in creation order.
  TImage32* Scene = nullptr;
  TbsSkinExPanel* MenuPanel = nullptr;
  TImage* MenuImage = nullptr;
  TbsSkinStdLabel* Label1 = nullptr;
  TbsSkinStdLabel* Label2 = nullptr;
  TbsSkinStdLabel* Label3 = nullptr;
  TbsSkinStdLabel* Label4 = nullptr;
  TbsSkinStdLabel* Label5 = nullptr;
  TImage* Image1 = nullptr;
  TbsSkinButton* Button1 = nullptr;
  TbsSkinButton* Button2 = nullptr;
  TbsSkinButton* Button3 = nullptr;
  TbsSkinButton* Button4 = nullptr;
  TbsSkinButton* Button5 = nullptr;
  TbsSkinButton* Button6 = nullptr;
  TbsSkinListBox* ListBox1 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox1 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox2 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox3 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox4 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox5 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox6 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox7 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox8 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox9 = nullptr;
  TbsSkinCheckRadioBox* CheckRadioBox10 = nullptr;
  TbsSkinTrackBar* Trackbar1 = nullptr;
  TbsSkinRichEdit* RichEdit1 = nullptr;
  TbsSkinScrollBar* ScrollBar1 = nullptr;
  TbsBusinessSkinForm* bsBusinessSkinForm1 = nullptr;
  TbsSkinData* bsSkinData1 = nullptr;
  TbsCompressedStoredSkin* bsCompressedStoredSkin1 = nullptr;
  TbsSkinMessage* bsSkinMessage1 = nullptr;
  TbsSkinHint* bsSkinHint1 = nullptr;
  TbsSkinFontDialog* bsSkinFontDialog1 = nullptr;
  TbsSkinSmallPrintDialog* PrintDialog1 = nullptr;

  // The buttons and boxes by number ([0] unused).
  std::array<TbsSkinButton*, 7> Buttons{};
  std::array<TbsSkinCheckRadioBox*, 11> CheckRadioBoxes{};

  // Window, frame loop and shut-down.
  void FormCreate();
  void AppIdle(bool& Done);
  void ToggleMenu(bool FirstStart);
  void UpdatePauseClock();
  // A level is loaded and can be played.
  static bool LevelLoaded();
  void QuitGame();
  void FormCloseQuery(bool& CanClose);
  void ApplyDialogFont();
  void ApplyCursorMode(uint8_t Mode);
  // QuitGame has run: no frame, key, click or page runs any more.
  bool Quitting() const { return quitting_; }
  // The first error the shut-down met (its other steps ran all the same); null when none.
  std::exception_ptr QuitError() const { return quitError_; }

  // Switches between full screen and the framed window with no frame running meanwhile, then
  // runs Rebuild (a page laid out again; may be empty). The idle handler is put back also when
  // the switch or the rebuild fails; the error then passes on.
  void SwitchDisplayMode(const std::function<void()>& Rebuild);
  // The idle handler on or off.
  void InstallIdle();
  void RemoveIdle();

  // Keys.
  void FormKeyDown(uint16_t& Key, TShiftState Shift);
  void FormKeyUp(uint16_t& Key, TShiftState Shift);
  // The scene's mouse, in scene pixels.
  void SceneMouseMove(int32_t X, int32_t Y);
  void SceneMouseDown(TMouseButton Button, int32_t X, int32_t Y);
  void SceneMouseUp(TMouseButton Button, int32_t X, int32_t Y);
  // The menu controls; Sender is the control that fired.
  void Button1Click(TComponent* Sender);
  void Label1Click(TComponent* Sender);
  void Button1MouseEnter(TComponent* Sender);
  void Button1MouseLeave(TComponent* Sender);
  void CheckRadioBox1MouseEnter(TComponent* Sender);
  void CheckRadioBox1MouseLeave(TComponent* Sender);
  void ListBox1MouseEnter(TComponent* Sender);
  void ListBox1MouseLeave(TComponent* Sender);
  void CheckRadioBox1Click(TComponent* Sender);
  void CheckRadioBox1MouseDown(TComponent* Sender);
  void ListBox1ListBoxClick(TComponent* Sender);
  void Trackbar1Change(TComponent* Sender);
  void Trackbar1MouseDown(TComponent* Sender);
  void Trackbar1MouseUp(TComponent* Sender);

 private:
  void CreateComponents();
  void AttachHandlers();
  void WireGame();
  void UnwireGame();
  void ChooseStartSet();
  // The name typed on the name-entry keys; true when the key handler ends there.
  bool TypeName(uint16_t Key, TShiftState Shift);

  TPageHint pageHint_;
  bool quitting_ = false;
  bool layersMade_ = false;
  std::exception_ptr quitError_;
};

// The main window once it is made; nullptr before and after.
extern TMainForm* MainForm;

namespace MainUnit {
// The character a name-entry key appends; 0 for none.
uint8_t NameKeyChar(uint16_t Key, TShiftState Shift);
// A menu button's number split into target page and action; the range error outside 0 to 255.
struct TButtonTag {
  uint8_t Target = 0;
  uint8_t Action = 0;
};
TButtonTag DecodeButtonTag(int32_t Tag);
// The volume text: game text line 0 followed by line 1 for 0, else by Volume / 2.55 rounded
// and "%".
std::string VolumeText(int32_t Volume);
}  // namespace MainUnit
