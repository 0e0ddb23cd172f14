// A font as the program describes it: Windows face name, size in points, style, colour.
#pragma once
#include <cstdint>
#include <string>

using TColor = uint32_t;  // Windows colour $00BBGGRR; $80xxxxxx are system colours

struct TFont {
  std::string Name = "Arial";  // Windows face name; Liberation Sans stands in
  int32_t Size = 8;            // points at 96 dpi
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = 0;            // Windows colour
  friend bool operator==(const TFont&, const TFont&) = default;
};

struct TTextSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TTextSize&, const TTextSize&) = default;
};
