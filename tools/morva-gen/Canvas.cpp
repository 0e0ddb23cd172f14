/*
 * Paints pictures on a float canvas and encodes them as BMP, JPEG or PNG bytes. A shape is a
 * signed distance function sampled at pixel centres: Cover turns the distance into coverage and
 * Over blends the colour, which is also how Draw and Glow put pixels down. Pixels hold straight
 * alpha, so scaling and blurring weight colours by alpha and divide it out again at the end. The
 * encoders build the whole file in memory, and Save alone writes to disk.
 */
#include "tools/morva-gen/Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/u_BmpFile.h"

namespace gen {

// Needs at least one stop. With three stops t = 0.75 scales to 1.5, which is halfway between stops
// 1 and 2. At t = 1 the index would be the last stop, with no partner to mix with, so it is held
// one lower and the fraction becomes 1.
TRgba Ramp(const std::vector<TRgba>& stops, float t) {
  if (stops.size() == 1) return stops[0];
  t = Clamp01(t) * float(stops.size() - 1);
  const size_t i = std::min(size_t(t), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], t - float(i));
}

TCanvas::TCanvas(int w, int h, TRgba fill) : W(w), H(h), Px(size_t(w) * size_t(h), fill) {}

// Since alpha is straight, the colours are weighted by what each layer contributes and divided by
// the total. A half-opaque colour over a half-opaque pixel gives sa = 0.5, da = 0.25 and a = 0.75,
// so the new colour counts for two thirds.
void TCanvas::Over(int x, int y, const TRgba& c, float k) {
  if (!Inside(x, y)) return;
  const float sa = Clamp01(c.a * k);
  if (sa <= 0) return;
  TRgba& d = At(x, y);
  const float da = d.a * (1 - sa);
  const float a = sa + da;
  if (a <= 0) {
    d = TRgba{};
    return;
  }
  d.r = (c.r * sa + d.r * da) / a;
  d.g = (c.g * sa + d.g * da) / a;
  d.b = (c.b * sa + d.b * da) / a;
  d.a = a;
}

void TCanvas::Fill(const std::function<TRgba(float, float)>& f) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) At(x, y) = f(float(x) + 0.5f, float(y) + 0.5f);
}

// The box is cut to the canvas and excludes x1 and y1. Coverage is 0.5 on the outline and reaches
// 0 half a pixel outside it, so a box drawn too tight cuts off the soft edge.
void TCanvas::Shape(const std::function<float(float, float)>& sdf, const TRgba& c, int x0, int y0, int x1,
                    int y1) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, W), y1 = std::min(y1, H);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float k = Cover(sdf(float(x) + 0.5f, float(y) + 0.5f));
      if (k > 0) Over(x, y, c, k);
    }
}

void TCanvas::ShapeF(const std::function<float(float, float)>& sdf, const std::function<TRgba(float, float)>& c,
                     int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, W), y1 = std::min(y1, H);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      const float k = Cover(sdf(fx, fy));
      // The colour function is only called for pixels the shape touches.
      if (k > 0) Over(x, y, c(fx, fy), k);
    }
}

// Over skips pixels outside the canvas, so the position may be negative or run past the edge.
void TCanvas::Draw(const TCanvas& src, int x, int y, float k) {
  for (int sy = 0; sy < src.H; ++sy)
    for (int sx = 0; sx < src.W; ++sx) Over(x + sx, y + sy, src.At(sx, sy), k);
}

// Alpha is copied too, so transparent source pixels erase what was there.
void TCanvas::Put(const TCanvas& src, int x, int y) {
  for (int sy = 0; sy < src.H; ++sy)
    for (int sx = 0; sx < src.W; ++sx)
      if (Inside(x + sx, y + sy)) At(x + sx, y + sy) = src.At(sx, sy);
}

// Parts of the rectangle outside this canvas stay transparent.
TCanvas TCanvas::Crop(int x, int y, int w, int h) const {
  TCanvas c(w, h);
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx)
      if (Inside(x + cx, y + cy)) c.At(cx, cy) = At(x + cx, y + cy);
  return c;
}

// Sizes that don't divide evenly lose the remainder: 5 columns halved give 2, and the fifth is
// ignored.
TCanvas TCanvas::Down(int f) const {
  TCanvas c(W / f, H / f);
  const float n = float(f * f);
  for (int y = 0; y < c.H; ++y)
    for (int x = 0; x < c.W; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          const TRgba& p = At(x * f + i, y * f + j);
          // Weighting by alpha keeps the colour of transparent pixels out of the average. One
          // opaque red pixel and three empty ones give pure red at alpha 0.25, because colour is
          // divided by the alpha sum but alpha by the pixel count.
          r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
      c.At(x, y) = a > 0 ? TRgba{r / a, g / a, b / a, a / n} : TRgba{};
    }
  return c;
}

// Each target pixel averages the source area it covers. From 3 columns to 2, the first target
// spans 0 to 1.5 and takes column 0 with weight 1 and column 1 with weight 0.5. Doubling the size
// simply repeats pixels.
TCanvas TCanvas::Resized(int w, int h) const {
  TCanvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Area average of the source pixels under the target pixel.
      const float sx0 = float(x) * float(W) / float(w), sx1 = float(x + 1) * float(W) / float(w);
      const float sy0 = float(y) * float(H) / float(h), sy1 = float(y + 1) * float(H) / float(h);
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      // The extra limit against H guards against rounding that would push the end past the last
      // row.
      for (int sy = int(sy0); sy < int(std::ceil(sy1)) && sy < H; ++sy)
        for (int sx = int(sx0); sx < int(std::ceil(sx1)) && sx < W; ++sx) {
          const float wx = std::min(sx1, float(sx + 1)) - std::max(sx0, float(sx));
          const float wy = std::min(sy1, float(sy + 1)) - std::max(sy0, float(sy));
          const float k = wx * wy;
          const TRgba& p = At(sx, sy);
          r += p.r * p.a * k, g += p.g * p.a * k, b += p.b * p.a * k, a += p.a * k, n += k;
        }
      c.At(x, y) = a > 0 ? TRgba{r / a, g / a, b / a, a / n} : TRgba{};
    }
  return c;
}

// Each pass blurs rows from a into b, then columns from b back into a, so the result is in a.
// Colour spreads up to three times the radius, and the canvas does not grow, so a shape needs that
// much margin.
TCanvas TCanvas::Blurred(int radius) const {
  // Premultiplied for the passes.
  std::vector<TRgba> a(Px.size()), b(Px.size());
  for (size_t i = 0; i < Px.size(); ++i) a[i] = TRgba{Px[i].r * Px[i].a, Px[i].g * Px[i].a, Px[i].b * Px[i].a, Px[i].a};
  const float n = float(2 * radius + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        TRgba s{};
        for (int k = -radius; k <= radius; ++k) {
          const int xx = x + k;
          // Neighbours outside count as transparent because the divisor stays n. With radius 1, an
          // opaque pixel on the left edge drops to 2/3 in the first row pass.
          if (xx < 0 || xx >= W) continue;
          const TRgba& p = a[size_t(y) * size_t(W) + size_t(xx)];
          s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
        }
        b[size_t(y) * size_t(W) + size_t(x)] = TRgba{s.r / n, s.g / n, s.b / n, s.a / n};
      }
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        TRgba s{};
        for (int k = -radius; k <= radius; ++k) {
          const int yy = y + k;
          if (yy < 0 || yy >= H) continue;
          const TRgba& p = b[size_t(yy) * size_t(W) + size_t(x)];
          s.r += p.r, s.g += p.g, s.b += p.b, s.a += p.a;
        }
        a[size_t(y) * size_t(W) + size_t(x)] = TRgba{s.r / n, s.g / n, s.b / n, s.a / n};
      }
  }
  TCanvas c(W, H);
  // Back to straight alpha; nearly empty pixels are cleared instead of being divided by almost
  // zero.
  for (size_t i = 0; i < Px.size(); ++i)
    c.Px[i] = a[i].a > 1e-6f ? TRgba{a[i].r / a[i].a, a[i].g / a[i].a, a[i].b / a[i].a, a[i].a} : TRgba{};
  return c;
}

TCanvas TCanvas::Glow(int radius, const TRgba& c, float strength) const {
  TCanvas blur = Blurred(radius);
  TCanvas out(W, H);
  // Only the blur's alpha is used; the colour comes from c, whose own alpha is replaced. A
  // strength above 1 widens the solid part, as the result is clamped.
  for (size_t i = 0; i < Px.size(); ++i) out.Px[i] = WithAlpha(c, Clamp01(blur.Px[i].a * strength));
  out.Draw(*this, 0, 0);
  return out;
}

void TCanvas::Flatten(const TRgba& bg) {
  for (TRgba& p : Px) p = TRgba{bg.r + (p.r - bg.r) * p.a, bg.g + (p.g - bg.g) * p.a, bg.b + (p.b - bg.b) * p.a, 1};
}

namespace {
// Clamping first keeps the result within 0..255, so the shifts in Argb can't spill into the next
// channel. 0.5 becomes 128.
uint32_t Byte(float v) { return uint32_t(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

std::vector<uint32_t> TCanvas::Argb() const {
  std::vector<uint32_t> out(Px.size());
  for (size_t i = 0; i < Px.size(); ++i) {
    const TRgba& p = Px[i];
    out[i] = (Byte(p.a) << 24) | (Byte(p.r) << 16) | (Byte(p.g) << 8) | Byte(p.b);
  }
  return out;
}

float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// qx and qy measure how far the point lies beyond a box shrunk by the radius. Outside, the hypot
// rounds the corners; inside, the larger negative value is the depth. At the centre of a box with
// half sizes 10 and 5 and no radius this gives -5.
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float l = dx * dx + dy * dy;
  // Clamping t to the end points gives round caps, and a segment of zero length becomes a circle.
  const float t = l > 0 ? Clamp01((px * dx + py * dy) / l) : 0;
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// The list holds x, y pairs and needs at least one point. The nearest edge gives the squared
// distance, with a single root taken at the end, and the parity of edge crossings gives the sign.
float SdPolygon(float x, float y, const std::vector<float>& v) {
  const size_t n = v.size() / 2;
  float d = (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]);
  bool inside = false;
  // j trails i and starts at the last point, so the outline closes without repeating the first.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
    const float wx = x - v[2 * i], wy = y - v[2 * i + 1];
    const float l = ex * ex + ey * ey;
    const float t = l > 0 ? Clamp01((wx * ex + wy * ey) / l) : 0;
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // All true or all false means the edge crosses the point's height to its right. For (1, 1) in
    // the square (0,0) (2,0) (2,2) (0,2) only the edge at x = 2 does, so the point is inside.
    // Pairing >= with < counts a corner shared by two edges once.
    const bool c1 = y >= v[2 * i + 1], c2 = y < v[2 * j + 1], c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}

// Outer and inner points alternate, 36 degrees apart for n = 5. As y grows downwards, the minus
// before the cosine makes the first point face up at angle 0. The outline is rebuilt on each call,
// so a tight box in Shape saves work.
float SdStar(float x, float y, float cx, float cy, float r, float ri, int n, float angle) {
  std::vector<float> v;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = angle + float(i) * 3.14159265f / float(n);
    const float rr = (i % 2) ? ri : r;
    v.push_back(cx + rr * std::sin(a));
    v.push_back(cy - rr * std::cos(a));
  }
  return SdPolygon(x, y, v);
}

std::string Bmp24(const TCanvas& c) {
  BmpFile::TImage img{c.W, c.H, c.Argb()};
  const std::vector<uint8_t> b = BmpFile::Write24(img);
  return std::string(b.begin(), b.end());
}

// Expects w * h bytes, top row first. The headers are written field by field, low byte first, so
// neither struct padding nor the machine's byte order matters.
std::string BmpGrey8(const std::vector<uint8_t>& v, int w, int h) {
  std::string s;
  auto put = [&s](uint32_t x, int n) {
    for (int i = 0; i < n; ++i) s.push_back(char((x >> (8 * i)) & 255));
  };
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
  const uint32_t stride = (uint32_t(w) + 3) & ~3u;
  const uint32_t offset = 14 + 40 + 256 * 4;
  s += "BM";
  put(offset + stride * uint32_t(h), 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(uint32_t(w), 4);
  put(uint32_t(h), 4);
  put(1, 2);
  put(8, 2);
  put(0, 4);
  put(stride * uint32_t(h), 4);
  put(0, 4);
  put(0, 4);
  put(256, 4);
  put(0, 4);
  // Palette entry i is grey level i, so a pixel's index is its brightness.
  for (uint32_t i = 0; i < 256; ++i) put(i | (i << 8) | (i << 16), 4);
  // A positive height in the header means the rows are stored from the bottom up.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) s.push_back(char(v[size_t(y) * size_t(w) + size_t(x)]));
    for (uint32_t p = uint32_t(w); p < stride; ++p) s.push_back(0);
  }
  return s;
}

std::string AlphaMask(const TCanvas& c) {
  std::vector<uint8_t> v(c.Px.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(Byte(c.Px[i].a));
  return BmpGrey8(v, c.W, c.H);
}

std::string Jpeg(const TCanvas& c, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = JDIMENSION(c.W);
  cinfo.image_height = JDIMENSION(c.H);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above and would overwrite quality settings
  // made earlier, so this order matters.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Takes an extra pass to fit the Huffman tables to the picture: a smaller file with the same
  // pixels.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(c.W) * 3);
  // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < c.W; ++x) {
      const TRgba& p = c.At(x, y);
      row[size_t(x) * 3] = uint8_t(Byte(p.r));
      row[size_t(x) * 3 + 1] = uint8_t(Byte(p.g));
      row[size_t(x) * 3 + 2] = uint8_t(Byte(p.b));
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The buffer and its size are final only after jpeg_finish_compress. libjpeg leaves the buffer
  // to the caller, so it is copied and then freed here.
  std::string s(reinterpret_cast<char*>(mem), size);
  free(mem);
  return s;
}

namespace {

uint32_t Crc(const std::string& s, size_t from) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  // PNG's CRC-32 starts with all bits set and is inverted at the end. The cast to uint8_t keeps
  // bytes above 127 from being sign-extended into the sum.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < s.size(); ++i) c = table[(c ^ uint8_t(s[i])) & 255] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 255));
}

// The length counts the data alone while the checksum also covers the type: IHDR says 13 but sums
// 17 bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, uint32_t(data.size()));
  std::string c = type;
  c += data;
  png += c;
  Be32(png, Crc(c, 0));
}

}  // namespace

std::string Png(const TCanvas& c) {
  // Stored (uncompressed) deflate blocks: large but simple, and only for looking at.
  std::string raw;
  for (int y = 0; y < c.H; ++y) {
    // Each row starts with its filter type; 0 means the bytes are stored unchanged.
    raw.push_back(0);
    for (int x = 0; x < c.W; ++x) {
      const TRgba& p = c.At(x, y);
      raw.push_back(char(Byte(p.r)));
      raw.push_back(char(Byte(p.g)));
      raw.push_back(char(Byte(p.b)));
    }
  }
  std::string z = "\x78\x01";
  // Adler-32 of the uncompressed bytes, which zlib expects after the blocks. A single byte 97
  // makes both sums 98, giving 0x00620062.
  uint32_t s1 = 1, s2 = 0;
  for (char ch : raw) {
    s1 = (s1 + uint8_t(ch)) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  // A stored block has a 16-bit length, so 100000 bytes split into 65535 and 34465. The i == 0
  // case still writes one empty final block for an empty canvas.
  for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - i);
    z.push_back(i + n >= raw.size() ? 1 : 0);
    z.push_back(char(n & 255));
    z.push_back(char(n >> 8));
    // The length is repeated with its bits inverted, which decoders check.
    z.push_back(char(~n & 255));
    z.push_back(char((~n >> 8) & 255));
    z.append(raw, i, n);
    if (i + n >= raw.size()) break;
  }
  // The checksum is big-endian, unlike the block lengths.
  Be32(z, (s2 << 16) | s1);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, uint32_t(c.W));
  Be32(ihdr, uint32_t(c.H));
  // The explicit length keeps the zero bytes. The first two values mean 8 bits per channel and
  // plain RGB.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

void Save(const std::string& out, const std::string& name, const std::string& bytes) {
  std::string rel = name;
  // Outside Windows a backslash is an ordinary character in a file name, so without this no
  // folders would be made.
  std::replace(rel.begin(), rel.end(), '\\', '/');
  const std::filesystem::path p = std::filesystem::path(out) / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  // A failed open leaves the stream in its failed state through the write, so one check reports
  // both.
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace gen
