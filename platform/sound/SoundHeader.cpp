#include "platform/sound/SoundHeader.h"

#include <cstring>

namespace SoundHeader {

namespace {

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }
bool Is(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool SaneFormat(uint32_t channels, uint32_t rate) {
  return (channels == 1 || channels == 2) && rate >= kMinRate && rate <= kMaxRate;
}

// RIFF "WAVE": the RIFF length is the file's length (the sound library reads on past it), its
// chunks tile it exactly, and it holds one sane "fmt " chunk followed by one "data" chunk.
bool WavAccepted(const uint8_t* d, size_t n) {
  if (n < 12 || !Is(d, "RIFF") || !Is(d + 8, "WAVE")) return false;
  const uint64_t end = 8 + uint64_t(U32(d + 4));
  if (end != n && end + 1 != n) return false;
  bool fmt = false, data = false;
  uint64_t pos = 12;
  while (pos + 8 <= end) {
    const uint8_t* chunk = d + pos;
    const uint64_t len = U32(chunk + 4);
    if (pos + 8 + len > end) return false;
    if (Is(chunk, "fmt ")) {
      if (fmt || data || len < 16 || !SaneFormat(U16(chunk + 10), U32(chunk + 12))) return false;
      fmt = true;
    } else if (Is(chunk, "data")) {
      if (!fmt || data) return false;
      data = true;
    }
    pos += 8 + len + (len & 1);
  }
  return data && pos >= end;
}

// The first Ogg page, which begins the stream and holds the whole Vorbis identification header.
bool OggAccepted(const uint8_t* d, size_t n) {
  if (n < 27 || !Is(d, "OggS") || d[4] != 0 || (d[5] & 0x02) == 0) return false;
  const size_t segments = d[26];
  if (27 + segments > n) return false;
  size_t body = 0, first = 0;
  bool firstEnded = false;
  for (size_t i = 0; i < segments; ++i) {
    const uint8_t lace = d[27 + i];
    body += lace;
    if (!firstEnded) first += lace;
    if (lace < 255) firstEnded = true;
  }
  const size_t start = 27 + segments;
  if (!firstEnded || first != 30 || start + body > n) return false;
  const uint8_t* id = d + start;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || U32(id + 7) != 0) return false;
  if (!SaneFormat(id[11], U32(id + 12))) return false;
  const uint32_t small = id[28] & 0x0F, large = id[28] >> 4;
  return small >= 6 && small <= large && large <= 13 && (id[29] & 1) != 0;
}

}  // namespace

bool Accepted(const uint8_t* data, size_t size) {
  if (data == nullptr) return false;
  return WavAccepted(data, size) || OggAccepted(data, size);
}

}  // namespace SoundHeader
