// Cover patterns: what the player cuts away. Tiled, with enough relief that every claimed
// cell shows against it.
#pragma once
#include <cstdint>

#include "tools/morva-gen/Canvas.h"

namespace gen {

enum class TCoverStyle { Hex, Diamond, Scales, Circuit, Waves, Bricks };

// A W x H cover in the colours Base (the tiles) and Accent (their seams and highlights).
TCanvas CoverPattern(int w, int h, TCoverStyle style, const TRgba& base, const TRgba& accent, uint32_t seed);

}  // namespace gen
