// Image loading from the scrambled data folder, and the scene's bitmap.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap32.h"
#include "platform/gfx/Layers.h"

namespace TGraphGr32 {

// Sizes the scene's bitmap to the scene (800 x 600) without clearing it.
void SetupScene();

// Loads the scrambled image FileName (JPEG when its last letter is G or g, else BMP) into Bmp,
// made when it is nil. With UseAlpha the alpha comes from the intensity of AlphaName, or of
// DefaultAlphaName(FileName) when that is empty, and Bmp blends; otherwise it is opaque.
// ColorKey makes magenta transparent. Errors (missing file, bad bytes) pass to the caller.
void LoadBitmap(const std::string& fileName, std::unique_ptr<TBitmap32>& bmp, bool useAlpha, bool colorKey,
                const std::string& alphaName);
// The same into the bitmap of an existing layer; its location and visibility stay.
void LoadLayer(const std::string& fileName, TBitmapLayer& layer, bool useAlpha, bool colorKey,
               const std::string& alphaName);
// Gives Bmp, which holds a picture, its alpha from the intensity of the image AlphaName.
void LoadAlpha(TBitmap32& bmp, const std::string& alphaName);
// Blends the next-picture button of the current language onto the scene at (623, 435).
// A language without a button or a missing file raises an error naming the button, and
// the scene is left as it was.
void DrawTempButton();

// Side-panel display (u_Graph_Panel.cpp).
// Copies that rectangle of BackBmp onto the scene's bitmap (right and bottom exclusive).
void RestoreRect(uint16_t Left, uint16_t Top, uint16_t Right, uint16_t Bottom);
void DrawLives(bool All, bool Gained);
void DrawNitros(bool All, bool Gained);
void DrawPictureNumber(uint16_t Number);
void DrawPercent(uint16_t Tenths);
// Mode 0 the running clock on the scene, 1 the best time on BackBmp, 2 on both.
void DrawTime(uint32_t Seconds, uint8_t Mode);
// Advances, enforces and draws the time limit on claimed ground.
void DrawTimeBar(bool Full);
void DrawFPS(bool Show);

// On-scene buttons First to Last in line with HotButton and ButtonLit (u_GameButtons.cpp).
void DrawButtons(uint8_t First, uint8_t Last);

// The mask of an image: "a" before the last four characters ("Backs\Line2.K7B" gives
// "Backs\Line2a.K7B").
std::string DefaultAlphaName(const std::string& fileName);

}  // namespace TGraphGr32
