// A font engine for the tests: fixed metrics from the point size, nothing drawn. A character is
// half the pixel height wide (rounded up); lines are a quarter taller than the pixel height.
#pragma once
#include "platform/text/Text.h"

class TFixedMetrics final : public TTextEngine {
 public:
  TTextSize Extent(const TFont& font, const std::string& utf8) override {
    const int32_t px = Text::PointsToPixels(font.Size);
    int32_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return TTextSize{chars * ((px + 1) / 2), LineSpacing(font)};
  }
  int32_t LineSpacing(const TFont& font) override {
    const int32_t px = Text::PointsToPixels(font.Size);
    return px + (px + 3) / 4;
  }
  void Draw(TBitmap32&, int32_t, int32_t, const TRect&, const TFont&, const std::string&) override {}
};
