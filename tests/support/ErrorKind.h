// The kind of run-time error a call raises, for tables of failing cases.
#pragma once
#include <gtest/gtest.h>

#include "rtl/Errors.h"

template <typename F>
rtl::ErrorKind KindOf(F&& f) {
  try {
    f();
  } catch (const rtl::Error& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no error raised";
  return rtl::ErrorKind::Game;
}
