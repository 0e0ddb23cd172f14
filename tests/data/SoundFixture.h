// A data folder, the recording sound back end and fresh sound state for one test.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/u_CheckSystem2D.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalSound.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sound/SoundLib.h"
#include "rtl/Errors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ErrorKind.h"

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TGlobal::ResetVars();
    TCheckSystem2D::ResetVars();
    TGlobal::ResetSound();
    TEncrypt::Vars.ScrambleBase = 0;  // plain files unless a test scrambles one
  }
  void TearDown() override {
    FSOUND_Close();
    TGlobal::ResetSound();
    TEncrypt::ResetVars();
  }

  // A sample file whose bytes name it, as the recorder sees them after loading.
  static std::string Wav(const std::string& tag) { return "RIFF " + tag; }
  static std::string Ogg(const std::string& tag) { return "OggS " + tag; }

  // Stores a file scrambled under its name as the game spells it (backslashes).
  void PutScrambled(const std::string& name, const std::string& plain) {
    rtl::TMemoryStream s(std::vector<uint8_t>(plain.begin(), plain.end()));
    TEncrypt::CodeStream(s, 0, TEncrypt::KeyFromName(name, TEncrypt::Vars.ScrambleBase));
    std::string path = name;
    for (char& c : path)
      if (c == '\\') c = '/';
    folder.Put(path, std::string(s.Bytes().begin(), s.Bytes().end()));
  }

  static void ExpectFileOpenError(const std::function<void()>& call) {
    EXPECT_EQ(KindOf(call), rtl::ErrorKind::FileOpen);
  }

  // Starts the sound on the recorder, as the main window's creation does.
  void StartSound() {
    TGlobal::InitSound();
    ASSERT_EQ(TCheckSystem2D::Vars.SoundAvailable, 1);
  }

  TempFolder folder;
  THeadlessScope scope;  // installs the recorder
  TRecordingSound& rec = scope.sound;
};
