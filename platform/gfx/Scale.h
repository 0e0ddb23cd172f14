// A bilinear scale of a frame into a box of another size, done a part at a time: only the
// output pixels whose filter reaches a changed part of the frame are made again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/Types.h"

class TFrameScaler {
 public:
  // Scales frames of SrcW x SrcH into BoxW x BoxH; cheap when nothing changed.
  void Prepare(int32_t srcW, int32_t srcH, int32_t boxW, int32_t boxH);
  int32_t BoxWidth() const { return boxW_; }
  int32_t BoxHeight() const { return boxH_; }
  // The output pixels (box coordinates) that Changed (frame coordinates) reaches.
  TRect Reach(const TRect& changed) const;
  // Writes the output pixels Part (box coordinates) of Src, opaque, into Dst, where Dst points
  // at Part's top-left pixel and rows are DstPitch pixels apart.
  void Scale(const uint32_t* src, const TRect& part, uint32_t* dst, size_t dstPitch) const;

 private:
  int32_t srcW_ = 0, srcH_ = 0, boxW_ = 0, boxH_ = 0;
  // Per output column and row: the source index and the weight of the next one (0..256).
  std::vector<int32_t> col_, row_;
  std::vector<uint16_t> colW_, rowW_;
  mutable std::vector<uint32_t> upper_, lower_;  // source rows scaled across, for Scale
};
