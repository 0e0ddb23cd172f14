// The skinned window frame: a rim round the client area and a caption bar above it, in the
// look of the skinned panels, with the caption in the form's caption font. No border icons.
#pragma once
#include "platform/app/Forms.h"

namespace SkinFrame {

class TSkinFramePainter final : public TFramePainter {
 public:
  void PaintFrame(TBitmap32& surface, const TRect& client, const std::string& caption, const TFont& font,
                  bool active) override;
};

// Every form with a frame of its own draws it in our skin from now on; Uninstall leaves
// frames to the system again.
void Install();
void Uninstall();

}  // namespace SkinFrame
