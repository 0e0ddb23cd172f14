/*
 * Converts 8-bit text to numbers and flags through one parser that reports failure as false. Each
 * caller then decides what failure means: raise, return a default, or try the words TRUE and
 * FALSE.
 */
#include "rtl/Strings.h"

#include "rtl/Errors.h"

namespace rtl {

namespace {

bool TryStrToInt(std::string_view s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Empty text, blanks alone and a lone sign all end here, as no digit is left to read.
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The limit is one above the largest int32_t so that "-2147483648" still parses; "2147483648"
    // fails after the sign is applied. Stopping here also keeps long digit runs from overflowing
    // v.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool SameTextAscii(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

}  // namespace

int32_t StrToInt(std::string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v)) RaiseConvert("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}

bool StrToBool(std::string_view s) {
  int32_t v;
  if (TryStrToInt(s, v)) return v != 0;
  if (SameTextAscii(s, "TRUE")) return true;
  if (SameTextAscii(s, "FALSE")) return false;
  RaiseConvert("'" + std::string(s) + "' is not a valid boolean value");
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return std::string(s.substr(b, e - b));
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

}  // namespace rtl
