// The scene control: a 32-bit bitmap at its top-left, scale 1, with bitmap layers above it.
// Painting composes bitmap and visible layers into the surface it is given; the back end
// paints the form tree into one frame per idle call and presents that frame.
#pragma once
#include <cstdint>

#include "platform/app/Controls.h"
#include "platform/gfx/Bitmap32.h"
#include "platform/gfx/Layers.h"

class TImage32 : public TControl {
 public:
  explicit TImage32(TComponent* owner = nullptr) : TControl(owner) {}

  TBitmap32 Bitmap;
  TLayerCollection Layers;

  // Sizes the bitmap to the control; its pixels are kept when the size already fits and
  // cleared to ClearColor only when DoClear asks for it.
  void SetupBitmap(bool doClear = false, TColor32 clearColor = 0xFF000000);

  // Updates nest; a change notice given inside one waits for the outermost EndUpdate.
  // An EndUpdate without a BeginUpdate is ignored.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  int32_t UpdateCount() const { return updateCount_; }
  // The change notice: runs OnChange now, or at the end of the update under way.
  void Changed();
  // Asks for a repaint; runs OnInvalidate.
  void Invalidate();
  // A repaint was asked for since the last paint.
  bool Invalidated() const { return invalidated_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnInvalidate;

  // Composes the bitmap (made opaque) and the visible layers, bottom to top, at Origin of
  // Surface, within the control's bounds; the part the bitmap does not cover is black.
  void Paint(TBitmap32& surface, TPoint origin) override;
  // Outside its bitmap the scene is filled black.
  bool PaintsOpaque() const override { return true; }
  // What was drawn on the bitmap and what the layers changed; the scene repaints only that.
  void Look(TLookKey& key) const override;
  void TakeDamage(TDamage& out) override;
  // One frame the size of the control, composed on its own (headless and for tests).
  void Compose(TBitmap32& frame);

 private:
  int32_t updateCount_ = 0;
  bool changedInUpdate_ = false;
  bool invalidated_ = true;
};

// Keeps BeginUpdate and EndUpdate balanced for a scope, also when it is left by an error.
class TSceneUpdate {
 public:
  explicit TSceneUpdate(TImage32& scene) : scene_(scene) { scene_.BeginUpdate(); }
  ~TSceneUpdate() { scene_.EndUpdate(); }
  TSceneUpdate(const TSceneUpdate&) = delete;
  TSceneUpdate& operator=(const TSceneUpdate&) = delete;

 private:
  TImage32& scene_;
};
