// The run time's error family. Each error aborts the routine that raises it
// and keeps whatever that routine had already done.
#pragma once
#include <stdexcept>
#include <string>

namespace rtl {

enum class ErrorKind {
  Convert,      // text that is not a number, a bad boolean
  Range,        // a value outside its type or an index outside its array
  Overflow,     // 32-bit integer arithmetic overflowed
  DivByZero,    // integer division by zero
  ListIndex,    // a list index outside the list
  FileOpen,     // a file that cannot be opened
  FileCreate,   // a file that cannot be created
  InOut,        // a read or write that failed
  InvalidCast,  // an object of the wrong class
  ImageDecode,  // picture bytes that do not decode
  Game,         // the game's own errors
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message, bool placed = false)
      : std::runtime_error(message), kind_(kind), placed_(placed) {}
  ErrorKind Kind() const noexcept { return kind_; }
  // The message names the file (and line) it came from.
  bool Placed() const noexcept { return placed_; }

 private:
  ErrorKind kind_;
  bool placed_;
};

// One thrower per kind so the call sites stay short.
[[noreturn]] void RaiseConvert(const std::string& what);
[[noreturn]] void RaiseRange(const std::string& what = "Range check error");
[[noreturn]] void RaiseOverflow(const std::string& what = "Integer overflow");
[[noreturn]] void RaiseDivByZero(const std::string& what = "Division by zero");
[[noreturn]] void RaiseListIndex(long long index);
[[noreturn]] void RaiseFileOpen(const std::string& name);
[[noreturn]] void RaiseFileCreate(const std::string& name);
[[noreturn]] void RaiseInOut(const std::string& what);
[[noreturn]] void RaiseInvalidCast(const std::string& what = "Invalid class typecast");
[[noreturn]] void RaiseImageDecode(const std::string& what);
[[noreturn]] void RaiseGame(const std::string& message);

// Raises E again with "Place: " before its message. An error that names its place already, and
// the open and create errors (they name their file), pass unchanged.
[[noreturn]] void RaiseIn(const Error& e, const std::string& place);

// Runs Read; a run-time error it raises names the file Name.
template <class F>
decltype(auto) InFile(const std::string& name, F&& read) {
  try {
    return read();
  } catch (const Error& e) {
    RaiseIn(e, name);
  }
}

}  // namespace rtl
