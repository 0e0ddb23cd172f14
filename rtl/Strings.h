// 8-bit string helpers: number and flag conversion, trimming, ASCII upper case.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Optional leading blanks, optional sign, decimal digits, nothing after them;
// the conversion error on anything else or a value outside 32 bits.
int32_t StrToInt(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t def);
// Any number (non-zero is true) or "True"/"False" in any letter case; else the conversion error.
bool StrToBool(std::string_view s);
// Flags are written as "-1" and "0".
inline std::string BoolToStr(bool b) { return b ? "-1" : "0"; }
inline std::string IntToStr(long long v) { return std::to_string(v); }

// Removes bytes <= 0x20 from both ends.
std::string Trim(std::string_view s);
// Only a to z change; every other byte keeps its code.
std::string UpperCase(std::string_view s);
// Cuts to the 255 characters of a length-prefixed string.
inline std::string Short(std::string_view s) { return std::string(s.substr(0, 255)); }

}  // namespace rtl
