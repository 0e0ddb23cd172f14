// Bonuses: dropped by field enemies once per second at most, taken when the ground under
// them is claimed or walled, faded out over the last quarter second of their life.
#include <algorithm>
#include <cstdint>

#include "data/u_Global.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "game/u_Graph_Gr32.h"
#include "rtl/Random.h"

namespace {

using namespace TGame;

constexpr int32_t BonusInSlot = 14;
constexpr int32_t BonusOutSlot = 15;
constexpr int32_t BonusCollectSlot = 16;
constexpr int32_t BadBonusCollectSlot = 17;

int32_t SlotsInUse() { return std::min<int32_t>(Vars.BonusMax, BonusSlotCount); }

bool InUse(const TBonusSlot& slot) { return slot.Layer != nullptr && slot.Layer->Visible; }

// Field enemy I, or nil for an empty place.
TQixMovable* FieldEnemy(int32_t i) {
  if (i < 1 || i > std::min<int32_t>(Vars.GameStat.EnemyCount, 8)) return nullptr;
  return Vars.Movables[size_t(i)];
}

// The kind drawn from the weights, after the substitutions; 0 for no drop.
uint8_t DrawKind() {
  const auto& w = Vars.BonusWeight;
  const int32_t r = rtl::Random(int32_t(w[1]) + w[2] + w[3] + w[4] + w[5]);
  uint8_t kind = 0;
  int32_t sum = 0;
  for (uint8_t k = bkLife; k <= bkFast && kind == 0; ++k)
    if (r < (sum += w[k])) kind = k;
  if (kind == 0) {
    if (w[bkDeath] == 0) return 0;
    kind = bkDeath;
  }
  const TGameStat& stat = Vars.GameStat;
  if (kind == bkLife && stat.Lives == 3) kind = bkNitro;
  if (kind == bkNitro && (w[bkNitro] == 0 || stat.Nitros == 3)) kind = bkSlow;
  if (kind == bkSlow && w[bkSlow] == 0) return 0;
  return kind;
}

// A life or nitro bonus taken: one more up to 3; at 3 every other bonus of that kind goes
// with it. True when it counted (a good bonus).
bool TakeCounted(uint8_t& count, uint8_t kind, void (*draw)(bool, bool)) {
  if (count >= 3) return false;  // vanishes without effect or sound
  ++count;
  if (count == 3)
    for (int32_t i = 1; i <= SlotsInUse(); ++i)
      if (Vars.Bonuses[size_t(i)].Kind == kind) Vars.Bonuses[size_t(i)].Collected = true;
  draw(false, true);
  return true;
}

}  // namespace

namespace TGame {

void SpawnBonus() {
  if (!Vars.Board) return;
  // One try in the first frame of every new second of play.
  if (TGlobal::Vars.GameTime / 1000 == TGlobal::Vars.PrevGameTime / 1000) return;
  if (rtl::Random(Vars.BonusChance) != 0) return;
  const uint8_t kind = DrawKind();
  if (kind == 0) return;
  TBonusSlot* slot = nullptr;
  for (int32_t i = 1; i <= SlotsInUse() && slot == nullptr; ++i) {
    TBonusSlot& s = Vars.Bonuses[size_t(i)];
    if (s.Layer != nullptr && !s.Layer->Visible) slot = &s;
  }
  if (slot == nullptr || Vars.GameStat.EnemyCount == 0) return;
  TQixMovable* enemy = FieldEnemy(rtl::Random(Vars.GameStat.EnemyCount) + 1);
  if (enemy == nullptr) return;
  slot->Kind = kind;
  slot->SpawnTime = uint32_t(TGlobal::Vars.GameTime) - 500u;
  slot->Collected = false;
  slot->X = uint16_t(enemy->PixelPos.X);
  slot->Y = uint16_t(enemy->PixelPos.Y);
  slot->Cell = enemy->Cell;
  const TGeom& g = Vars.BonusGeom;
  const float left = float(slot->X + PicSet.FieldLeft - g.W / 2 + g.OfsX);
  const float top = float(slot->Y + PicSet.FieldTop - g.H / 2 + g.OfsY);
  slot->Layer->Location = FloatRect(left, top, left + float(g.W), top + float(g.H));
  slot->Layer->Visible = true;
  PlaySlot(BonusInSlot);
}

void PickUpBonuses() {
  TQixBoard* board = Vars.Board.get();
  if (board == nullptr || !board->Claimed || !board->Edges) return;
  TGameStat& stat = Vars.GameStat;
  bool good = false, bad = false;
  for (int32_t i = 1; i <= SlotsInUse(); ++i) {
    TBonusSlot& slot = Vars.Bonuses[size_t(i)];
    // A bonus already taken in this frame (a life or nitro gone with the third) acts no more.
    if (!InUse(slot) || slot.Collected) continue;
    if (!board->InBoard(slot.Cell)) continue;
    if (!board->Claimed->GetBitAt(slot.Cell) && !board->Edges->GetBitAt(slot.Cell)) continue;
    slot.Collected = true;
    switch (slot.Kind) {
      case bkLife:
        good = TakeCounted(stat.Lives, bkLife, TGraphGr32::DrawLives) || good;
        break;
      case bkNitro:
        good = TakeCounted(stat.Nitros, bkNitro, TGraphGr32::DrawNitros) || good;
        break;
      case bkSlow:
        if (TQixMovable* e = FieldEnemy(rtl::Random(stat.EnemyCount) + 1)) e->Speed = float((long double)e->Speed / 1.5L);
        good = true;
        break;
      case bkFast:
        // One draw among the field enemies, like the slower-enemy bonus.
        if (TQixMovable* e = FieldEnemy(rtl::Random(stat.EnemyCount) + 1)) e->Speed = float((long double)e->Speed * 1.5L);
        bad = true;
        break;
      case bkDeath:
        stat.Dead = 1;
        break;
      default:
        break;
    }
  }
  if (bad) PlaySlot(BadBonusCollectSlot);
  if (good) PlaySlot(BonusCollectSlot);
}

void AnimateBonuses() {
  const int64_t now = TGlobal::Vars.GameTime;
  for (int32_t i = 1; i <= SlotsInUse(); ++i) {
    TBonusSlot& slot = Vars.Bonuses[size_t(i)];
    if (!InUse(slot)) continue;
    TBitmapLayer& layer = *slot.Layer;
    const int64_t age = now - int64_t(slot.SpawnTime);
    const int64_t life = slot.Kind >= bkLife && slot.Kind <= bkDeath ? int64_t(Vars.BonusLife[slot.Kind]) * 1000 : 0;
    const uint8_t a = slot.Collected || age >= life ? 0 : uint8_t(std::min<int64_t>(life - age, 255));
    if (!slot.Collected && layer.Bitmap.MasterAlpha == 255 && a < 255) PlaySlot(BonusOutSlot);
    layer.Bitmap.MasterAlpha = a;
    if (a == 0) {
      layer.Visible = false;  // the slot is free
      continue;
    }
    if (!Vars.EmptyBonusBmp || !Vars.BonusBmp) continue;
    const int32_t frame = int32_t(((int64_t(i) * 80 + age) / 100) % 10);
    const int32_t cell = Vars.BonusBmp->Width() / 10;
    layer.Bitmap.Assign(*Vars.EmptyBonusBmp);
    layer.Bitmap.MasterAlpha = a;
    Vars.BonusBmp->DrawTo(layer.Bitmap, 0, 0,
                          TRect{frame * cell, (slot.Kind - 1) * cell, (frame + 1) * cell, slot.Kind * cell});
  }
}

}  // namespace TGame
