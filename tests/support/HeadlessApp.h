// A fresh application, screen and cursor state on a fresh headless back end for one test.
#pragma once
#include <gtest/gtest.h>

#include "platform/app/Forms.h"
#include "platform/headless/HeadlessPlatform.h"

// Gives each test a reset application on a headless back end, along with builders for the key and
// mouse events it feeds in. Both resets run while scope is alive, since members are built before
// the constructor body and destroyed after the destructor body.
class HeadlessApp : public testing::Test {
 protected:
  HeadlessApp() { Forms::ResetApplication(); }
  ~HeadlessApp() override { Forms::ResetApplication(); }

  static TPlatformEvent Key(TEventKind kind, uint16_t key, TWindowId w, TShiftState shift = 0) {
    TPlatformEvent e;
    e.Kind = kind;
    e.Key = key;
    e.Window = w;
    e.Shift = shift;
    return e;
  }
  static TPlatformEvent Mouse(TEventKind kind, TWindowId w, int32_t x, int32_t y,
                              TMouseButton b = TMouseButton::mbLeft) {
    TPlatformEvent e;
    e.Kind = kind;
    e.Window = w;
    e.X = x;
    e.Y = y;
    e.Button = b;
    return e;
  }

  // Must stay declared before backend, which is a reference into it and is bound in declaration
  // order.
  THeadlessScope scope;
  THeadlessPlatform& backend = scope.backend;
};
