/*
 * Builds a borderless window around one picture picked by the language number: the constructor
 * makes the image control, then FormCreate fills it and fits the window to it.
 */
#include "shell/WhileLoadingForm.h"

#include "data/u_ConvJPGBMP.h"
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "platform/ui/Image.h"
#include "rtl/DataFolder.h"

TVeryFirstSplash::TVeryFirstSplash(TComponent* owner) : TForm(owner) {
  SetBorderStyle(TBorderStyle::bsNone);
  Width = 350;
  Height = 240;
  SetPosition(TPosition::poDefaultPosOnly);
  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetParent(this);
  Image1->SetAutoSize(true);
  Image1->Enabled = false;
  DoCreate([this] { FormCreate(); });
}

std::string TVeryFirstSplash::PictureFileName() {
  const std::string own = "Splash\\Start-l" + std::to_string(TGlobal::Vars.Language) + ".K7G";
  return rtl::DataFolder::FileExists(own) ? own : std::string("Splash\\Start.K7G");
}

void TVeryFirstSplash::FormCreate() {
  auto stream = TEncrypt::LoadNewStream(PictureFileName(), 1, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
  TConvJpgBmp::JpgStreamToBmpStream(*stream);
  Image1->LoadFromStream(*stream);
  // The order counts: the picture gives the client size, and the centring reads that size back. A
  // 350 x 240 picture on a 1024 x 768 screen goes to 337, 264.
  SetClientWidth(Image1->Width);
  SetClientHeight(Image1->Height);
  Left = (Screen->Width() - ClientWidth()) / 2;
  Top = (Screen->Height() - ClientHeight()) / 2;
}
