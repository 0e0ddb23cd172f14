// The picture control: shows a bitmap at its top-left. With AutoSize it takes the picture's
// size; a picture larger than a fixed-size box is scaled down to fit it, keeping its aspect.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ui/SkinControl.h"
#include "rtl/Classes.h"

class TImage : public TUiControl {
 public:
  explicit TImage(TComponent* owner = nullptr) : TUiControl(owner) {}

  // Written directly it takes effect at the next paint; SetAutoSize applies it at once.
  bool AutoSize = false;
  // The picture's bitmap; drawing into it changes what the control shows. Call PictureChanged
  // after changing its size so that AutoSize follows at once.
  TBitmap32& Bitmap() { return bitmap_; }
  const TBitmap32& Bitmap() const { return bitmap_; }

  // BMP bytes (the image-decode error on bad bytes; the picture is then unchanged).
  void LoadFromBmp(const uint8_t* data, size_t size);
  // BMP bytes from the stream's position to its end.
  void LoadFromStream(rtl::TMemoryStream& stream);
  // A decoded picture (a JPEG turned into a bitmap, for one).
  void Assign(const TBitmap32& picture);
  void SetAutoSize(bool on);
  void PictureChanged();

  void Look(TLookKey& key) const override;
  // Drawing on the picture repaints the control.
  void TakeDamage(TDamage& out) override;
  void Paint(TBitmap32& surface, TPoint origin) override;

 private:
  TBitmap32 bitmap_;
};
