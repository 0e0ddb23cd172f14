// The start screen: a picture, up to three text blocks, four buttons and the language choice,
// all placed by a layout file of "Splash\".
#pragma once
#include "rtl/Classes.h"
#include <cstdint>
#include <string>

#include "platform/app/Forms.h"

class TImage;
class TbsSkinStdLabel;
class TbsSkinButton;
class TbsSkinComboBox;

namespace SplashUnit {

struct TSplashVars {
  std::string SplashMode;       // layout key now shown, kept for the language change
};
extern TSplashVars Vars;
void ResetVars();

}  // namespace SplashUnit

class TSplashForm : public TForm {
 public:
  explicit TSplashForm(TComponent* owner = nullptr);

  TImage* Image1 = nullptr;
  TbsSkinStdLabel* Label1 = nullptr;
  TbsSkinStdLabel* Label2 = nullptr;
  TbsSkinStdLabel* Label3 = nullptr;
  TbsSkinButton* Button1 = nullptr;
  TbsSkinButton* Button3 = nullptr;
  TbsSkinButton* Button4 = nullptr;
  TbsSkinButton* Button5 = nullptr;
  TbsSkinComboBox* ComboBox1 = nullptr;
  // The start-screen font ("MS Sans Serif", 11 pixels, bold).
  TFont DialogFont;
  std::string Link2;

  void ApplyLayout(const std::string& Key, bool LoadPicture);
  // The layout's values from its lines; ApplyLayout names the file and line of an error.
  void ApplyLayoutLines(const rtl::TStringList& list, bool LoadPicture);
  void LoadSplashPicture(const std::string& Name);
  void DrawRandomOverlay(uint8_t Count, uint16_t X, uint16_t Y);
  void ApplyDialogFont();

  void Button1Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void ComboBox1Change();

  // The layout file of Key for the current language.
  static std::string LayoutFileName(const std::string& Key);
  static std::string PictureFileName(const std::string& Name);
};
