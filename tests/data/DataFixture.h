// A fresh data folder with every module's state reset; plain files (base 0) unless a test sets one.
#pragma once
#include <gtest/gtest.h>

#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "data/u_PicSet.h"
#include "rtl/Errors.h"
#include "tests/support/ErrorKind.h"
#include "rtl/Random.h"
#include "tests/support/TempFolder.h"

class DataFixture : public testing::Test {
 protected:
  DataFixture() {
    TGlobal::ResetVars();
    TGlobal::ResetHooks();
    TGame::ResetPicSet();
    TEncrypt::Vars.ScrambleBase = 0;
    rtl::Randomize(31337);
  }
  ~DataFixture() override {
    EXPECT_EQ(rtl::Rand.RandSeed, 31337u) << "the generator moved";
    TGlobal::ResetVars();
    TGlobal::ResetHooks();
    TGame::ResetPicSet();
    TEncrypt::ResetVars();
  }

  TempFolder dir;
};
