// Best-time lists: five lines "mm:ss - name", best first, one scrambled file per picture;
// and the name code that goes into the names of the best-time files and set markers.
#pragma once
#include <cstdint>
#include <string>

namespace TGlobal {

// Fixed factor of the name code: at most 258, so no 255-character name overflows.
constexpr int32_t NameCodeFactor = 257;

// 0 to Max from the ASCII-upper-cased text; the generator's state is put back.
int32_t NameCode(const std::string& name, int32_t max);
// "Pics\" + set + "\Hiscore" + N + "_" + code + ".txt"
std::string HiscoreFileName(const std::string& setName, int32_t picture);
// "Pics\" + set + "\Solved_" + code + ".txt"
std::string SolvedFileName(const std::string& setName);

// A line holds a time when its third character is ":" (the range error for shorter lines).
bool IsTimeLine(const std::string& line);
// Seconds of a time line: characters 1-2 as minutes, 4-5 as seconds (conversion error otherwise).
int32_t TimeOfLine(const std::string& line);
// "mm:ss"; 100 minutes or more are written 99:59 so the line stays a time.
std::string FormatTime(int32_t seconds);

// Enters a time into Hiscores[First..Last]: -1 not entered, 0 a new best ahead of an earlier
// best, else the place (the first time ever counts as 1). Redraws the panel clock for place 0.
int8_t InsertHiscore(int32_t seconds, uint16_t first, uint16_t last);
// Lines First to Last numbered from 1, each followed by CR LF.
std::string HiscoreText(uint16_t first, uint16_t last);
// Hands HiscoreText to TMainForm.Label3.
void ShowHiscores(uint16_t first, uint16_t last);
// Clears Hiscores, then reads the file when it exists.
void LoadHiscores(const std::string& fileName);
void SaveHiscores(const std::string& fileName);

}  // namespace TGlobal
