// The loading picture shown while the main window is built: a borderless window, centred.
#pragma once
#include "platform/app/Forms.h"

class TImage;

class TVeryFirstSplash : public TForm {
 public:
  explicit TVeryFirstSplash(TComponent* owner = nullptr);

  TImage* Image1 = nullptr;

  void FormCreate();
  // "Splash\Start-l<language>.K7G" when it exists, else "Splash\Start.K7G".
  static std::string PictureFileName();
};
