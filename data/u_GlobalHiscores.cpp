#include "data/u_GlobalHiscores.h"

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Numbers.h"
#include "rtl/Random.h"
#include "rtl/Strings.h"

namespace TGlobal {

int32_t NameCode(const std::string& name, int32_t max) {
  int32_t sum = 0;
  const std::string upper = rtl::UpperCase(name);
  for (size_t i = 0; i < upper.size(); ++i)
    sum = rtl::CheckedAdd(sum, rtl::CheckedMul(static_cast<int32_t>(i + 1), static_cast<unsigned char>(upper[i])));
  const int32_t seed =
      rtl::CheckedAdd(rtl::CheckedMul(sum, NameCodeFactor), rtl::Narrow<int32_t>(upper.size()));
  const int32_t range = rtl::CheckedAdd(max, 1);
  rtl::RandSeedGuard guard;
  rtl::Randomize(static_cast<uint32_t>(seed));
  return rtl::Random(range);
}

std::string HiscoreFileName(const std::string& setName, int32_t picture) {
  const std::string n = rtl::IntToStr(picture);
  return "Pics\\" + setName + "\\Hiscore" + n + "_" + rtl::IntToStr(NameCode(setName + n, 9999)) + ".txt";
}

std::string SolvedFileName(const std::string& setName) {
  return "Pics\\" + setName + "\\Solved_" + rtl::IntToStr(NameCode(setName, 9999)) + ".txt";
}

bool IsTimeLine(const std::string& line) {
  if (line.size() < 3) rtl::RaiseRange();
  return line[2] == ':';
}

int32_t TimeOfLine(const std::string& line) {
  return rtl::CheckedAdd(rtl::CheckedMul(rtl::StrToInt(line.substr(0, 2)), 60),
                         rtl::StrToInt(line.size() > 3 ? line.substr(3, 2) : std::string()));
}

std::string FormatTime(int32_t seconds) {
  int32_t m = seconds / 60, s = seconds - 60 * m;
  if (m >= 100) m = 99, s = 59;
  auto two = [](int32_t v) { return (v < 10 ? "0" : "") + rtl::IntToStr(v); };
  return two(m) + ":" + two(s);
}

int8_t InsertHiscore(int32_t seconds, uint16_t first, uint16_t last) {
  rtl::TStringList& h = Vars.Hiscores;
  int pos = -1;
  for (int i = last; i >= first; --i) {
    const std::string& line = h[i];
    if (!IsTimeLine(line) || TimeOfLine(line) > seconds) pos = i;
  }
  if (pos == -1) return -1;
  const int8_t place = rtl::Narrow<int8_t>(pos);
  const bool firstEver = pos == 0 && !IsTimeLine(h[0]);
  for (int i = last - 1; i >= pos; --i) h[i + 1] = h[i];
  h[pos] = FormatTime(seconds) + " - " + Vars.PlayerName;
  if (pos == 0 && Hooks.DrawTime) Hooks.DrawTime(seconds, 2);
  return firstEver ? 1 : place;
}

std::string HiscoreText(uint16_t first, uint16_t last) {
  std::string text;
  for (int i = first; i <= last; ++i)
    text += rtl::IntToStr(i - first + 1) + ": " + Vars.Hiscores[i] + "\r\n";
  return text;
}

void ShowHiscores(uint16_t first, uint16_t last) {
  std::string text = HiscoreText(first, last);
  if (Hooks.SetLabel3Caption) Hooks.SetLabel3Caption(text);
}

void LoadHiscores(const std::string& fileName) {
  Vars.Hiscores.Clear();
  if (rtl::DataFolder::FileExists(fileName))
    TEncrypt::LoadStrings(fileName, 1, Vars.Hiscores, TEncrypt::Vars.ScrambleBase, TFileLimits::BestTimes);
}

void SaveHiscores(const std::string& fileName) {
  TEncrypt::SaveStrings(fileName, 0, Vars.Hiscores, TEncrypt::Vars.ScrambleBase);
}

}  // namespace TGlobal
