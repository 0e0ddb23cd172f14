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

// Seconds of a line that reads as a time: "mm:ss", two digits each and the seconds below 60,
// alone or followed by " - " and a name; -1 for any other line, which is an empty place.
int32_t TimeOfLine(const std::string& line);
bool IsTimeLine(const std::string& line);
// The text of an empty place: line 2 of the language texts, "--.--" when they lack it.
std::string EmptyPlace();
// "mm:ss"; 100 minutes or more are written 99:59 so the line stays a time.
std::string FormatTime(int32_t seconds);

// Enters a time into Hiscores[First..Last]: -1 not entered, 0 a new best ahead of an earlier
// best, else the place (the first time ever counts as 1). Redraws the panel clock for place 0.
// Lines the list lacks are empty places.
int8_t InsertHiscore(int32_t seconds, uint16_t first, uint16_t last);
// Lines First to Last numbered from 1, each followed by CR LF; a line the list lacks is shown
// as an empty place.
std::string HiscoreText(uint16_t first, uint16_t last);
// Hands HiscoreText to TMainForm.Label3.
void ShowHiscores(uint16_t first, uint16_t last);
// Fills Hiscores with the five places of the file, five empty places when it does not exist.
// A line that does not read as a time, or one the file lacks, is an empty place. Returns what
// was wrong, naming the file and its first bad line, the first time this run meets that file
// damaged (a file too large or unreadable is damaged all through: five empty places); ""
// otherwise.
std::string LoadHiscores(const std::string& fileName);
void SaveHiscores(const std::string& fileName);
// Reads the file's places into Hiscores again before a won round enters its time, so every
// time another copy of the game saved since this one loaded the list stays.
void ReloadHiscores(const std::string& fileName);

}  // namespace TGlobal
