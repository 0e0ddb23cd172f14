// A main window on the headless back end over a small plain data folder, with the recording
// sound back end and every module's state fresh.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "data/u_GlobalSound.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/headless/RecordingSound.h"
#include "platform/sound/SoundLib.h"
#include "platform/app/Cursor.h"
#include "shell/MainUnit.h"
#include "shell/u_HiTimer.h"
#include "shell/u_ShellState.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

// The game's own data folder, plain: the content sources and the generator's output, linked
// into Dir (nothing is written through the links: every write replaces its file).
inline void PutGameData(const TempFolder& dir) {
  for (const std::string& src : {std::string(MORVA_SOURCE_DIR) + "/content", std::string(MORVA_BUILD_DIR) + "/generated",
                                std::string(MORVA_BUILD_DIR) + "/filelist"})
    LinkOrCopyTree(src, dir.Path(), std::filesystem::copy_options::skip_existing);
}

inline void ResetShellModules() {
  TGlobal::ResetVars();
  TGlobal::ResetHooks();
  TGlobal::ResetSound();
  TGame::ResetVars();
  TGame::ResetPicSet();
  TGame::ResetWindowParts();
  TGame::FreeHooks = TGame::TFreeHooks{};
  TCheckSystem2D::ResetVars();
  Shell::ResetVars();
  TEncrypt::Vars.ScrambleBase = 0;
  Sys::ResetCursorState();
}

class ShellFixture : public HeadlessApp {
 protected:
  ShellFixture() {
    ResetShellModules();
    SoundLib::SetBackend(&rec);
    Application->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
    PutGameData(dir);
    backend.Tick = 1000;
  }
  ~ShellFixture() override {
    Forms::ResetApplication();
    FSOUND_Close();
    SoundLib::SetBackend(nullptr);
    rtl::DataFolder::SetBeforeRenameHook(nullptr);
    ResetShellModules();
    TEncrypt::ResetVars();
  }

  // "GAME.CFG" as the settings writer lays it out.
  void PutGameCfg(const std::string& name, const std::string& set, int selected = 1) {
    dir.Put("GAME.CFG", name + "\r\n153\r\nx\r\n-1\r\n1\r\n" + set + "\r\n" + std::to_string(selected) +
                            "\r\n0\r\n0\r\n0\r\n");
  }
  TMainForm& Create() {
    form = Application->CreateForm<TMainForm>();
    return *form;
  }
  void Press(uint16_t key, TShiftState shift = 0) {
    uint16_t k = key;
    form->FormKeyDown(k, shift);
  }
  void Release(uint16_t key) {
    uint16_t k = key;
    form->FormKeyUp(k, 0);
  }
  void Type(const std::string& keys) {
    for (char c : keys) Press(uint16_t(c));
  }
  void Idle() {
    bool done = true;
    form->AppIdle(done);
    EXPECT_FALSE(done);
  }
  // Sample plays the recorder has seen.
  int Plays() const { return rec.CountLog("PlaySample"); }

  TempFolder dir;
  TRecordingSound rec;
  TMainForm* form = nullptr;
  std::vector<std::string> errors;
  TGlobal::TGlobalVars& g = TGlobal::Vars;
  Shell::TShellVars& s = Shell::Vars;
};
