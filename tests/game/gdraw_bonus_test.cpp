/*
 * Follows bonuses from drop to end: SpawnBonus draws whether one appears, its kind and the enemy
 * it appears at, AnimateBonuses picks its frame and fades it out, and PickUpBonuses applies it
 * once its cell is claimed or walled. The three share the slots, counters and board in Vars and
 * the clock in TGlobal::Vars. Tests choose a draw by stepping the generator backwards and then
 * count the draws made, so the random sequence is held fixed as well as the result. Played empties
 * the sound log, so it reports what has sounded since it was last called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/QixMovable.h"
#include "game/u_Game.h"
#include "tests/game/gdraw_Fixture.h"

namespace {

using gdraw::DrawsSince;
using gdraw::PrevSeed;
using gdraw::StateGiving;
using TGame::Vars;

// Field enemies sit in Movables from 1 and hunters from 9, as plain pointers to members of the
// fixture. The base TearDown resets Vars while those members are still alive.
class Bonus : public gdraw::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Vars.Board = std::make_unique<TQixBoard>();
    ASSERT_EQ(Vars.Board->Setup(40, 40, 4, false), S_OK);  // 10 x 10 cells, the ring walled
    const TPoint cells[3] = {{3, 3}, {5, 5}, {7, 2}};
    for (size_t i = 0; i < 3; ++i) {
      enemies_[i].Cell = cells[i];
      // The centre of a cell 4 pixels wide: cell 3, 3 lies at pixel 14, 14.
      enemies_[i].PixelPos = TPoint{cells[i].X * 4 + 2, cells[i].Y * 4 + 2};
      enemies_[i].Speed = 90;
      Vars.Movables[i + 1] = &enemies_[i];
    }
    for (size_t j = 0; j < 3; ++j) {
      hunters_[j].Speed = 90;
      Vars.Movables[9 + j] = &hunters_[j];
    }
    Vars.GameStat.EnemyCount = 3;
    Vars.GameStat.HunterCount = 3;
    Vars.GameStat.Lives = 2;
    Vars.GameStat.Nitros = 2;
    Vars.BonusMax = 15;
    // One in one hits every time but still uses up a draw, which the seeds and draw counts below
    // allow for.
    Vars.BonusChance = 1;
    Vars.BonusWeight = {0, 10, 10, 10, 10, 10};
    Vars.BonusLife = {0, 8, 8, 8, 8, 8};
    Vars.BonusGeom = {1, 2, 16, 12, 0};
    TGame::PicSet.FieldLeft = 30;
    TGame::PicSet.FieldTop = 30;
    // 160 by 80 gives ten frames across and one row down for each of the five kinds.
    gdraw::FillNamed(*Vars.BonusBmp, 160, 80, gdraw::SheetFlag);  // cells of 16
    Vars.EmptyBonusBmp->SetSize(16, 16);
    // A drop is tried only when the whole second changes: 4999 ms is in second 4, 5000 ms in
    // second 5.
    TGlobal::Vars.PrevGameTime = 4999;
    TGlobal::Vars.GameTime = 5000;
  }

  // Seeds the generator so that the kind draw, after the chance draw, gives R of N.
  static uint32_t SeedForKind(int32_t r, int32_t n) {
    // StateGiving is the state after the kind draw, so two steps back undo that draw and the
    // chance draw before it. With all weights zero StateGiving would divide by zero, so a fixed
    // seed stands in.
    rtl::Rand.RandSeed = n > 0 ? PrevSeed(PrevSeed(StateGiving(r, n))) : 12345u;
    return rtl::Rand.RandSeed;
  }
  static TGame::TBonusSlot& Slot(int32_t i) { return Vars.Bonuses[size_t(i)]; }
  // Leaves a slot much as SpawnBonus does, with the spawn time 500 ms back, but without using a
  // draw, playing a sound or placing the layer.
  static void Drop(int32_t i, uint8_t kind, TPoint cell) {
    TGame::TBonusSlot& s = Slot(i);
    s.Kind = kind;
    s.Cell = cell;
    s.Collected = false;
    s.SpawnTime = uint32_t(TGlobal::Vars.GameTime - 500);
    s.Layer->Visible = true;
    s.Layer->Bitmap.MasterAlpha = 255;
  }
  static void Claim(TPoint cell) { Vars.Board->Claimed->SetBit(cell.X, cell.Y, true); }

  TQixFieldEnemy enemies_[3];
  TQixHunter hunters_[3];
};

TEST_F(Bonus, KindFromTheWeightsAndTheSubstitutionsWithTheirDraws) {
  using W = std::array<uint8_t, 6>;
  // The draw is matched against running sums of the weights: 0 to 9 is a life, 10 to 19 a nitro.
  // Without the slower-enemy weight the sum is 40 and 20 already means a faster enemy.
  const W all = {0, 10, 10, 10, 10, 10};
  struct Case {
    W weights;
    uint8_t lives, nitros;
    int32_t r;
    uint8_t kind;  // 0: no drop
    // Three draws are chance, kind and enemy. Two mean that the kind came to nothing, so no enemy
    // was drawn.
    int32_t draws;
  } cases[] = {
      {all, 2, 2, 0, TGame::bkLife, 3},   {all, 2, 2, 9, TGame::bkLife, 3},   {all, 2, 2, 10, TGame::bkNitro, 3},
      {all, 2, 2, 19, TGame::bkNitro, 3}, {all, 2, 2, 20, TGame::bkSlow, 3},  {all, 2, 2, 29, TGame::bkSlow, 3},
      {all, 2, 2, 30, TGame::bkFast, 3},  {all, 2, 2, 39, TGame::bkFast, 3},  {all, 2, 2, 40, TGame::bkDeath, 3},
      {all, 2, 2, 49, TGame::bkDeath, 3},
      // A life at 3 lives falls to a nitro, a nitro at 3 nitros to a slower enemy.
      {all, 3, 2, 0, TGame::bkNitro, 3},  {all, 3, 3, 0, TGame::bkSlow, 3},   {all, 2, 3, 10, TGame::bkSlow, 3},
      // ... and with no weight for slower enemies to nothing.
      {{0, 10, 10, 0, 10, 10}, 3, 3, 0, 0, 2},  {{0, 10, 10, 0, 10, 10}, 2, 3, 10, 0, 2},
      {{0, 10, 10, 0, 10, 10}, 3, 3, 20, TGame::bkFast, 3},
      // No nitro weight: a life at 3 lives becomes a slower enemy.
      {{0, 10, 0, 10, 10, 10}, 3, 0, 0, TGame::bkSlow, 3}, {{0, 10, 0, 10, 10, 10}, 2, 0, 0, TGame::bkLife, 3},
      {{0, 0, 0, 0, 0, 0}, 2, 2, 0, 0, 2},     {{0, 0, 0, 0, 0, 7}, 3, 3, 6, TGame::bkDeath, 3},
  };
  for (const Case& c : cases) {
    // With all slots free again the next drop lands in slot 1, where the checks look.
    for (int32_t i = 1; i <= 15; ++i) Slot(i).Layer->Visible = false;
    Vars.BonusWeight = c.weights;
    Vars.GameStat.Lives = c.lives;
    Vars.GameStat.Nitros = c.nitros;
    int32_t sum = 0;
    for (int32_t k = 1; k <= 5; ++k) sum += c.weights[size_t(k)];
    const uint32_t seed = SeedForKind(c.r, sum);
    TGame::SpawnBonus();
    const auto where = testing::Message() << "r " << c.r << " lives " << int(c.lives) << " nitros " << int(c.nitros);
    EXPECT_EQ(DrawsSince(seed), c.draws) << where;
    EXPECT_EQ(Slot(1).Layer->Visible, c.kind != 0) << where;
    // Without a drop the slot may still hold the kind of an earlier round, so it is not compared.
    if (c.kind != 0) {
      EXPECT_EQ(Slot(1).Kind, c.kind) << where;
    }
    EXPECT_EQ(Played(), c.kind != 0 ? std::vector<int32_t>{14} : std::vector<int32_t>{}) << where;
  }
}

TEST_F(Bonus, DropFillsTheFirstFreeSlotAtTheDrawnEnemy) {
  Slot(1).Layer->Visible = true;
  // A hidden layer makes a slot free even with Collected still set. The drop must clear that flag,
  // or the next animation would remove the new bonus as taken.
  Slot(2).Collected = true;
  const uint32_t seed = SeedForKind(0, 50);
  // The enemy comes from the draw after the kind.
  const int32_t e = int32_t((uint64_t(StateGiving(0, 50) * 134775813u + 1u) * 3u) >> 32) + 1;
  TGame::SpawnBonus();
  EXPECT_EQ(DrawsSince(seed), 3);
  const TGame::TBonusSlot& s = Slot(2);
  ASSERT_TRUE(s.Layer->Visible);
  EXPECT_EQ(s.Kind, TGame::bkLife);
  // 500 ms before the clock's 5000, which takes half a second off the time the bonus stays.
  EXPECT_EQ(s.SpawnTime, 4500u);
  EXPECT_FALSE(s.Collected);
  const TQixMovable& enemy = enemies_[e - 1];
  EXPECT_EQ(s.X, enemy.PixelPos.X);
  EXPECT_EQ(s.Y, enemy.PixelPos.Y);
  EXPECT_EQ(s.Cell, enemy.Cell);
  // Field origin 30, less half the 16 by 12 size, plus the offsets 1 and 2 from BonusGeom. Enemy 1
  // at pixel 14, 14 gives left 37 and top 40.
  const float left = float(enemy.PixelPos.X + 30 - 8 + 1), top = float(enemy.PixelPos.Y + 30 - 6 + 2);
  EXPECT_EQ(s.Layer->Location, FloatRect(left, top, left + 16, top + 12));
  EXPECT_FALSE(Slot(3).Layer->Visible);
}

TEST_F(Bonus, NoDropWithoutANewSecondAChanceAFreeSlotOrAnEnemy) {
  struct Case {
    const char* what;
    int32_t prev, now;
    uint8_t chance, max, enemies;
    int32_t busy;  // slots 1 to busy in use
    uint32_t seed;
    // Shows how far the attempt got: 0 in an unchanged second, 1 after a missed chance, 2 when the
    // kind was drawn but no slot or enemy was to be had.
    int32_t draws;
  } cases[] = {
      {"same second", 5000, 5999, 1, 15, 3, 0, 1, 0},
      {"chance 1 in 3 missed", 4999, 5000, 3, 15, 3, 0, PrevSeed(StateGiving(1, 3)), 1},
      {"no slot allowed", 4999, 5000, 1, 0, 3, 0, 7, 2},
      {"every allowed slot busy", 4999, 5000, 1, 2, 3, 2, 7, 2},
      {"no field enemy", 4999, 5000, 1, 15, 0, 0, 7, 2},
  };
  for (const Case& c : cases) {
    for (int32_t i = 1; i <= 15; ++i) Slot(i).Layer->Visible = i <= c.busy;
    TGlobal::Vars.PrevGameTime = c.prev;
    TGlobal::Vars.GameTime = c.now;
    Vars.BonusChance = c.chance;
    Vars.BonusMax = c.max;
    Vars.GameStat.EnemyCount = c.enemies;
    rtl::Rand.RandSeed = c.seed;
    TGame::SpawnBonus();
    EXPECT_EQ(DrawsSince(c.seed), c.draws) << c.what;
    for (int32_t i = c.busy + 1; i <= 15; ++i) EXPECT_FALSE(Slot(i).Layer->Visible) << c.what << " slot " << i;
    EXPECT_TRUE(Played().empty()) << c.what;
  }
  // A chance of 0 tries every second, like 1; a frame that spans seconds tries once.
  Vars.BonusChance = 0;
  Vars.BonusMax = 15;
  // The last case left no field enemy, and without one nothing could drop.
  Vars.GameStat.EnemyCount = 3;
  // The step from 1500 to 4200 passes three whole seconds, yet the three draws below are those of
  // a single attempt.
  TGlobal::Vars.PrevGameTime = 1500;
  TGlobal::Vars.GameTime = 4200;
  const uint32_t seed = SeedForKind(0, 50);
  TGame::SpawnBonus();
  EXPECT_EQ(DrawsSince(seed), 3);
  EXPECT_TRUE(Slot(1).Layer->Visible);
  EXPECT_FALSE(Slot(2).Layer->Visible);
}

TEST_F(Bonus, AOneSecondBonusStaysHalfASecondAndFadesOverItsLast255Ms) {
  // With a single weight of 1 the kind draw can give nothing but the death bonus, so no seed is
  // needed.
  Vars.BonusWeight = {0, 0, 0, 0, 0, 1};
  Vars.BonusLife[TGame::bkDeath] = 1;
  TGlobal::Vars.PrevGameTime = 1999;
  TGlobal::Vars.GameTime = 2000;
  TGame::SpawnBonus();
  ASSERT_EQ(Played(), std::vector<int32_t>{14});
  TBitmapLayer& layer = *Slot(1).Layer;
  struct Step {
    int32_t time;
    // The milliseconds left, capped at 255. Spawn time 1500 plus one second ends at 2500, so 2246
    // leaves 254 and starts the fade sound, which must not repeat at 2247.
    uint8_t alpha;
    bool visible;
    std::vector<int32_t> sounds;
    // Age plus 80 ms, in steps of 100 ms, modulo 10: at 2499 the age is 999, 1079 / 100 is 10, and
    // the frame wraps to 0. A -1 skips the check on a hidden layer.
    int32_t frame;
  } steps[] = {{2000, 255, true, {}, 5},   {2245, 255, true, {}, 8}, {2246, 254, true, {15}, 8},
               {2247, 253, true, {}, 8},   {2400, 100, true, {}, 9}, {2499, 1, true, {}, 0},
               {2500, 0, false, {}, -1},   {2600, 0, false, {}, -1}};
  for (const Step& s : steps) {
    TGlobal::Vars.GameTime = s.time;
    TGame::AnimateBonuses();
    EXPECT_EQ(layer.Bitmap.MasterAlpha, s.alpha) << s.time;
    EXPECT_EQ(layer.Visible, s.visible) << s.time;
    EXPECT_EQ(Played(), s.sounds) << s.time;
    if (s.frame >= 0) {
      // Row 4 for the death bonus, the frame stepping every 100 ms, slot 1 80 ms ahead.
      EXPECT_EQ(gdraw::BlockSource(layer.Bitmap, 0, 0, 16, 16), (TPoint{16 * s.frame, 64})) << s.time;
    }
  }
  // The next bonus in the slot starts opaque without a fade sound, and fades with one.
  TGlobal::Vars.PrevGameTime = 2999;
  TGlobal::Vars.GameTime = 3000;
  TGame::SpawnBonus();
  TGame::AnimateBonuses();
  // The first bonus left the alpha at 0, so the drop has to restore it or the new one would be
  // invisible.
  EXPECT_EQ(layer.Bitmap.MasterAlpha, 255);
  EXPECT_EQ(Played(), std::vector<int32_t>{14});
  // This bonus counts from 2500 and ends at 3500, so 200 ms are left and the fade has begun.
  TGlobal::Vars.GameTime = 3300;
  TGame::AnimateBonuses();
  EXPECT_EQ(Played(), std::vector<int32_t>{15});
}

TEST_F(Bonus, ALifetimeOfZeroOrATakenBonusGoesAtTheNextAnimation) {
  Drop(1, TGame::bkSlow, {4, 4});
  Vars.BonusLife[TGame::bkSlow] = 0;
  Drop(2, TGame::bkLife, {4, 4});
  Slot(2).Collected = true;
  // Slot 1 is 500 ms old with no lifetime, so its time is up. Slot 2 has 7500 ms left and goes
  // because it was taken.
  TGame::AnimateBonuses();
  EXPECT_FALSE(Slot(1).Layer->Visible);
  EXPECT_FALSE(Slot(2).Layer->Visible);
  EXPECT_EQ(Played(), std::vector<int32_t>{15}) << "only the one that ran out plays the fade sound";
}

TEST_F(Bonus, SlotsBeyondTheLevelsMaximumAreLeftAlone) {
  Vars.BonusMax = 2;
  Drop(3, TGame::bkLife, {4, 4});
  Claim({4, 4});
  TGame::PickUpBonuses();
  // Far beyond the 8 second lifetime, so slot 3 would vanish here if the animation reached past
  // BonusMax.
  TGlobal::Vars.GameTime = 90000;
  TGame::AnimateBonuses();
  EXPECT_FALSE(Slot(3).Collected);
  EXPECT_TRUE(Slot(3).Layer->Visible);
  EXPECT_EQ(Vars.GameStat.Lives, 2);
}

TEST_F(Bonus, TakingEachKind) {
  struct Case {
    uint8_t kind, lives, nitros;
    uint8_t livesAfter, nitrosAfter, dead;
    // The factor is 1.5 both ways: 90 / 1.5 is 60 and 90 * 1.5 is 135.
    float speed1;
    std::vector<int32_t> sounds;
    int32_t draws;
  } cases[] = {
      {TGame::bkLife, 2, 2, 3, 2, 0, 90, {16}, 0},  {TGame::bkLife, 1, 2, 2, 2, 0, 90, {16}, 0},
      {TGame::bkLife, 3, 2, 3, 2, 0, 90, {}, 0},    {TGame::bkNitro, 2, 0, 2, 1, 0, 90, {16}, 0},
      {TGame::bkNitro, 2, 3, 2, 3, 0, 90, {}, 0},   {TGame::bkSlow, 2, 2, 2, 2, 0, 60, {16}, 1},
      {TGame::bkFast, 2, 2, 2, 2, 0, 135, {17}, 1}, {TGame::bkDeath, 2, 2, 2, 2, 1, 90, {}, 0},
  };
  // With one field enemy the target is certain whatever the seed, though choosing it still costs a
  // draw.
  Vars.GameStat.EnemyCount = 1;
  for (const Case& c : cases) {
    const auto where = testing::Message() << "kind " << int(c.kind) << " lives " << int(c.lives) << " nitros "
                                          << int(c.nitros);
    SceneBmp().Clear(gdraw::Nothing);
    enemies_[0].Speed = 90;
    // Clears Dead as well, which the death bonus sets and which would otherwise spoil later cases.
    Vars.GameStat = {};
    Vars.GameStat.EnemyCount = 1;
    Vars.GameStat.Lives = c.lives;
    Vars.GameStat.Nitros = c.nitros;
    Drop(1, c.kind, {6, 6});
    Claim({6, 6});
    const uint32_t seed = rtl::Rand.RandSeed;
    TGame::PickUpBonuses();
    EXPECT_TRUE(Slot(1).Collected) << where;
    EXPECT_EQ(Vars.GameStat.Lives, c.livesAfter) << where;
    EXPECT_EQ(Vars.GameStat.Nitros, c.nitrosAfter) << where;
    EXPECT_EQ(Vars.GameStat.Dead, c.dead) << where;
    EXPECT_EQ(enemies_[0].Speed, c.speed1) << where;
    EXPECT_EQ(Played(), c.sounds) << where;
    EXPECT_EQ(DrawsSince(seed), c.draws) << where;
    // The light switched on for a life or nitro gained, none otherwise.
    const TPoint lifeLight[4] = {{0, 0}, {708, 177}, {716, 190}, {723, 177}};
    // The new count picks the light: going from 2 lives to 3 lights the one at 723, 177. The scene
    // was cleared, so an unlit place yields -1, -1 and cannot pass for the sheet block at 148, 0.
    const TPoint nitroLight[4] = {{0, 0}, {708, 137}, {716, 150}, {723, 137}};
    const bool lifeGained = c.livesAfter > c.lives, nitroGained = c.nitrosAfter > c.nitros;
    EXPECT_EQ(gdraw::BlockSource(SceneBmp(), lifeLight[c.livesAfter].X, lifeLight[c.livesAfter].Y, 10, 10) ==
                  (TPoint{148, 0}),
              lifeGained)
        << where;
    if (c.nitrosAfter > 0) {
      EXPECT_EQ(gdraw::BlockSource(SceneBmp(), nitroLight[c.nitrosAfter].X, nitroLight[c.nitrosAfter].Y, 10, 10) ==
                    (TPoint{148, 0}),
                nitroGained)
          << where;
    }
    Vars.Board->Claimed->SetBit(6, 6, false);
    Slot(1).Layer->Visible = false;
  }
}

TEST_F(Bonus, TakenOnClaimedGroundOrWallButNotOnOpenGround) {
  Drop(1, TGame::bkLife, {2, 2});   // open
  Drop(2, TGame::bkNitro, {0, 4});  // the walled ring
  Drop(3, TGame::bkDeath, {3, 7});  // claimed, not walled
  // With the claimed bit off, the wall alone can account for slot 2 being taken.
  Vars.Board->Claimed->SetBit(0, 4, false);
  Claim({3, 7});
  TGame::PickUpBonuses();
  EXPECT_FALSE(Slot(1).Collected);
  EXPECT_TRUE(Slot(2).Collected);
  EXPECT_TRUE(Slot(3).Collected);
  EXPECT_EQ(Vars.GameStat.Nitros, 3);
  EXPECT_EQ(Vars.GameStat.Dead, 1);
  EXPECT_EQ(Played(), std::vector<int32_t>{16}) << "the death bonus has no sound";
}

TEST_F(Bonus, TheThirdLifeTakesTheOtherLifeBonusesSilently) {
  Drop(1, TGame::bkLife, {4, 4});
  Drop(2, TGame::bkLife, {2, 2});  // on open ground
  Drop(3, TGame::bkNitro, {2, 2});
  Claim({4, 4});
  // Slots 2 and 3 share an open cell, so the ground takes neither. Slot 2 goes because slot 1
  // raises the lives from 2 to 3, which leaves no use for another life, while the nitro stays.
  TGame::PickUpBonuses();
  EXPECT_EQ(Vars.GameStat.Lives, 3);
  EXPECT_TRUE(Slot(2).Collected);
  EXPECT_FALSE(Slot(3).Collected);
  EXPECT_EQ(Played(), std::vector<int32_t>{16});
  TGame::AnimateBonuses();
  EXPECT_FALSE(Slot(1).Layer->Visible);
  EXPECT_FALSE(Slot(2).Layer->Visible);
  EXPECT_TRUE(Slot(3).Layer->Visible);
  EXPECT_TRUE(Played().empty()) << "no fade sound for bonuses taken";
}

TEST_F(Bonus, SlowAndFastInOneFramePlayTheBadSoundFirstWithOneDrawEachInSlotOrder) {
  Drop(1, TGame::bkSlow, {4, 4});
  Drop(2, TGame::bkFast, {4, 4});
  Claim({4, 4});
  // Slot 1 draws enemy 3; slot 2 draws next.
  const uint32_t first = StateGiving(2, 3);
  // The state for slot 2 follows directly from slot 1's. Here it is 44925272, and times 3 that is
  // still below 2^32, so the index is 0 and enemy 1 gets faster.
  const int32_t second = int32_t((uint64_t(first * 134775813u + 1u) * 3u) >> 32);
  rtl::Rand.RandSeed = PrevSeed(first);
  const uint32_t seed = rtl::Rand.RandSeed;
  TGame::PickUpBonuses();
  EXPECT_EQ(DrawsSince(seed), 2);
  float want[3] = {90, 90, 60};
  // Multiplied rather than set to 135, so the expectation would also hold if both draws hit the
  // same enemy: 60 * 1.5 is 90.
  want[second] = float((long double)want[second] * 1.5L);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(enemies_[i].Speed, want[i]) << i;
  // The speeds change in slot order but the sounds do not: 17 comes first although its bonus is in
  // slot 2.
  EXPECT_EQ(Played(), (std::vector<int32_t>{17, 16}));
}

TEST_F(Bonus, FasterEnemyOnlyEverChangesAFieldEnemyOfTheLevel) {
  // One field enemy but three hunters; the places of Movables past the field enemies hold
  // objects that are not the level's field enemies and must stay as they are.
  Vars.GameStat.EnemyCount = 1;
  for (uint32_t seed = 0; seed < 12; ++seed) {
    // The speed-up multiplies, so without this the second round would give 202.5.
    enemies_[0].Speed = 90;
    Drop(1, TGame::bkFast, {4, 4});
    Claim({4, 4});
    // The factor spreads the twelve seeds over the 32-bit range, so a draw over too many enemies
    // has many chances to show.
    rtl::Rand.RandSeed = seed * 0x9E3779B9u;
    const uint32_t before = rtl::Rand.RandSeed;
    TGame::PickUpBonuses();
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(enemies_[0].Speed, 135.0f) << seed;
    EXPECT_EQ(enemies_[1].Speed, 90.0f) << seed;
    EXPECT_EQ(enemies_[2].Speed, 90.0f) << seed;
    for (const TQixHunter& h : hunters_) EXPECT_EQ(h.Speed, 90.0f) << seed;
    Slot(1).Layer->Visible = false;
  }
  // Without field enemies the bonus still draws once and changes nothing.
  Vars.GameStat.EnemyCount = 0;
  Drop(1, TGame::bkFast, {4, 4});
  const uint32_t before = rtl::Rand.RandSeed;
  TGame::PickUpBonuses();
  EXPECT_EQ(DrawsSince(before), 1);
  // Still the value from the last round of the loop, not a fresh change.
  EXPECT_EQ(enemies_[0].Speed, 135.0f);
  // Played was not called in the loop, so the log also holds its sounds and the last entry is the
  // one looked at.
  EXPECT_EQ(Played().back(), 17);
}

TEST_F(Bonus, BonusCellsBlendOntoTheBlankCellByTheirMaskAndKeepTheFade) {
  Vars.BonusBmp->SetSize(30, 15);  // cells of 3
  Vars.BonusBmp->Clear(0);
  Vars.BonusBmp->DrawMode = dmBlend;
  // Slot 1 runs 80 ms ahead and the bonus is 500 ms old: 580 / 100 is 5, so its cell starts at x
  // 15 and, on row 2, y 6.
  const int32_t frame = (80 + 500) / 100 % 10;
  Vars.BonusBmp->Pixel(3 * frame, 6) = 0xFFFFFFFF;  // row 2: the slower-enemy bonus
  Vars.BonusBmp->Pixel(3 * frame + 1, 6) = 0x00FFFFFF;
  Vars.BonusBmp->Pixel(3 * frame + 2, 6) = 0x80FFFFFF;
  Vars.EmptyBonusBmp->SetSize(3, 3);
  Vars.EmptyBonusBmp->Clear(0xFF204060);
  Vars.EmptyBonusBmp->DrawMode = dmBlend;
  Vars.BonusLife[TGame::bkSlow] = 1;
  Drop(1, TGame::bkSlow, {2, 2});
  TGame::AnimateBonuses();
  const TBitmap32& b = Slot(1).Layer->Bitmap;
  // Full alpha takes the sheet's pixel, zero alpha keeps the blank cell's, and 0x80 mixes the two.
  // Pixel 0, 1 was cleared to 0, so the blank cell shows there too.
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(b.Pixel(1, 0), 0xFF204060u);
  EXPECT_EQ(b.Pixel(2, 0), BlendPixel(0x80FFFFFF, 0xFF204060, 255));
  EXPECT_EQ(b.Pixel(0, 1), 0xFF204060u);
  EXPECT_EQ(b.DrawMode, dmBlend);
  TGlobal::Vars.GameTime += 300;
  TGame::AnimateBonuses();
  // At 800 ms of a one second life 200 ms are left. Redrawing the cell must not set the alpha back
  // to 255.
  EXPECT_EQ(b.MasterAlpha, 200);
  EXPECT_EQ(b.Width(), 3);
}

TEST_F(Bonus, NothingHappensWithoutABoardOrLayers) {
  Drop(1, TGame::bkDeath, {4, 4});
  Claim({4, 4});
  // Slot 1 still holds a death bonus on a cell that was claimed, so a pick-up that went ahead
  // would show in Dead.
  Vars.Board.reset();
  const uint32_t seed = rtl::Rand.RandSeed;
  TGame::SpawnBonus();
  TGame::PickUpBonuses();
  EXPECT_EQ(DrawsSince(seed), 0);
  EXPECT_EQ(Vars.GameStat.Dead, 0);
  EXPECT_FALSE(Slot(1).Collected);
  for (int32_t i = 1; i <= 15; ++i) Slot(i).Layer = nullptr;  // the layers are not made yet
  TGame::AnimateBonuses();
  Vars.Board = std::make_unique<TQixBoard>();
  // The board is back but the layers are null, so spawning and picking up must get through the
  // slots without using one.
  TGame::SpawnBonus();
  TGame::PickUpBonuses();
  EXPECT_TRUE(Played().empty());
}

}  // namespace
