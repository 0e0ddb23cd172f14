#include "game/u_Graph_Gr32.h"

#include "data/u_ConvJPGBMP.h"
#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "game/u_Game.h"
#include "rtl/Classes.h"
#include "rtl/Errors.h"

namespace {

constexpr TColor32 KeyColor = 0xFFFF00FF;  // magenta

TImage32& Scene() {
  if (TGame::Vars.Scene == nullptr) rtl::RaiseGame("The scene does not exist yet.");
  return *TGame::Vars.Scene;
}

// Reads the file into Stream, unscrambles it with the key of its name as written, and turns
// JPEG bytes into bitmap bytes.
void ReadImage(const std::string& name, rtl::TMemoryStream& stream) {
  rtl::InFile(name, [&] {
    TEncrypt::LoadIntoStream(name, 1, stream, TEncrypt::Vars.ScrambleBase, TFileLimits::Picture);
    if (!name.empty() && (name.back() == 'G' || name.back() == 'g')) TConvJpgBmp::JpgStreamToBmpStream(stream);
  });
}

// The grey image whose intensity becomes an alpha channel.
TBitmap32 LoadMask(const std::string& alphaName, rtl::TMemoryStream& stream) {
  ReadImage(alphaName, stream);
  TBitmap32 mask;
  rtl::InFile(alphaName, [&] { mask.LoadFromBmp(stream.Memory(), stream.Size()); });
  mask.MasterAlpha = 255;
  return mask;
}

// Shared by bitmaps and layers: decodes the bitmap bytes in stream into bmp, then sets how it
// draws: opaque, or blended with a grey mask's intensity as its alpha (alphaName, by default the
// file's name with "a" before the extension); with colorKey, blended with magenta see-through.
void FillFromStream(TBitmap32& bmp, rtl::TMemoryStream& stream, const std::string& fileName, bool useAlpha,
                    bool colorKey, const std::string& alphaName) {
  rtl::InFile(fileName, [&] { bmp.LoadFromBmp(stream.Memory(), stream.Size()); });
  bmp.MasterAlpha = 255;
  if (useAlpha) {
    IntensityToAlpha(bmp, LoadMask(alphaName.empty() ? TGraphGr32::DefaultAlphaName(fileName) : alphaName, stream));
    bmp.DrawMode = dmBlend;
  } else {
    bmp.DrawMode = dmOpaque;
  }
  if (colorKey) {
    bmp.DrawMode = dmBlend;
    ChromaKey(bmp, KeyColor);
  }
}

}  // namespace

namespace TGraphGr32 {

std::string DefaultAlphaName(const std::string& fileName) {
  const size_t n = fileName.size();
  // With fewer than four characters n - 4 would wrap around, so the "a" simply goes in front:
  // "x.b" gives "ax.b".
  if (n < 4) return "a" + fileName;
  return fileName.substr(0, n - 4) + "a" + fileName.substr(n - 4);
}

void SetupScene() { Scene().SetupBitmap(false, 0xFF000000); }

void LoadBitmap(const std::string& fileName, std::unique_ptr<TBitmap32>& bmp, bool useAlpha, bool colorKey,
                const std::string& alphaName) {
  rtl::TMemoryStream stream;
  ReadImage(fileName, stream);
  // Made only after the read, so a missing file leaves the caller's pointer as it was.
  if (!bmp) bmp = std::make_unique<TBitmap32>();
  FillFromStream(*bmp, stream, fileName, useAlpha, colorKey, alphaName);
}

void LoadLayer(const std::string& fileName, TBitmapLayer& layer, bool useAlpha, bool colorKey,
               const std::string& alphaName) {
  rtl::TMemoryStream stream;
  ReadImage(fileName, stream);
  FillFromStream(layer.Bitmap, stream, fileName, useAlpha, colorKey, alphaName);
}

void LoadAlpha(TBitmap32& bmp, const std::string& alphaName) {
  rtl::TMemoryStream stream;
  // The mask loads before bmp is touched, so a failed load leaves bmp unchanged.
  const TBitmap32 mask = LoadMask(alphaName, stream);
  bmp.MasterAlpha = 255;
  IntensityToAlpha(bmp, mask);
  bmp.DrawMode = dmBlend;
}

void DrawTempButton() {
  TImage32& scene = Scene();
  const uint8_t language = TGlobal::Vars.Language;
  if (language > 1)
    rtl::RaiseGame("The next-picture button exists for languages 0 and 1 only, not " +
                   std::to_string(language) + ".");
  std::unique_ptr<TBitmap32> button = std::make_unique<TBitmap32>();
  try {
    LoadBitmap("PICS\\Tempbutton" + std::to_string(language) + ".K7B", button, true, false, "PICS\\TempbuttonA.K7B");
  } catch (const rtl::Error& e) {
    // Keeps the error's kind, so callers that tell errors apart by it still can.
    throw rtl::Error(e.Kind(), std::string("The next-picture button could not be drawn: ") + e.what());
  }
  button->DrawTo(scene.Bitmap, 623, 435);
}

}  // namespace TGraphGr32
