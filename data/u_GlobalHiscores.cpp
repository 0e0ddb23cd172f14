/*
 * Keeps the best-time list of one picture in Vars.Hiscores: reads it from a scrambled file, enters
 * new times, formats it for display and writes it back. TimeOfLine decides throughout what counts
 * as a time, and any other line is an empty place, so placeholder texts may change with the
 * language. A time is entered into the list in memory only; it reaches the file through
 * SaveHiscores.
 */
#include "data/u_GlobalHiscores.h"

#include <algorithm>

#include "data/u_Encrypt.h"
#include "data/u_FileLimits.h"
#include "data/u_Global.h"
#include "data/u_GlobalHooks.h"
#include "data/u_GlobalTexts.h"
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
  // "AB" sums to 197 and seeds with 197 * 257 + 2 = 50631. The same text and Max must always give
  // the same code, since file names are built from it: a change here would leave existing lists
  // and set markers unfound.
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

int32_t TimeOfLine(const std::string& line) {
  auto digit = [&](size_t i) { return line[i] >= '0' && line[i] <= '9'; };
  // The length test must stay first, as the tests after it index up to character 4. "01:30 - Ann"
  // passes and gives 90.
  if (line.size() < 5 || line[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return -1;
  if (line.size() > 5 && line.compare(5, 3, " - ") != 0) return -1;
  const int32_t seconds = 10 * (line[3] - '0') + (line[4] - '0');
  if (seconds >= 60) return -1;
  return 60 * (10 * (line[0] - '0') + (line[1] - '0')) + seconds;
}

bool IsTimeLine(const std::string& line) { return TimeOfLine(line) >= 0; }

std::string EmptyPlace() {
  // A damaged language file is named where it fails to load; the places stay readable.
  try {
    return LanguageText(2);
  } catch (const rtl::Error&) {
    return "--.--";
  }
}

std::string FormatTime(int32_t seconds) {
  int32_t m = seconds / 60, s = seconds - 60 * m;
  // From 6000 seconds on, the minutes would need three digits and TimeOfLine would no longer
  // accept the line.
  if (m >= 100) m = 99, s = 59;
  auto two = [](int32_t v) { return (v < 10 ? "0" : "") + rtl::IntToStr(v); };
  return two(m) + ":" + two(s);
}

int8_t InsertHiscore(int32_t seconds, uint16_t first, uint16_t last) {
  rtl::TStringList& h = Vars.Hiscores;
  int pos = -1;
  // Runs upwards through the ranks, so Pos ends at the best place that is empty or slower. The
  // comparison is strict, so an equal time ranks behind the older one. With 01:00, 01:30 and empty
  // places, 75 seconds takes index 1.
  for (int i = last; i >= first; --i)
    if (i >= h.Count() || !IsTimeLine(h[i]) || TimeOfLine(h[i]) > seconds) pos = i;
  if (pos == -1) return -1;
  if (h.Count() <= last) {
    const std::string empty = EmptyPlace();
    while (h.Count() <= last) h.Add(empty);
  }
  const int8_t place = rtl::Narrow<int8_t>(pos);
  // Taken before h[0] is overwritten below. It tells the first time ever, returned as 1, from a
  // beaten best, returned as 0, though both land at index 0.
  const bool firstEver = pos == 0 && !IsTimeLine(h[0]);
  // Goes from the bottom up so that each line is copied before it is overwritten; the line at Last
  // drops out.
  for (int i = last - 1; i >= pos; --i) h[i + 1] = h[i];
  h[pos] = FormatTime(seconds) + " - " + Vars.PlayerName;
  if (pos == 0 && Hooks.DrawTime) Hooks.DrawTime(seconds, 2);
  return firstEver ? 1 : place;
}

std::string HiscoreText(uint16_t first, uint16_t last) {
  const rtl::TStringList& h = Vars.Hiscores;
  std::string text;
  // A list shorter than the range is shown with placeholders but not extended, unlike in
  // InsertHiscore.
  for (int i = first; i <= last; ++i)
    text += rtl::IntToStr(i - first + 1) + ": " + (i < h.Count() ? h[i] : EmptyPlace()) + "\r\n";
  return text;
}

void ShowHiscores(uint16_t first, uint16_t last) {
  std::string text = HiscoreText(first, last);
  if (Hooks.SetLabel3Caption) Hooks.SetLabel3Caption(text);
}

namespace {

constexpr int Places = 5;

// The file's five places into Hiscores; what was wrong with it, "" when nothing.
std::string ReadPlaces(const std::string& fileName) {
  // Hiscores is rebuilt from nothing, and each pass of the loop below adds exactly one line, so it
  // ends with five places whatever the file holds.
  rtl::TStringList& h = Vars.Hiscores;
  h.Clear();
  rtl::TStringList file;
  const bool exists = rtl::DataFolder::FileExists(fileName);
  std::string problem;
  // A file too large or unreadable leaves every place empty; the next win writes it whole.
  if (exists) {
    try {
      TEncrypt::LoadStrings(fileName, 1, file, TEncrypt::Vars.ScrambleBase, TFileLimits::BestTimes);
    } catch (const rtl::Error& e) {
      file.Clear();
      problem = e.what();
    }
  }
  const std::string empty = EmptyPlace();
  for (int i = 0; i < Places; ++i) {
    if (i < file.Count() && IsTimeLine(file[i])) {
      h.Add(file[i]);
      continue;
    }
    h.Add(empty);
    // A file that does not exist is no damage, and only the first problem found is kept.
    if (!exists || !problem.empty()) continue;
    // A placeholder (that of any language) has no ":" third and no control character;
    // anything else without a time is damage.
    const bool place = i < file.Count() && file[i].size() >= 3 && file[i][2] != ':' &&
                       std::none_of(file[i].begin(), file[i].end(), [](char c) { return uint8_t(c) < 0x20; });
    if (i >= file.Count())
      problem = fileName + ", line " + rtl::IntToStr(i) + ": the list ends here; its last places count as empty.";
    else if (!place)
      problem = fileName + ", line " + rtl::IntToStr(i) + ": not a best time; the place counts as empty.";
  }
  return problem;
}

}  // namespace

std::string LoadHiscores(const std::string& fileName) {
  std::string problem = ReadPlaces(fileName);
  // The name is recorded only when there is a problem, and in upper case so that two spellings of
  // one file count once. A second insert of the same name fails, which silences the repeat.
  if (problem.empty() || !Vars.HiscoreFilesNamed.insert(rtl::UpperCase(fileName)).second) return std::string();
  return problem;
}

void SaveHiscores(const std::string& fileName) {
  TEncrypt::SaveStrings(fileName, 0, Vars.Hiscores, TEncrypt::Vars.ScrambleBase);
}

// Drops the message and does not record the file as named, so a later LoadHiscores can still
// report it.
void ReloadHiscores(const std::string& fileName) { ReadPlaces(fileName); }

}  // namespace TGlobal
