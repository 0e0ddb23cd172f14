// The main window on the headless back end over the game's own plain data folder, made once per
// run, for the targets that read what a whole level, set or menu page needs.
#pragma once
#include <memory>

#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "game/u_Game.h"
#include "platform/app/Forms.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingSound.h"
#include "platform/sound/SoundLib.h"
#include "platform/sys/Keys.h"
#include "shell/MainUnit.h"
#include "tests/fuzz/Fuzz.h"

namespace fuzz {

struct TGameWindow {
  THeadlessScope scope;
  TRecordingSound sound;
  TMainForm* form = nullptr;
};

inline TGameWindow& GameWindow() {
  static TGameWindow* w = [] {
    UseGameData();
    TEncrypt::Vars.ScrambleBase = 0;
    auto* win = new TGameWindow;  // lives for the run
    SoundLib::SetBackend(&win->sound);
    win->scope.backend.Tick = 1000;
    PutFile("GAME.CFG", "Fuzz\r\n153\r\nx\r\n-1\r\n1\r\nDemo\r\n1\r\n0\r\n0\r\n0\r\n");
    win->form = Application->CreateForm<TMainForm>();
    return win;
  }();
  return *w;
}

// A few frames of play over the level now loaded, the player steered by Steer's bits.
inline void PlayFrames(uint8_t steer) {
  TGameWindow& w = GameWindow();
  TGlobal::Vars.GameState = TGame::gsPlaying;
  static const uint16_t keys[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  for (int i = 0; i < 24; ++i) {
    w.scope.backend.KeysHeld = {keys[(steer >> ((i / 6) * 2)) & 3]};
    w.scope.backend.Advance(16);
    bool done = false;
    w.form->AppIdle(done);
  }
  w.scope.backend.KeysHeld.clear();
}

}  // namespace fuzz
