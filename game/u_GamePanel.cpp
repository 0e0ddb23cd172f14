// The panel background: glyph sheet, on-scene button cells, message strips and best time, and
// their rebuilding after a change of language.
#include "game/u_GamePanel.h"

#include <algorithm>
#include <string>

#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace TGame {

namespace Panel {

namespace {

// Both areas measure 104 by 29 (733 - 629 and 379 - 350), the cell size BuildButtonCells uses for
// its grid.
constexpr TRect PanelArea13{629, 350, 733, 379};  // under buttons 1 and 3
constexpr TRect PanelArea2{629, 395, 733, 424};   // under button 2
constexpr TRect LabelCell{112, 23, 186, 47};

std::string Lang() { return rtl::IntToStr(TGlobal::Vars.Language); }

}  // namespace

void LoadGlyphSheet(std::unique_ptr<TBitmap32>& sheet) {
  const std::string own = "Pics\\Numbers-" + Lang() + ".K7B";
  TGraphGr32::LoadBitmap(rtl::DataFolder::FileExists(own) ? own : std::string("Pics\\Numbers.K7B"), sheet, false,
                         false, "");
}

// The grid is 3 by 3 cells, 312 by 87 in all: rows 0 and 2 come from PanelArea13, row 1 from
// PanelArea2. Sheet must be loaded first, since LoadGlyphSheet replaces the whole image.
void BuildButtonCells(const TBitmap32& back, TBitmap32& sheet) {
  TBitmap32 cells;
  cells.SetSize(312, 87);
  for (int32_t c = 0; c <= 2; ++c)
    for (int32_t r : {0, 2}) back.DrawTo(cells, 104 * c, 29 * r, PanelArea13);
  for (int32_t c = 0; c <= 2; ++c) back.DrawTo(cells, 104 * c, 29, PanelArea2);
  // LoadAlpha also switches the cells to blending, so it has to come before they are drawn onto
  // the sheet.
  TGraphGr32::LoadAlpha(cells, "Pics\\ButtonMsk.K7B");
  cells.DrawTo(sheet, 0, 47);
}

void DrawButtonImages(const TBitmap32& sheet, TBitmap32& dest) {
  const int32_t w = PicSet.ButtonWidth, h = PicSet.ButtonHeight;
  sheet.DrawTo(dest, PicSet.ButtonX[1], PicSet.ButtonY[1], TRect{0, 47, w, 47 + h});
  // The second row of cells starts at 47 + 29 = 76.
  sheet.DrawTo(dest, PicSet.ButtonX[2], PicSet.ButtonY[2], TRect{0, 76, w, 76 + h});
  sheet.DrawTo(dest, 630, 177, LabelCell);
}

void LoadMessageStrips(std::unique_ptr<TBitmap32>& text) {
  const std::string set = "Pics\\" + PicSet.SetName + "\\Text";
  std::string name = set + rtl::IntToStr(PicSet.Selected) + "-" + Lang() + ".K7B";
  // Picture 3 in language 1 tries Text3-1.K7B, then Text-1.K7B in the set folder, then
  // Pics\Text-1.K7B. The last is not tested here, so its absence shows up as an error from
  // LoadBitmap.
  if (!rtl::DataFolder::FileExists(name)) {
    name = set + "-" + Lang() + ".K7B";
    if (!rtl::DataFolder::FileExists(name)) name = "Pics\\Text-" + Lang() + ".K7B";
  }
  TGraphGr32::LoadBitmap(name, text, true, false, "");
}

uint32_t BestTimeSeconds() {
  const rtl::TStringList& h = TGlobal::Vars.Hiscores;
  return h.Count() == 0 ? 0 : uint32_t(std::max(TGlobal::TimeOfLine(h[0]), 0));
}

}  // namespace Panel

void ReloadPanelGraphics() {
  // Nothing to rebuild before the first level has been assembled.
  if (!Vars.BackBmp || Vars.BackBmp->Empty() || Vars.Scene == nullptr) return;
  // Built aside, so a missing file leaves the panel as it was.
  std::unique_ptr<TBitmap32> sheet;
  Panel::LoadGlyphSheet(sheet);
  Panel::BuildButtonCells(*Vars.BackBmp, *sheet);
  std::unique_ptr<TBitmap32> text;
  Panel::LoadMessageStrips(text);
  // Both images have loaded by now, so sheet and strips change language together. Moving into an
  // existing bitmap keeps that object's address, and pointers to it stay valid.
  if (Vars.SheetBmp)
    *Vars.SheetBmp = std::move(*sheet);
  else
    Vars.SheetBmp = std::move(sheet);
  if (Vars.TextBmp)
    *Vars.TextBmp = std::move(*text);
  else
    Vars.TextBmp = std::move(text);
  // Button 1, the label cell, button 2: onto the scene, then onto the background.
  for (TBitmap32* dest : {&Vars.Scene->Bitmap, Vars.BackBmp.get()}) {
    const int32_t w = PicSet.ButtonWidth, h = PicSet.ButtonHeight;
    Vars.SheetBmp->DrawTo(*dest, PicSet.ButtonX[1], PicSet.ButtonY[1], TRect{0, 47, w, 47 + h});
    Vars.SheetBmp->DrawTo(*dest, 630, 177, TRect{112, 23, 186, 47});
    Vars.SheetBmp->DrawTo(*dest, PicSet.ButtonX[2], PicSet.ButtonY[2], TRect{0, 76, w, 76 + h});
  }
}

}  // namespace TGame
