/*
 * Throws the run time's errors, one function per kind, so that message wording stays in one place.
 * RaiseIn serves InFile and InLines, which catch an error and pass it here to have its place
 * added.
 */
#include "rtl/Errors.h"

namespace rtl {

void RaiseConvert(const std::string& what) { throw Error(ErrorKind::Convert, what); }
void RaiseRange(const std::string& what) { throw Error(ErrorKind::Range, what); }
void RaiseOverflow(const std::string& what) { throw Error(ErrorKind::Overflow, what); }
void RaiseDivByZero(const std::string& what) { throw Error(ErrorKind::DivByZero, what); }
void RaiseListIndex(long long index) {
  throw Error(ErrorKind::ListIndex, "List index out of bounds (" + std::to_string(index) + ")");
}
void RaiseFileOpen(const std::string& name) {
  throw Error(ErrorKind::FileOpen, "Cannot open file \"" + name + "\"");
}
void RaiseFileCreate(const std::string& name) {
  throw Error(ErrorKind::FileCreate, "Cannot create file \"" + name + "\"");
}
void RaiseInOut(const std::string& what) { throw Error(ErrorKind::InOut, what); }
void RaiseInvalidCast(const std::string& what) { throw Error(ErrorKind::InvalidCast, what); }
void RaiseImageDecode(const std::string& what) { throw Error(ErrorKind::ImageDecode, what); }
void RaiseGame(const std::string& message) { throw Error(ErrorKind::Game, message); }

void RaiseIn(const Error& e, const std::string& place) {
  // These errors already name their file, so nested InFile or InLines calls leave them as they
  // are.
  if (e.Placed() || e.Kind() == ErrorKind::FileOpen || e.Kind() == ErrorKind::FileCreate) throw e;
  throw Error(e.Kind(), place + ": " + e.what(), true);
}

}  // namespace rtl
