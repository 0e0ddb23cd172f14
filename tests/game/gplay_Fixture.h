// A level on a real board for the frame step, the board's events and the win: the headless back
// end (clocks, keys, cursor), the recording sound back end with one sample per slot, a data
// folder, the scene with its real layers and a 540 x 540 picture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "data/u_GlobalSound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/app/Image32.h"
#include "platform/headless/RecordingSound.h"
#include "platform/sound/SoundLib.h"
#include "platform/app/Cursor.h"
#include "rtl/Random.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

class GplayLevel : public HeadlessApp {
 protected:
  static constexpr TColor32 PictureColour = 0xFF204060;
  static constexpr TColor32 SceneColour = 0xFF000000;
  static constexpr TColor32 BackColour = 0xFF808080;

  void SetUp() override {
    TGame::ResetVars();
    TGame::ResetWindowParts();
    TGame::ResetPicSet();
    TGlobal::ResetVars();
    TGlobal::ResetHooks();
    TGlobal::ResetSound();
    TCheckSystem2D::ResetVars();
    TEncrypt::Vars.ScrambleBase = 0;
    Sys::ResetCursorState();

    SoundLib::SetBackend(&rec);
    ASSERT_TRUE(FSOUND_Init(22050, 16, 0));
    for (int32_t k = 1; k <= TGlobal::SoundSlotCount; ++k) {
      const std::string bytes = "RIFF slot " + std::to_string(k);
      TGlobal::Sound.SoundSamples[size_t(k)] =
          FSOUND_Sample_Load(FSOUND_FREE, bytes.data(), FSOUND_LOADMEMORY, 0, int32_t(bytes.size()));
      TGlobal::Sound.SoundChannels[size_t(k)] = -1;
    }
    TGlobal::Vars.SoundOn = 1;
    TGlobal::Vars.MusicName = "x";

    scene.SetBounds(0, 0, 800, 600);
    scene.SetupBitmap(true, SceneColour);
    TGame::Vars.Scene = &scene;
    TGame::CreateLayers();
    TGame::Vars.PictureLayer->Bitmap.SetSize(540, 540);
    TGame::Vars.PictureLayer->Bitmap.Clear(PictureColour);
    TGame::Vars.BackBmp = std::make_unique<TBitmap32>();
    TGame::Vars.BackBmp->SetSize(800, 600);
    TGame::Vars.BackBmp->Clear(BackColour);
    TGame::Vars.LineBmp->SetSize(4, 4);
    TGame::Vars.LineBmp->Clear(0xFFFFFFFF);

    TGame::TPicSet& ps = TGame::PicSet;
    ps.SetName = "Demo";
    ps.FieldLeft = 30;
    ps.FieldTop = 30;
    ps.PictureCount = 3;
    ps.Selected = 1;
    for (int i = 0; i < 5; ++i) TGlobal::Vars.Hiscores.Add("-----");
    // Line 2 of the language texts is the text of an empty place.
    TGlobal::Vars.LanguageTexts = std::make_unique<rtl::TStringList>();
    for (const char* t : {"t0", "t1", "-----"}) TGlobal::Vars.LanguageTexts->Add(t);
    TGlobal::Vars.PlayerName = "Ann";

    TGame::TGameStat& st = TGame::Vars.GameStat;
    st.WinPercent = 75;
    st.BorderSpeed = 100;
    st.CutSpeed = 80;
    st.NitroStep = 40;
    st.PlayerStartX = 0;
    st.PlayerStartY = 67;
    TGame::Vars.LineColor = 0x000000FF;
    TGame::Vars.PlayerGeom.Size = 8;
    // Animation steps of a playable level (a 0 in use is refused at load).
    TGame::Vars.FrameMs = TGame::Vars.PlayerFramePP = TGame::Vars.HunterFrameMs = 50;
    TGame::Vars.EnemyBumpFrameMs = TGame::Vars.EnemyWallFrameMs = 30;
    for (auto& g : TGame::Vars.EnemyGeom) g.Size = 10;
    for (auto& g : TGame::Vars.HunterGeom) g.Size = 8;
  }

  void TearDown() override {
    TGame::FreeHooks = {};
    TGame::ResetVars();
    TGame::ResetWindowParts();
    TGlobal::ResetHooks();
    FSOUND_Close();
    SoundLib::SetBackend(nullptr);
    TGlobal::ResetSound();
    TEncrypt::ResetVars();
  }

  // A level with field enemies that stand still on their start cells.
  void Enemies(uint8_t n, uint16_t speed = 0) {
    TGame::Vars.GameStat.EnemyCount = n;
    for (int i = 1; i <= n; ++i) TGame::Vars.EnemySpeed[size_t(i)] = speed;
  }

  // Creates the board and starts play at once.
  void Start() {
    TGame::CreateBoard();
    TGlobal::Vars.GameState = TGame::gsPlaying;
    MarkSounds();
  }

  // One idle call of the running game: the clocks move on by Ms, then the frame step; the
  // scene's update ends as the main window ends it.
  void Frame(uint32_t ms) {
    backend.Advance(ms);
    TGlobal::Vars.GameTime += int32_t(ms);
    TGame::GameFrame();
    while (scene.UpdateCount() > 0) scene.EndUpdate();
  }
  void Frames(int n, uint32_t ms) {
    for (int i = 0; i < n; ++i) Frame(ms);
  }
  void Hold(std::initializer_list<uint16_t> keys) { backend.KeysHeld = keys; }

  TQixPlayer& Player() { return *TGame::Vars.Board->Player; }

  // The slots whose samples were started since the last mark, in order.
  void MarkSounds() { mark_ = rec.Log.size(); }
  std::vector<int> Played() const {
    std::vector<int> slots;
    for (size_t i = mark_; i < rec.Log.size(); ++i) {
      const std::string& line = rec.Log[i];
      if (line.rfind("PlaySample ", 0) != 0) continue;
      const int id = std::stoi(line.substr(11));
      slots.push_back(SlotOfSample(id));
    }
    return slots;
  }
  bool PlayedSlot(int slot) const {
    const std::vector<int> p = Played();
    return std::find(p.begin(), p.end(), slot) != p.end();
  }
  // A channel plays the slot's sample now.
  bool Sounding(int slot) const {
    for (const auto& c : rec.ChannelState)
      if (c.Sample != 0 && SlotOfSample(c.Sample) == slot) return true;
    return false;
  }
  int SlotOfSample(int id) const {
    auto it = rec.Samples.find(id);
    if (it == rec.Samples.end()) return 0;
    return std::stoi(it->second.Bytes.substr(10));
  }

  TempFolder folder;
  TRecordingSound rec;
  TImage32 scene;

 private:
  size_t mark_ = 0;
};
