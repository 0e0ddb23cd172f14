// The run-time error a call raises, for tables of failing cases: its kind and its message.
// A call that raises nothing, or something that is not a run-time error, fails the test.
#pragma once
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "rtl/Errors.h"

struct TRaised {
  rtl::ErrorKind Kind = rtl::ErrorKind::Game;
  std::string Message;
  bool Raised = false;
  // The message names Text.
  bool Names(const std::string& text) const { return Message.find(text) != std::string::npos; }
};

template <typename F>
TRaised RaisedBy(F&& f) {
  try {
    f();
  } catch (const rtl::Error& e) {
    return TRaised{e.Kind(), e.what(), true};
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not a run-time error: " << e.what();
    return TRaised{};
  }
  ADD_FAILURE() << "no error raised";
  return TRaised{};
}

template <typename F>
rtl::ErrorKind KindOf(F&& f) {
  return RaisedBy(f).Kind;
}
