// Bitmap layers over a scene: each shows its bitmap in a float location rectangle,
// stretched nearest-neighbour when the sizes differ, in the order the layers were made.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap32.h"
#include "platform/gfx/Damage.h"
#include "rtl/Types.h"

struct TFloatRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TFloatRect&, const TFloatRect&) = default;
};

inline TFloatRect FloatRect(float l, float t, float r, float b) { return TFloatRect{l, t, r, b}; }

class TLayerCollection;

// Made by TLayerCollection::Add and owned by the collection; deleting a layer takes it
// out of its collection.
class TBitmapLayer {
 public:
  ~TBitmapLayer();
  TBitmapLayer(const TBitmapLayer&) = delete;
  TBitmapLayer& operator=(const TBitmapLayer&) = delete;

  // The layer's image; its draw mode and master alpha say how it is painted.
  TBitmap32 Bitmap;
  TFloatRect Location;
  bool Visible = true;

  TLayerCollection* Collection() const { return collection_; }
  // The pixels the location covers: each side rounded to the nearest, ties to even;
  // empty for a location that is not finite.
  TRect DestRect() const;
  // Paints the layer with the location's origin at Origin of Dst, nothing outside Clip.
  void Paint(TBitmap32& dst, TPoint origin, const TRect& clip) const;

 private:
  friend class TLayerCollection;
  explicit TBitmapLayer(TLayerCollection* collection) : collection_(collection) {}
  // How the layer looked when its damage was last taken.
  struct TLook {
    bool Shown = false;
    TRect Dest;
    TDrawMode Mode = dmOpaque;
    uint8_t Alpha = 255;
    friend bool operator==(const TLook&, const TLook&) = default;
  };
  TLook Look() const;
  TLayerCollection* collection_;
  TLook taken_;
};

class TLayerCollection {
 public:
  TLayerCollection() = default;
  ~TLayerCollection();
  TLayerCollection(const TLayerCollection&) = delete;
  TLayerCollection& operator=(const TLayerCollection&) = delete;

  // A new layer on top of the others: visible, empty bitmap, empty location.
  TBitmapLayer* Add();
  int32_t Count() const { return int32_t(items_.size()); }
  // Bottom first; the list-index error outside 0..Count-1.
  TBitmapLayer* Items(int32_t i) const;
  int32_t IndexOf(const TBitmapLayer* layer) const;
  // Frees every layer.
  void Clear();
  // Paints the visible layers bottom to top.
  void Paint(TBitmap32& dst, TPoint origin, const TRect& clip) const;
  // Adds what the layers changed on screen since the last call (shown, hidden, moved, faded,
  // drawn on, freed, reordered) to Out, in location coordinates.
  void TakeDamage(TDamage& out);

 private:
  friend class TBitmapLayer;
  std::vector<TBitmapLayer*> items_;  // owned
  TDamage gone_;  // where freed layers were shown
  std::vector<const TBitmapLayer*> order_;  // the order when damage was last taken
};

// Draws all of Source stretched to Dest (nearest-neighbour, pixel centres sampled) onto Dst,
// nothing outside Clip, in Mode with opacity M.
void StretchBitmap(const TBitmap32& source, TBitmap32& dst, const TRect& dest, const TRect& clip,
                   TDrawMode mode, uint8_t m);
