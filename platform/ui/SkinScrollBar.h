// Skinned vertical scroll bar: arrows at both ends, a track and a thumb whose length shows
// PageSize against the range. Position runs from Min to Max; OnChange runs on every change.
#pragma once
#include "platform/ui/SkinControl.h"

class TbsSkinScrollBar : public TbsSkinControl {
 public:
  explicit TbsSkinScrollBar(TComponent* owner = nullptr) : TbsSkinControl(owner) {
    SkinDataName = "vscrollbar";
    Width = 16;
  }

  static constexpr int32_t ArrowSize = 16;
  int32_t SmallChange = 1;
  int32_t LargeChange = 10;

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t PageSize() const { return page_; }
  int32_t Position() const { return pos_; }
  // Range and page at once; the position is clamped into the range without an event.
  void SetParams(int32_t min, int32_t max, int32_t pageSize);
  // Clamped into Min..Max; OnChange when it changes.
  void SetPosition(int32_t value);

  TNotifyEvent OnChange;

  // The thumb in local coordinates.
  TRect ThumbRect() const;

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  void MouseDown(TMouseButton button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseUp(TMouseButton button, int32_t x, int32_t y) override;
  void MouseWheel(int32_t delta) override;

 private:
  int32_t TrackLength() const { return Height - 2 * ArrowSize; }
  int32_t min_ = 0, max_ = 100, page_ = 10, pos_ = 0;
  bool dragging_ = false;
  int32_t dragOffset_ = 0;
};
